// The bet-list operations of the round engine: single lines, caps, repeat, sent accounting, line
// bets, double-up, random picks, the triples page and the hover marks.

#include "features/rerura_zodaru/domain/random_source.h"
#include "features/rerura_zodaru/domain/rerura_zodaru_links.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"
#include "generated/assets.gen.h"

#include <QMap>

#include <cmath>
#include <map>
#include <utility>

namespace tamvi::rerura {
namespace {

// Any wheel other than 1 or 2 gets the triple text. The limits are written out as text here, so a
// change to the cap constants has to be repeated in these strings.
const char* capBanner(int wheel) {
  return wheel == 1   ? "SINGLE MAX LIMIT 10000"
         : wheel == 2 ? "DOUBLE MAX LIMIT 1000"
                      : "TRIPLE MAX LIMIT 100";
}

// Reads base 10 after trimming, so " 07 " gives 7. Empty or non-numeric text gives nothing rather
// than 0, because 0 is a real cell on the board.
std::optional<int> parseNumber(const QString& text) {
  bool ok = false;
  const int number = text.trimmed().toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return number;
}

// Adds `amount` to the line of (number, wheel) in place, or appends a new line.
void stake(QList<TcBetModel>& lines, int number, int amount, int wheel) {
  for (TcBetModel& line : lines) {
    if (line.gameId == number && line.wheelNo == wheel) {
      line = line.copyWith(line.selectedValue + amount);
      return;
    }
  }
  lines.append({number, amount, wheel});
}

// Returns a reference, so callers add to or subtract from the right running total in place. Wheels
// other than 1 and 2 count as triples.
int& totalOf(int wheel, int& s, int& d, int& t) { return wheel == 1 ? s : wheel == 2 ? d : t; }

}  // namespace

// One row or column of the board as plain cell numbers, so that lineAdd, lineRemove and lineTotal
// need not know which kind of line they work on.
struct ReruraZodaruNotifier::LineSpec {
  int wheel = 2;
  QList<int> cells;
  bool stopWhenShort = false;  // the triples row places no part stake
};

int ReruraZodaruNotifier::cellTotal(const QList<TcBetModel>& lines, int number, int wheel) {
  int total = 0;
  for (const TcBetModel& line : lines) {
    if (line.gameId == number && line.wheelNo == wheel) total += line.selectedValue;
  }
  return total;
}

// Every change of the staged lines in these operations ends here. It merges duplicates, puts back
// points already sent, trims the sent records, rebuilds the per-wheel maps and publishes the
// result in one patch. The totals are not recomputed from the lines: a caller that changes a
// wheel's lines must pass that wheel's new total, or the old one stands.
void ReruraZodaruNotifier::updateBets(const QList<TcBetModel>& lines, const BetUpdate& update) {
  QList<TcBetModel> merged;
  QHash<QString, qsizetype> position;
  for (const TcBetModel& line : lines) {
    const QString key =
        QString::number(line.wheelNo) + QLatin1Char('_') + QString::number(line.gameId);
    const auto found = position.constFind(key);
    // A duplicate adds its points to the first line of the same cell, so the order of first
    // appearance is kept. Two lines of 10 and 20 on one cell become one of 30.
    if (found != position.constEnd()) {
      TcBetModel& first = merged[*found];
      first = first.copyWith(first.selectedValue + line.selectedValue);
    } else {
      position.insert(key, merged.size());
      merged.append(line);
    }
  }
  const ReruraZodaruState& now = state();
  int s = update.s.value_or(now.singleTotalAmount);
  int d = update.d.value_or(now.doubleTotalAmount);
  int t = update.t.value_or(now.tripleTotalAmount);
  auto keyOf = [](const TcBetModel& line) {
    return QString::number(line.wheelNo) + QLatin1Char('_') + QString::number(line.gameId);
  };
  // Points the server has or may have taken stay staged, in their place, whatever the operation.
  bool kept = false;
  // Works from the lines still in the state, since the new list may have dropped or shrunk them.
  // If a cell held 50 with 30 sent and the caller clears it, a line of 30 comes back and its wheel
  // total grows by 30.
  if (!update.release) {
    for (qsizetype i = 0; i < now.addReruraZodaruBets.size(); ++i) {
      const TcBetModel& line = now.addReruraZodaruBets[i];
      const int taken = sentPart(line.wheelNo, line.gameId);
      if (taken <= 0) continue;
      const auto found = position.constFind(keyOf(line));
      const int left = found == position.constEnd() ? 0 : merged[*found].selectedValue;
      if (left >= taken) continue;
      if (found != position.constEnd()) {
        merged[*found] = merged[*found].copyWith(taken);
      } else {
        // The line returns to its old index, or to the end if the list is now shorter. An insert
        // shifts the lines behind it, so the index of positions is rebuilt before the next lookup.
        merged.insert(std::min(i, merged.size()), line.copyWith(taken));
        position.clear();
        for (qsizetype j = 0; j < merged.size(); ++j) position.insert(keyOf(merged[j]), j);
      }
      // Adds just the part that was put back, because the caller's total already counts whatever
      // it left on the line.
      totalOf(line.wheelNo, s, d, t) += taken - left;
      kept = true;
    }
  }
  // After a reset, what was sent of a line never exceeds what is left of it.
  for (auto* tracked : {&sent_, &inFlight_}) {
    for (auto it = tracked->begin(); it != tracked->end(); ++it) {
      const auto found = position.constFind(QString::number(it.key().first) + QLatin1Char('_') +
                                            QString::number(it.key().second));
      const int staged = found == position.constEnd() ? 0 : merged[*found].selectedValue;
      const int other = tracked == &inFlight_ ? sent_.value(it.key()) : 0;
      it.value() = std::clamp(staged - other, 0, it.value());
    }
  }
  // These maps are derived from the merged lines, including those put back above. doubleAllBets
  // reads them as the stake per cell, so they must be published together with the list.
  BetMap w1, w2, w3;
  for (const TcBetModel& line : merged) {
    if (line.wheelNo == 1) w1[line.gameId] += line.selectedValue;
    if (line.wheelNo == 2) w2[line.gameId] += line.selectedValue;
    if (line.wheelNo == 3) w3[line.gameId] += line.selectedValue;
  }
  ReruraZodaruStatePatch patch;
  patch.addReruraZodaruBets = merged;
  patch.w1Bets = w1;
  patch.w2Bets = w2;
  patch.w3Bets = w3;
  patch.singleTotalAmount = s;
  patch.doubleTotalAmount = d;
  patch.tripleTotalAmount = t;
  // The sum is taken after sent points were put back, so the displayed amount covers them too
  // unless the caller sets its own.
  patch.displayPlayAmount = update.displayAmount.value_or(s + d + t);
  patch.selectRenDouble = update.selD;
  patch.selectRenTriple = update.selT;
  patch.ranDoubleTrackList = update.trackD;
  patch.ranTripleTrackList = update.trackT;
  patch.resetOne = update.resetOne;
  publish(patch);
  if (kept) setMessage(QString::fromLatin1(kInProgressBanner));
}

// Adds what is recorded as taken to what is in the request now out. A cell without a record counts
// as 0.
int ReruraZodaruNotifier::sentPart(int wheel, int number) const {
  return sent_.value({wheel, number}) + inFlight_.value({wheel, number});
}

// What a next request may still carry: a line of 50 with 20 sent or in flight comes out as 30, and
// a fully covered line is left out, so the same points are not sent twice.
QList<TcBetModel> ReruraZodaruNotifier::unsentLines(const QList<TcBetModel>& lines) const {
  QList<TcBetModel> unsent;
  for (const TcBetModel& line : lines) {
    const int left = line.selectedValue - sentPart(line.wheelNo, line.gameId);
    if (left > 0) unsent.append(line.copyWith(left));
  }
  return unsent;
}

// With `release` the board empties completely and the sent records fall to 0. Without it, points
// sent or in flight stay staged, and the displayed amount is left to follow them.
void ReruraZodaruNotifier::clearBetsOnRoundStart(bool release) {
  updateBets({}, {.s = 0,
                  .d = 0,
                  .t = 0,
                  .selD = -1,
                  .selT = -1,
                  .trackD = QList<int>{},
                  .trackT = QList<TripleTrack>{},
                  .displayAmount = release ? std::optional(0) : std::nullopt,
                  .release = release});
}

// The first stake after a win starts on a fresh board. Callers run this before they read lines,
// totals or balance, because it can change the staged lines. Sent points survive, as the round is
// not released.
void ReruraZodaruNotifier::checkAndClearWinAmount() {
  ReruraZodaruResultNotifier& result = results();
  if (result.state().winAmount == 0) return;
  result.clearWinAmount();
  clearBetsOnRoundStart(false);
}

// The spoken phrase is fixed and does not follow the banner, so pass `speak` only when the refusal
// is about the balance.
void ReruraZodaruNotifier::refuse(const QString& banner, bool speak) {
  setMessage(banner);
  if (speak) ReruraZodaruLinks::call(links().speak, QStringLiteral("Insufficient balance"));
}

// ---------------------------------------------------------------- single lines

void ReruraZodaruNotifier::singleAddBet(const QString& number, int amount, int wheel) {
  if (state().noMoreBet) return;
  if (const auto parsed = parseNumber(number)) singleAddBet(*parsed, amount, wheel);
}

void ReruraZodaruNotifier::singleAddBet(int number, int amount, int wheel) {
  if (state().noMoreBet) return;
  checkAndClearWinAmount();
  const ReruraZodaruState& now = state();
  const int cap = capOfWheel(wheel);
  const int current = cellTotal(now.addReruraZodaruBets, number, wheel);
  // A full cell is refused with a banner; a nearly full one takes what still fits. With a cap of
  // 1000, 950 staged and 100 asked, 50 is added.
  if (current >= cap) {
    setMessage(QString::fromLatin1(capBanner(wheel)));
    return;
  }
  if (current + amount > cap) amount = cap - current;
  // Staged points count against the balance before they are sent. With a balance of 100 and 80
  // staged, a stake of 30 is refused as a whole, while lineAdd can place a part.
  const double available = links().readBalance() -
                           (now.singleTotalAmount + now.doubleTotalAmount + now.tripleTotalAmount);
  if (available < amount) {
    refuse(QStringLiteral("INSUFFICIENT BALANCE"), true);
    return;
  }
  QList<TcBetModel> lines = now.addReruraZodaruBets;
  stake(lines, number, amount, wheel);
  int s = now.singleTotalAmount, d = now.doubleTotalAmount, t = now.tripleTotalAmount;
  totalOf(wheel, s, d, t) += amount;
  updateBets(lines, {.s = s, .d = d, .t = t, .resetOne = false});
}

void ReruraZodaruNotifier::removeSingleBet(const QString& number, int amount, int wheel) {
  if (state().noMoreBet) return;
  if (const auto parsed = parseNumber(number)) removeSingleBet(*parsed, amount, wheel);
}

// Asking for as much as the line holds, or more, removes the line, and the total falls by what was
// really there. Sent points cannot be taken off: with 50 staged and 30 sent, removing 40 leaves 10
// here, and updateBets raises it to 30 again.
void ReruraZodaruNotifier::removeSingleBet(int number, int amount, int wheel) {
  if (state().noMoreBet) return;
  const ReruraZodaruState& now = state();
  QList<TcBetModel> lines = now.addReruraZodaruBets;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i].gameId != number || lines[i].wheelNo != wheel) continue;
    int removed = 0;
    if (amount < lines[i].selectedValue) {
      lines[i] = lines[i].copyWith(lines[i].selectedValue - amount);
      removed = amount;
    } else {
      removed = lines[i].selectedValue;
      lines.removeAt(i);
    }
    int s = now.singleTotalAmount, d = now.doubleTotalAmount, t = now.tripleTotalAmount;
    totalOf(wheel, s, d, t) -= removed;
    updateBets(lines, {.s = s, .d = d, .t = t});
    return;
  }
}

