/*
 * Supplies the fixed tables a new round state starts from, the per-number caps, and the copy that
 * turns one state into the next. Each table is built on first use and then handed out by
 * reference.
 */
#include "features/rerura_zodaru/domain/rerura_zodaru_state.h"

namespace tamvi::rerura {

// Any wheel other than 1 or 2 gets the triple cap, so the strictest limit, 100, also covers an
// unexpected number.
int capOfWheel(int wheel) { return wheel == 1 ? kSingleCap : wheel == 2 ? kDoubleCap : kTripleCap; }

const QList<CoinModel>& defaultChips() {
  static const QList<CoinModel> chips{
      {"assets/rerura_zodaru/chip/COIN-2.png", 2},
      {"assets/rerura_zodaru/chip/COIN-5.png", 5},
      {"assets/rerura_zodaru/chip/COIN-10.png", 10},
      {"assets/rerura_zodaru/chip/COIN-20.png", 20},
      {"assets/rerura_zodaru/chip/coin-50.png", 50},
      {"assets/rerura_zodaru/chip/COIN-100.png", 100},
      {"assets/rerura_zodaru/chip/COIN-500.png", 500},
      {"assets/rerura_zodaru/chip/COIN-1000.png", 1000},
  };
  return chips;
}

const QList<RandomPickOption>& defaultRandomPickOptions() {
  static const QList<RandomPickOption> options = [] {
    QList<RandomPickOption> list;
    for (int n : {5, 10, 15, 20, 25, 50, 75}) {
      list.append({n, QStringLiteral("assets/rerura_zodaru/pink_btn.png")});
    }
    return list;
  }();
  return options;
}

const QStringList& defaultTriplePageLabels() {
  static const QStringList labels{"000", "100", "200", "300", "400",
                                  "500", "600", "700", "800", "900"};
  return labels;
}

const QStringList& defaultGridBackgrounds() {
  static const QStringList backgrounds{"assets/rerura_zodaru/greenGridBg.png",
                                       "assets/rerura_zodaru/pinkGridBg.png"};
  return backgrounds;
}

// numbersFrom(100, 3) gives 100, 101, 102; a count of 0 gives an empty list.
QList<int> numbersFrom(int start, int count) {
  QList<int> numbers;
  numbers.reserve(count);
  for (int i = 0; i < count; ++i) numbers.append(start + i);
  return numbers;
}

ReruraZodaruState ReruraZodaruState::copyWith(const ReruraZodaruStatePatch& patch) const {
  ReruraZodaruState next = *this;
// Expands to one line per listed field. A present value overwrites even when it is 0, false or
// empty, which is how a patch clears a field.
#define TAMVI_RERURA_COPY_FIELD(T, name, init) \
  if (patch.name) next.name = *patch.name;
  TAMVI_RERURA_STATE_FIELDS(TAMVI_RERURA_COPY_FIELD)
#undef TAMVI_RERURA_COPY_FIELD
  return next;
}

}  // namespace tamvi::rerura
