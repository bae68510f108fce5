#pragma once

#include <QString>

#include <optional>

namespace tamvi::cards {

// The round in play as the "Game ID" label shows it: the one after the latest drawn round,
// else the round state's current period when it reads as a whole number, else none.
inline std::optional<qint64> gameIdNumber(std::optional<qint64> latestPeriodNo,
                                          const QString& currentPeriod) {
  if (latestPeriodNo) return *latestPeriodNo + 1;
  bool ok = false;
  const qint64 n = currentPeriod.trimmed().toLongLong(&ok);
  if (ok) return n;
  return std::nullopt;
}

}  // namespace tamvi::cards