// Clears what has not been sent. Lines with sent or in-flight points come back through updateBets
// at that size, with the in-progress banner.
void ReruraZodaruNotifier::clearBets() {
  updateBets({}, {.s = 0,
                  .d = 0,
                  .t = 0,
                  .selD = -1,
                  .selT = -1,
                  .trackD = QList<int>{},
                  .trackT = QList<TripleTrack>{}});
  // The sent amount is lowered to what sent_ records and is never raised here. Points still in
  // flight are not part of this sum.
  int accepted = 0;
  for (const int points : std::as_const(sent_)) accepted += points;
  publish({.totalSentAmount = std::min(state().totalSentAmount, accepted)});
}

// Touches the three totals alone; lines and displayed amount stay. updateBets starts from these
// totals whenever its caller passes none.
void ReruraZodaruNotifier::clearLocalTotals() {
  publish({.singleTotalAmount = 0, .doubleTotalAmount = 0, .tripleTotalAmount = 0});
}

void ReruraZodaruNotifier::clearRepeatBets() {
  publish({.lastReruraZodaruBets = QList<TcBetModel>{}, .canRepeatBet = false});
}

// An empty board leaves the earlier saved lines in place, so a round without bets does not lose
// them.
void ReruraZodaruNotifier::saveLastBetsForRepeat() {
  if (state().addReruraZodaruBets.isEmpty()) return;
  publish({.lastReruraZodaruBets = state().addReruraZodaruBets, .canRepeatBet = true});
}

