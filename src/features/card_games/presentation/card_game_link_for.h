/*
 * Adapts a game's engine, result holder, bet holder and audio object to the CardGameLink
 * interface, with their types as template parameters, so the four need no common base class. State
 * flows out through static converters, used alike by the snapshot getters and the listeners, while
 * board operations pass straight to the engine. Handed-out subscriptions are recorded so that the
 * destructor can end them.
 */
#pragma once

#include "features/card_games/presentation/card_game_link.h"

#include <vector>

namespace tamvi::cards {

// The link of one game, over its round engine, result holder, bet holder and the click sound.
// The game's folder names the instantiation; the holders outlive the link (they are the
// container's, and the link's provider depends on them).
template <typename Engine, typename Results, typename Bets, typename Audio>
class CardGameLinkFor final : public CardGameLink {
 public:
  CardGameLinkFor(Engine& engine, Results& results, Bets& bets, Audio& audio)
      : engine_(engine), results_(results), bets_(bets), audio_(audio) {}
  // A widget that outlives the link (the holders are disposed before the screens are gone)
  // hears nothing more from it.
  ~CardGameLinkFor() override {
    // Cancelling here covers listeners whose `owner` is still alive when the link goes.
    for (Subscription& s : subscriptions_) s.cancel();
  }

  template <typename State>
  static CardRound toRound(const State& s) {
    // The copy is field by field because State need not derive from CardRoundShown. A field added
    // there and not listed here would reach the widgets with its default value and no compile
    // error.
    CardRound r;
    r.activeBets = s.activeBets;
    r.cardLastChip = s.cardLastChip;
    r.previousBets = s.previousBets;
    r.timerBetTime = s.timerBetTime;
    r.timerStatus = s.timerStatus;
    r.noMoreBet = s.noMoreBet;
    r.selectedValue = s.selectedValue;
    r.winCard = s.winCard;
    r.resultShowTime = s.resultShowTime;
    r.wheelRoundStarted = s.wheelRoundStarted;
    r.isBetTriggered = s.isBetTriggered;
    r.canRepeatBet = s.canRepeatBet;
    r.currentPeriod = s.currentPeriod;
    // The stakes are methods of the state, so they are worked out at the moment of conversion and
    // stay fixed in the copy.
    r.totalBet = s.totalBet();
    r.inFlightTotal = s.inFlightTotal();
    return r;
  }
  template <typename Row>
  static CardResultRow toRow(const Row& d) {
    // The values are matched by position with the members of CardResultRow. The first three are
    // all integers and the last three all strings, so a swap within either group would compile and
    // show wrong data.
    return {d.periodNo, d.winNumber, d.jackpot, d.time, d.drawtime, d.winCard};
  }
  template <typename State>
  static CardResults toResults(const State& s) {
    CardResults r;
    for (const auto& d : s.historyList) r.historyList.append(toRow(d));
    // With no latest result the optional stays empty, which widgets can tell apart from a row of
    // zeros.
    if (s.latestRoundResult) r.latestRoundResult = toRow(*s.latestRoundResult);
    r.winAmount = s.winAmount;
    r.isLoading = s.isLoading;
    return r;
  }
  template <typename State>
  static CardBetBusy toBusy(const State& s) {
    // Both members are bool and matched by position, so the order must stay loading, then
    // ticketLoading.
    return {s.loading, s.ticketLoading};
  }

  CardRound round() const override { return toRound(engine_.state()); }
  CardResults results() const override { return toResults(results_.state()); }
  CardBetBusy betBusy() const override { return toBusy(bets_.state()); }
  Subscription listenRound(QObject* owner, std::function<void(const CardRound&)> fn) override {
    // The callback captures `fn` alone and calls a static converter, so it holds no pointer to the
    // link. The holder passes its own state type, and the widget sees the converted struct.
    return keep(engine_.listen(owner, [fn = std::move(fn)](const auto& s) { fn(toRound(s)); }));
  }
  Subscription listenResults(QObject* owner, std::function<void(const CardResults&)> fn) override {
    return keep(results_.listen(owner, [fn = std::move(fn)](const auto& s) { fn(toResults(s)); }));
  }
  Subscription listenBetBusy(QObject* owner, std::function<void(const CardBetBusy&)> fn) override {
    return keep(bets_.listen(owner, [fn = std::move(fn)](const auto& s) { fn(toBusy(s)); }));
  }

  void selectChip(int index, int value) override { engine_.selectChip(index, value); }
  void addBet(const QString& spot) override { engine_.addBet(spot); }
  void removeBet(const QString& spot) override { engine_.removeBet(spot); }
  void placeBetsManual() override { engine_.placeBetsManual(); }
  void clearBets() override { engine_.clearBets(); }
  void repeatBets() override { engine_.repeatBets(); }
  void doubleUpBets() override { engine_.doubleUpBets(); }
  void disConnectToServer() override { engine_.disConnectToServer(); }
  void playButtonTap() override { audio_.playButtonTap(); }

 private:
  Subscription keep(Subscription s) {
    // Inactive entries go before the new one is stored: with three kept and two of them ended, the
    // list holds two afterwards, not four.
    std::erase_if(subscriptions_, [](const Subscription& old) { return !old.isActive(); });
    subscriptions_.push_back(s);
    return s;
  }

  Engine& engine_;
  Results& results_;
  Bets& bets_;
  Audio& audio_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace tamvi::cards
