#pragma once

#include "features/quorlo_joker/domain/quorlo_joker_cards.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace tamvi::quorlo {

// One wheel rotation request. A new object per request: the wheel spins when the state carries
// an event other than the one it last saw.
struct QJSpinEvent {
  int rankIndex = 0;        // 0 Q, 1 J, 2 K
  int suitIndex = 0;        // 0 hearts, 1 spades, 2 diamonds, 3 clubs
  int multiplierIndex = 0;  // "jackpot" less 1; the wheel section bounds it
  QDateTime timestamp;      // tells requests apart
  bool operator==(const QJSpinEvent&) const = default;
};

using SpotMap = QMap<QString, int>;

// The round state of the card-wheel game.
struct QuorloJokerState {
  SpotMap activeBets;
  SpotMap cardLastChip;
  SpotMap previousBets;
  SpotMap previousLastChip;
  int timerBetTime = 0;
  int timerStatus = 0;
  bool noMoreBet = false;
  int selectedValue = 5;
  QString winCard;
  bool resultShowTime = false;
  bool wheelRoundStarted = false;
  bool isBetTriggered = false;
  bool isResultFetched = false;
  bool isRoundReset = false;
  bool isLastChancePlayed = false;
  QString currentPeriod;
  bool canRepeatBet = true;
  std::shared_ptr<const QJSpinEvent> spinEvent;

  // The stake a submission sends: the card spots only (group chips are in their cards).
  int totalBet() const { return cardTotal(activeBets); }
  int previousTotalBet() const { return cardTotal(previousBets); }
  static int cardTotal(const SpotMap& board);

  // An absent member keeps the old value; so does a null spin event.
  struct Patch {
    std::optional<SpotMap> activeBets{};
    std::optional<SpotMap> cardLastChip{};
    std::optional<SpotMap> previousBets{};
    std::optional<SpotMap> previousLastChip{};
    std::optional<int> timerBetTime{};
    std::optional<int> timerStatus{};
    std::optional<bool> noMoreBet{};
    std::optional<int> selectedValue{};
    std::optional<QString> winCard{};
    std::optional<bool> resultShowTime{};
    std::optional<bool> wheelRoundStarted{};
    std::optional<bool> isBetTriggered{};
    std::optional<bool> isResultFetched{};
    std::optional<bool> isRoundReset{};
    std::optional<bool> isLastChancePlayed{};
    std::optional<QString> currentPeriod{};
    std::optional<bool> canRepeatBet{};
    std::shared_ptr<const QJSpinEvent> spinEvent{};
  };
  QuorloJokerState copyWith() const { return *this; }
  QuorloJokerState copyWith(const Patch& patch) const;
  bool operator==(const QuorloJokerState&) const = default;
};

// Betting is locked from 10 seconds left and through the draw.
inline bool isBettingLocked(int seconds, int status) {
  return status == 2 || (status == 1 && seconds <= 10);
}

}  // namespace tamvi::quorlo