// Replaces the staged lines with the saved ones instead of adding to them. The saved set goes on
// whole or not at all: a balance equal to its sum is enough, one point less refuses it.
void ReruraZodaruNotifier::repeatBets() {
  if (state().noMoreBet || state().lastReruraZodaruBets.isEmpty()) return;
  checkAndClearWinAmount();
  const QList<TcBetModel> last = state().lastReruraZodaruBets;
  int s = 0, d = 0, t = 0;
  for (const TcBetModel& line : last) {
    if (line.wheelNo == 1) s += line.selectedValue;
    if (line.wheelNo == 2) d += line.selectedValue;
    if (line.wheelNo == 3) t += line.selectedValue;
  }
  if (links().readBalance() < s + d + t) {
    refuse(QStringLiteral("INSUFFICIENT BALANCE"), true);
    return;
  }
  updateBets(last, {.s = s, .d = d, .t = t});
  ReruraZodaruLinks::call(links().playTapSound, assets::sound::clickSound.pathString());
}

// The recorded amount is capped at what the board displays, but the deduction uses the full
// `amount`. With `deduct` false the points are recorded as sent and the balance is left alone.
void ReruraZodaruNotifier::markBetsAsSent(int amount, bool deduct) {
  if (amount <= 0) return;
  const ReruraZodaruState& now = state();
  publish({.totalSentAmount = std::min(now.displayPlayAmount, now.totalSentAmount + amount)});
  if (deduct) ReruraZodaruLinks::call(links().deductBalance, amount);
}

