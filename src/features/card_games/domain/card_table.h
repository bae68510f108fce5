#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace tamvi::cards {

// The twelve cards of both card games and their seven group spots.
struct CardTable {
  // Game id 1 to 12 to card code; "" outside.
  static QString cardOf(qint64 gameId) {
    static const std::array<const char*, 12> cards{"JH", "JS", "JD", "JC", "QH", "QS",
                                                   "QD", "QC", "KH", "KS", "KD", "KC"};
    return gameId >= 1 && gameId <= 12 ? QString::fromLatin1(cards[gameId - 1]) : QString();
  }
  static bool isCardId(qint64 gameId) { return gameId >= 1 && gameId <= 12; }
  static bool isCardCode(const QString& code) {
    for (qint64 id = 1; id <= 12; ++id) {
      if (code == cardOf(id)) return true;
    }
    return false;
  }
  // The card a draw shows: its card code when it names one, else its game id's card; "" for a
  // draw without a card (it shows as no result, never as a card).
  static QString drawnCard(qint64 winNumber, const QString& winCard) {
    return isCardCode(winCard) ? winCard : cardOf(winNumber);
  }
  // Wheel positions from a card code's letters: rank Q 0, J 1, K 2; suit H 0, S 1, D 2, C 3.
  static int rankIndexOf(const QString& card) {
    const QChar rank = card.isEmpty() ? QChar() : card.at(0);
    return rank == QLatin1Char('K') ? 2 : rank == QLatin1Char('J') ? 1 : 0;
  }
  static int suitIndexOf(const QString& card) {
    const QChar suit = card.size() < 2 ? QChar() : card.at(1);
    return suit == QLatin1Char('C')   ? 3
           : suit == QLatin1Char('D') ? 2
           : suit == QLatin1Char('S') ? 1
                                      : 0;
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

}  // namespace tamvi::cards
