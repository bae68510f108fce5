/*
 * Converts the state of a game's round engine, result holder and bet holder into the plain structs
 * the shared widgets read. A widget can pull a snapshot at once or subscribe, and both paths run
 * the same converters, so a pulled value and a pushed one agree for the same state. Subscriptions
 * handed out are also kept here, so that the destructor can end them.
 */
#include "features/card_games/presentation/card_engine_link.h"

#include "core/services/audio/audio_controller.h"
#include "features/card_games/presentation/services/card_game_audio_service.h"

#include <utility>

namespace tamvi::cards {

namespace {

CardResultRow toRow(const CardResultData& d) {
  return {d.periodNo, d.winNumber, d.jackpot, d.time, d.drawtime, d.winCard};
}

CardRound toRound(const CardRoundState& s) {
  CardRound r;
  // Assigning through the base reference copies the whole shown part in one step, so a field added
  // to CardRoundShown needs no line here. The two totals are computed by methods of the state and
  // are filled in separately.
  static_cast<CardRoundShown&>(r) = s;
  r.totalBet = s.totalBet();
  r.inFlightTotal = s.inFlightTotal();
  return r;
}

CardResults toResults(const CardResultState& s) {
  CardResults r;
  for (const CardResultData& d : s.historyList) r.historyList.append(toRow(d));
  if (s.latestRoundResult) r.latestRoundResult = toRow(*s.latestRoundResult);
  r.winAmount = s.winAmount;
  r.isLoading = s.isLoading;
  return r;
}

CardBetBusy toBusy(const CardBetState& s) { return {s.loading, s.ticketLoading}; }

}  // namespace

CardEngineLink::CardEngineLink(CardRoundEngine& engine, CardResultNotifier& results,
                               CardBetNotifier& bets, std::function<void()> buttonTap)
    : engine_(engine), results_(results), bets_(bets), buttonTap_(std::move(buttonTap)) {}

CardEngineLink::~CardEngineLink() {
  // Callers hold their own Subscription, but listening stops here even if they never cancel it.
  for (Subscription& s : subscriptions_) s.cancel();
}

CardRound CardEngineLink::round() const { return toRound(engine_.state()); }
CardResults CardEngineLink::results() const { return toResults(results_.state()); }
CardBetBusy CardEngineLink::betBusy() const { return toBusy(bets_.state()); }

Subscription CardEngineLink::listenRound(QObject* owner, std::function<void(const CardRound&)> fn) {
  return keep(
      engine_.listen(owner, [fn = std::move(fn)](const CardRoundState& s) { fn(toRound(s)); }));
}

Subscription CardEngineLink::listenResults(QObject* owner,
                                           std::function<void(const CardResults&)> fn) {
  return keep(
      results_.listen(owner, [fn = std::move(fn)](const CardResultState& s) { fn(toResults(s)); }));
}

Subscription CardEngineLink::listenBetBusy(QObject* owner,
                                           std::function<void(const CardBetBusy&)> fn) {
  return keep(bets_.listen(owner, [fn = std::move(fn)](const CardBetState& s) { fn(toBusy(s)); }));
}

std::function<void()> cardClick(ProviderRef& ref) {
  // The controller is looked up once, and the returned callback captures it by reference, not
  // `ref`. The controller must therefore outlive the callback.
  AudioController& shared = ref.read(audioControllerProvider);
  return [&shared] { playCardClick(shared); };
}

Subscription CardEngineLink::keep(Subscription s) {
  // Ended subscriptions are dropped before the new one is added, so screens that open and close
  // repeatedly don't grow the list.
  std::erase_if(subscriptions_, [](const Subscription& old) { return !old.isActive(); });
  subscriptions_.push_back(s);
  return s;
}

}  // namespace tamvi::cards