// Overwrites the record of the previous request, so that one must first be closed by keepSentBets,
// clearSentBets or endSubmission. The sum is held apart from the map because updateBets may trim
// the map's entries while the request is out.
void ReruraZodaruNotifier::beginSubmission(const QList<TcBetModel>& lines) {
  inFlight_.clear();
  for (const TcBetModel& line : lines) inFlight_[{line.wheelNo, line.gameId}] += line.selectedValue;
  inFlightAmount_ = sumOf(lines);
}

// Drops the record without moving it to sent_. The points become ordinary staged points again:
// they can be removed, and unsentLines offers them once more.
void ReruraZodaruNotifier::endSubmission() {
  inFlight_.clear();
  inFlightAmount_ = 0;
}

// Ends the request but leaves its lines on the board, now recorded in sent_. They stay protected
// from clearing and are left out of the next request.
void ReruraZodaruNotifier::keepSentBets() {
  for (auto it = inFlight_.cbegin(); it != inFlight_.cend(); ++it) {
    if (it.value() > 0) sent_[it.key()] += it.value();
  }
  endSubmission();
}

// Takes the in-flight points off the board and keeps whatever was staged on top of them meanwhile:
// 50 staged with 30 in flight leaves 20. The totals are rebuilt from the lines that remain.
void ReruraZodaruNotifier::clearSentBets() {
  const ReruraZodaruState& now = state();
  QList<TcBetModel> lines;
  int s = 0, d = 0, t = 0;
  for (const TcBetModel& line : now.addReruraZodaruBets) {
    const int left = line.selectedValue - inFlight_.value({line.wheelNo, line.gameId});
    if (left <= 0) continue;
    lines.append(line.copyWith(left));
    totalOf(line.wheelNo, s, d, t) += left;
  }
  // The sum is read first because endSubmission zeroes it. The submission must end before
  // updateBets runs, or the points just taken off would count as in flight and be put back.
  const int sent = inFlightAmount_;
  const bool empty = lines.isEmpty();
  endSubmission();
  updateBets(lines, {.s = s,
                     .d = d,
                     .t = t,
                     .selD = empty ? std::optional(-1) : std::nullopt,
                     .selT = empty ? std::optional(-1) : std::nullopt,
                     .trackD = empty ? std::optional(QList<int>{}) : std::nullopt,
                     .trackT = empty ? std::optional(QList<TripleTrack>{}) : std::nullopt});
  publish({.totalSentAmount = std::max(0, now.totalSentAmount - sent)});
}

