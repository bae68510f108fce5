#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace tamvi::quorlo {

// The twelve cards, and the group spots.
struct QuorloJokerCards {
  // Game id 1 to 12 to card code; "" outside.
  static QString cardOf(qint64 gameId) {
    static const std::array<const char*, 12> cards{"JH", "JS", "JD", "JC", "QH", "QS",
                                                   "QD", "QC", "KH", "KS", "KD", "KC"};
    return gameId >= 1 && gameId <= 12 ? QString::fromLatin1(cards[gameId - 1]) : QString();
  }
  // The seven group spots with their member cards, in board order.
  static const std::array<std::pair<const char*, QStringList>, 7>& groups() {
    static const std::array<std::pair<const char*, QStringList>, 7> table{{
        {"COL_H", {"JH", "QH", "KH"}},
        {"COL_S", {"JS", "QS", "KS"}},
        {"COL_D", {"JD", "QD", "KD"}},
        {"COL_C", {"JC", "QC", "KC"}},
        {"ROW_J", {"JH", "JS", "JD", "JC"}},
        {"ROW_Q", {"QH", "QS", "QD", "QC"}},
        {"ROW_K", {"KH", "KS", "KD", "KC"}},
    }};
    return table;
  }
  static bool isGroup(const QString& spot) {
    for (const auto& [name, members] : groups()) {
      if (spot == QLatin1String(name)) return true;
    }
    return false;
  }
  // The member cards of a group spot; empty for a card.
  static QStringList membersOf(const QString& spot) {
    for (const auto& [name, members] : groups()) {
      if (spot == QLatin1String(name)) return members;
    }
    return {};
  }
};

}  // namespace tamvi::quorlo
