#pragma once

#include "core/state/provider.h"

#include <QList>
#include <QRandomGenerator>

#include <functional>
#include <memory>

namespace tamvi::rerura {

// Where random picks come from; tests seed it so that a pick can be replayed.
class RandomSource {
 public:
  explicit RandomSource(std::function<int(int bound)> below = {}) : below_(std::move(below)) {}
  // A uniformly chosen number in [0, bound).
  int below(int bound) const {
    return below_ ? below_(bound) : static_cast<int>(QRandomGenerator::global()->bounded(bound));
  }
  // A uniformly random order (Fisher-Yates).
  template <typename T>
  void shuffle(QList<T>& list) const {
    for (qsizetype i = list.size() - 1; i > 0; --i) {
      list.swapItemsAt(i, below(static_cast<int>(i + 1)));
    }
  }

 private:
  std::function<int(int)> below_;
};

inline const Provider<RandomSource> reruraZodaruRandomProvider{
    "reruraZodaruRandom", [](ProviderRef&) { return std::make_unique<RandomSource>(); }};

}  // namespace tamvi::rerura