// Lowers the flag despite its name; nothing here raises it.
void ReruraZodaruNotifier::setResetOne() { publish({.resetOne = false}); }

void ReruraZodaruNotifier::selectChips(int index, int value) {
  publish({.selectedIndex = index, .selectedValue = value});
}

// ---------------------------------------------------------------- line bets

ReruraZodaruNotifier::LineSpec ReruraZodaruNotifier::doubleRow(int row) const {
  // Row 3 gives 30 to 39; column 3 below gives 3, 13 and so on up to 93.
  LineSpec spec{2, {}, false};
  for (int i = 0; i < 10; ++i) spec.cells.append(row * 10 + i);
  return spec;
}
ReruraZodaruNotifier::LineSpec ReruraZodaruNotifier::doubleColumn(int column) const {
  LineSpec spec{2, {}, false};
  for (int i = 0; i < 10; ++i) spec.cells.append(column + 10 * i);
  return spec;
}
ReruraZodaruNotifier::LineSpec ReruraZodaruNotifier::tripleRow(int row) const {
  // Triples are counted from the page now open. With nextIds at 200, row 3 gives 230 to 239, so
  // the same row index means other cells after updateGrid has changed the page.
  LineSpec spec{3, {}, true};
  for (int i = 0; i < 10; ++i) spec.cells.append(state().nextIds + row * 10 + i);
  return spec;
}
ReruraZodaruNotifier::LineSpec ReruraZodaruNotifier::tripleColumn(int column) const {
  LineSpec spec{3, {}, false};
  for (int i = 0; i < 10; ++i) spec.cells.append(state().nextIds + 10 * i + column);
  return spec;
}

// Stakes the cells in order against one balance reading, while the local totals grow with each
// cell, so later cells see what earlier ones used. The board is published once, at the end.
void ReruraZodaruNotifier::lineAdd(const LineSpec& spec, int amount) {
  if (state().noMoreBet) return;
  checkAndClearWinAmount();
  const ReruraZodaruState& now = state();
  const double balance = links().readBalance();
  QList<TcBetModel> lines = now.addReruraZodaruBets;
  int s = now.singleTotalAmount, d = now.doubleTotalAmount, t = now.tripleTotalAmount;
  const int cap = capOfWheel(spec.wheel);
  bool placed = false;
  bool full = false;
  for (int number : spec.cells) {
    const int current = cellTotal(lines, number, spec.wheel);
    if (current >= cap) {
      full = true;
      continue;
    }
    int cellStake = current + amount <= cap ? amount : cap - current;
    const double available = balance - (s + d + t);
    // With a balance of 105, nothing staged and 20 per cell, five cells get 20 and the sixth gets
    // the remaining 5; the seventh finds less than one whole point and ends the loop. A triples
    // row stops after the fifth instead.
    if (available < cellStake) {
      if (spec.stopWhenShort) break;
      cellStake = static_cast<int>(std::trunc(available));
    }
    if (cellStake < 1) break;
    stake(lines, number, cellStake, spec.wheel);
    totalOf(spec.wheel, s, d, t) += cellStake;
    placed = true;
  }
  // Shown only when full cells were met and nothing could be placed, and it does not replace a
  // message already on display.
  if (!placed && full && state().showMessage.isEmpty()) {
    setMessage(QStringLiteral("MAX LIMIT REACHED"));
  }
  updateBets(lines, {.s = s, .d = d, .t = t, .resetOne = false});
}

