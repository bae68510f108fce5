#pragma once

#include "features/zodir_idiz_12/domain/ruror12_cards.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace tamvi::ruror12 {

// One wheel rotation request. A new object per request: the wheel spins when the state carries
// an event other than the one it last saw.
struct Ruror12SpinEvent {
  int rankIndex = 0;                   // 0 Q, 1 J, 2 K
  int suitIndex = 0;                   // 0 hearts, 1 spades, 2 diamonds, 3 clubs
  int wheelIndex = 0;                  // sector 0 to 11
  std::optional<int> multiplierIndex;  // 0 = 2X ... 8 = 10X
};

using SpotMap = QMap<QString, int>;
using StackMap = QMap<QString, QList<int>>;

// The round state of the twelve-card game.
struct Ruror12State {
  SpotMap activeBets;
  SpotMap cardLastChip;
  StackMap cardChipStack;
  SpotMap previousBets;
  SpotMap previousLastChip;
  StackMap previousChipStack;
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
  bool isDoubleChecked = false;
  bool canRepeatBet = true;
  std::shared_ptr<const Ruror12SpinEvent> spinEvent;

  // The stake a submission sends: the card spots only (group chips are in their cards).
  int totalBet() const { return cardTotal(activeBets); }
  int previousTotalBet() const { return cardTotal(previousBets); }
  static int cardTotal(const SpotMap& board);

  // An absent member keeps the old value; so does a null spin event.
  struct Patch {
    std::optional<SpotMap> activeBets{};
    std::optional<SpotMap> cardLastChip{};
    std::optional<StackMap> cardChipStack{};
    std::optional<SpotMap> previousBets{};
    std::optional<SpotMap> previousLastChip{};
    std::optional<StackMap> previousChipStack{};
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
    std::optional<bool> isDoubleChecked{};
    std::optional<bool> canRepeatBet{};
    std::shared_ptr<const Ruror12SpinEvent> spinEvent{};
  };
  Ruror12State copyWith() const { return *this; }
  Ruror12State copyWith(const Patch& patch) const;
  bool operator==(const Ruror12State&) const = default;
};

// Betting is locked from 10 seconds left and through the draw.
inline bool isBettingLocked(int seconds, int status) {
  return status == 2 || (status == 1 && seconds <= 10);
}

}  // namespace tamvi::ruror12