// Each cell loses up to `amount`, and cells without a stake are skipped. After removeAt the inner
// loop ends at once, so the shifted indexes are not used.
void ReruraZodaruNotifier::lineRemove(const LineSpec& spec, int amount) {
  if (state().noMoreBet) return;
  const ReruraZodaruState& now = state();
  QList<TcBetModel> lines = now.addReruraZodaruBets;
  int s = now.singleTotalAmount, d = now.doubleTotalAmount, t = now.tripleTotalAmount;
  for (int number : spec.cells) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (lines[i].gameId != number || lines[i].wheelNo != spec.wheel) continue;
      int removed = 0;
      if (amount < lines[i].selectedValue) {
        lines[i] = lines[i].copyWith(lines[i].selectedValue - amount);
        removed = amount;
      } else {
        removed = lines[i].selectedValue;
        lines.removeAt(i);
      }
      totalOf(spec.wheel, s, d, t) -= removed;
      break;
    }
  }
  updateBets(lines, {.s = s, .d = d, .t = t});
}

void ReruraZodaruNotifier::doubleRowAddBets(int row, int amount) {
  lineAdd(doubleRow(row), amount);
}
void ReruraZodaruNotifier::doubleColumnAddBets(int column, int amount) {
  lineAdd(doubleColumn(column), amount);
}
void ReruraZodaruNotifier::tripleRowAddBets(int row, int amount) {
  lineAdd(tripleRow(row), amount);
}
void ReruraZodaruNotifier::tripleColumnAddBets(int column, int amount) {
  lineAdd(tripleColumn(column), amount);
}
void ReruraZodaruNotifier::doubleRowRemoveBets(int row, int amount) {
  lineRemove(doubleRow(row), amount);
}
void ReruraZodaruNotifier::doubleColumnRemoveBets(int column, int amount) {
  lineRemove(doubleColumn(column), amount);
}
void ReruraZodaruNotifier::tripleRowRemoveBets(int row, int amount) {
  lineRemove(tripleRow(row), amount);
}
void ReruraZodaruNotifier::tripleColumnRemoveBets(int column, int amount) {
  lineRemove(tripleColumn(column), amount);
}

// The stake on a line's ten cells; an index off the board has none.
int ReruraZodaruNotifier::lineTotal(int index, const LineSpec& spec) const {
  // Needed because -1 marks "no row or column", and its cells could still hit real ones: column -1
  // would yield 9, 19 and so on, and a triples row -1 the last ten numbers of the page before.
  if (index < 0 || index > 9) return 0;
  int total = 0;
  for (int number : spec.cells) total += cellTotal(state().addReruraZodaruBets, number, spec.wheel);
  return total;
}

int ReruraZodaruNotifier::getRowTotalAmount(int row) const {
  return lineTotal(row, doubleRow(row));
}
int ReruraZodaruNotifier::getColumnTotalAmount(int column) const {
  return lineTotal(column, doubleColumn(column));
}
int ReruraZodaruNotifier::getTripleRowTotalAmount(int row) const {
  return lineTotal(row, tripleRow(row));
}
int ReruraZodaruNotifier::getTripleColumnTotalAmount(int column) const {
  return lineTotal(column, tripleColumn(column));
}

// ---------------------------------------------------------------- double-up

void ReruraZodaruNotifier::doubleAllBets() {
  if (state().noMoreBet) return;
  checkAndClearWinAmount();
  const ReruraZodaruState& now = state();
  const int total = now.singleTotalAmount + now.doubleTotalAmount + now.tripleTotalAmount;
  if (total <= 0) return;
  const double balance = links().readBalance();
  // A balance equal to the staged total leaves nothing to double with, so it is refused as well.
  if (balance <= total) {
    refuse(QStringLiteral("INSUFFICIENT BALANCE"), true);
    return;
  }
  QList<TcBetModel> lines = now.addReruraZodaruBets;
  int s = now.singleTotalAmount, d = now.doubleTotalAmount, t = now.tripleTotalAmount;
  std::map<std::pair<int, int>, int> staged;
  for (auto it = now.w1Bets.cbegin(); it != now.w1Bets.cend(); ++it)
    staged[{1, it.key()}] = it.value();
  for (auto it = now.w2Bets.cbegin(); it != now.w2Bets.cend(); ++it)
    staged[{2, it.key()}] = it.value();
  for (auto it = now.w3Bets.cbegin(); it != now.w3Bets.cend(); ++it)
    staged[{3, it.key()}] = it.value();
  bool placed = false;
  bool full = false;
  for (TcBetModel& line : lines) {
    int& current = staged[{line.wheelNo, line.gameId}];
    const int cap = line.wheelNo == 1 ? kSingleCap : line.wheelNo == 2 ? kDoubleCap : kTripleCap;
    if (cap - current <= 0) {
      full = true;
      continue;
    }
    // With a cap of 1000, a line of 700 grows by 300. With a balance of 150 and lines of 60 and
    // 40, the first takes the remaining 50 and the second gets nothing.
    int lineStake = std::min(cap - current, line.selectedValue);
    const double available = balance - (s + d + t);
    if (available < lineStake) lineStake = static_cast<int>(std::trunc(available));
    if (lineStake <= 0) continue;
    line = line.copyWith(line.selectedValue + lineStake);
    current += lineStake;
    totalOf(line.wheelNo, s, d, t) += lineStake;
    placed = true;
  }
  // Any growth counts as success. Otherwise a full cell decides the banner; the last branch is
  // left for a remainder under one whole point, such as a balance of 100.5 against 100 staged.
  if (placed) {
    updateBets(lines, {.s = s, .d = d, .t = t});
  } else if (full) {
    setMessage(QStringLiteral("MAX LIMIT REACHED"));
    ReruraZodaruLinks::call(links().speak, QStringLiteral("MAX LIMIT REACHED"));
  } else {
    refuse(QStringLiteral("INSUFFICIENT BALANCE"), true);
  }
}

// ---------------------------------------------------------------- random picks

namespace {

// How many picks of `amount` the balance carries, at most 100. With 250 available and 20 each, 30
// asked gives 12. A stake below 1 gives 0 and avoids the division; a negative balance also ends at
// 0.
int affordable(int count, double available, int amount) {
  int n = std::clamp(count, 0, 100);
  const int chips = amount < 1 ? 0 : static_cast<int>(std::trunc(available / amount));
  return std::max(0, std::min(n, chips));
}

}  // namespace

// Replaces the doubles on the board, which is why their present total is not held against the
// balance. A stake above the cap is refused outright and leaves the lines alone.
void ReruraZodaruNotifier::randomDoubleBets(int count, int amount, int optionIndex) {
  if (state().noMoreBet) return;
  checkAndClearWinAmount();
  const ReruraZodaruState& now = state();
  const double available = links().readBalance() - (now.singleTotalAmount + now.tripleTotalAmount);
  const int n = affordable(count, available, amount);
  if (amount > kDoubleCap) {
    setMessage(QStringLiteral("DOUBLE MAX LIMIT 1000"));
    return;
  }
  QList<TcBetModel> lines;
  for (const TcBetModel& line : now.addReruraZodaruBets) {
    if (line.wheelNo != 2) lines.append(line);
  }
  // Even when no pick is affordable, the former doubles are removed and the chosen option is
  // reset.
  if (n == 0) {
    refuse(QStringLiteral("INSUFFICIENT BALANCE"), true);
    updateBets(lines, {.d = 0, .selD = -1, .trackD = QList<int>{}, .resetOne = false});
    return;
  }
  QList<int> numbers = numbersFrom(0);
  // With all 100 taken the order makes no difference; below that, shuffling and taking the first n
  // picks at random without drawing a position twice.
  if (n < 100) random().shuffle(numbers);
  for (int i = 0; i < n; ++i) lines.append({numbers[i], amount, 2});
  updateBets(
      lines,
      {.d = n * amount, .selD = optionIndex, .trackD = QList<int>{optionIndex}, .resetOne = false});
}

// Replaces only the triples of the page named by the label: "200" covers 200 to 299, and an
// unreadable label means page 0. A stake above the cap is lowered to it, unlike in
// randomDoubleBets.
void ReruraZodaruNotifier::randomTripleBets(int count, int amount, const QString& pageLabel,
                                            int optionIndex) {
  if (state().noMoreBet) return;
  checkAndClearWinAmount();
  const ReruraZodaruState& now = state();
  amount = std::min(amount, kTripleCap);
  const int start = parseNumber(pageLabel).value_or(0);
  QList<TcBetModel> lines;
  int removed = 0;
  for (const TcBetModel& line : now.addReruraZodaruBets) {
    if (line.wheelNo == 3 && line.gameId >= start && line.gameId <= start + 99) {
      removed += line.selectedValue;
    } else {
      lines.append(line);
    }
  }
  // Points freed on this page are available again. With 300 on triples, 100 of them here, 200
  // still count against the balance.
  const double available = links().readBalance() - (now.singleTotalAmount + now.doubleTotalAmount +
                                                    now.tripleTotalAmount - removed);
  const int n = affordable(count, available, amount);
  // The triples total is summed anew because lines on other pages stay, so n times the stake would
  // be too low.
  auto triplesOf = [](const QList<TcBetModel>& list) {
    int total = 0;
    for (const TcBetModel& line : list) {
      if (line.wheelNo == 3) total += line.selectedValue;
    }
    return total;
  };
  if (n == 0) {
    refuse(QStringLiteral("INSUFFICIENT BALANCE"), true);
    updateBets(
        lines,
        {.t = triplesOf(lines), .selT = -1, .trackT = QList<TripleTrack>{}, .resetOne = false});
    return;
  }
  QList<int> numbers = numbersFrom(start);
  if (n < 100) random().shuffle(numbers);
  for (int i = 0; i < n; ++i) lines.append({numbers[i], amount, 3});
  updateBets(lines, {.t = triplesOf(lines),
                     .selT = optionIndex,
                     .trackT = QList<TripleTrack>{{pageLabel, optionIndex}},
                     .resetOne = false});
}

// ---------------------------------------------------------------- triples page and hover

void ReruraZodaruNotifier::updateGrid(int pageStart, int tabIndex) {
  publish({.gridValues = numbersFrom(pageStart), .selectIndex = tabIndex, .nextIds = pageStart});
}

// Opens the page whose hundred numbers include `number`. Nothing is published if that page is
// already open, and the page stays as it is when no label matches.
void ReruraZodaruNotifier::autoScrollToWinningNumber(int number) {
  const QStringList& labels = state().triplePageLabels;
  for (int i = 0; i < labels.size(); ++i) {
    const int start = labels[i].toInt();
    if (start <= number && number <= start + 99) {
      if (start != state().nextIds) updateGrid(start, i);
      return;
    }
  }
}

void ReruraZodaruNotifier::setHoverSingle(const QString& id) { publish({.hoverSingleGameId = id}); }
void ReruraZodaruNotifier::clearHoverSingle() { publish({.hoverSingleGameId = QString()}); }
void ReruraZodaruNotifier::setHoverGame(const QString& id) { publish({.hoverGameId = id}); }
void ReruraZodaruNotifier::clearHoverGame() { publish({.hoverGameId = QString()}); }
void ReruraZodaruNotifier::setHoverTripleGame(const QString& id) {
  publish({.hoverTripleGameId = id});
}
void ReruraZodaruNotifier::clearHoverTripleGame() { publish({.hoverTripleGameId = QString()}); }
void ReruraZodaruNotifier::setHoverRow(int row) { publish({.hoverRowIndex = row}); }
// The value -1 stands for no row, and getRowTotalAmount answers it with 0. The column and triples
// marks below follow the same rule.
void ReruraZodaruNotifier::clearHoverRow() { publish({.hoverRowIndex = -1}); }
void ReruraZodaruNotifier::setHoverColumn(int column) { publish({.hoverColumnIndex = column}); }
void ReruraZodaruNotifier::clearHoverColumn() { publish({.hoverColumnIndex = -1}); }
void ReruraZodaruNotifier::setHoverTripleRow(int row) { publish({.hoverTripleRowIndex = row}); }
void ReruraZodaruNotifier::clearHoverTripleRow() { publish({.hoverTripleRowIndex = -1}); }
void ReruraZodaruNotifier::setHoverTripleColumn(int column) {
  publish({.hoverTripleColumnIndex = column});
}
void ReruraZodaruNotifier::clearHoverTripleColumn() { publish({.hoverTripleColumnIndex = -1}); }

}  // namespace tamvi::rerura
