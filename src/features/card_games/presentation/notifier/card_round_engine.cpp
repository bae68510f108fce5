#include "features/card_games/presentation/notifier/card_round_engine.h"

#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/services/speech/tts_service.h"
#include "core/state/provider.h"
#include "core/utils/clock_provider.h"
#include "features/card_games/presentation/notifier/card_bet_notifier.h"
#include "features/card_games/presentation/notifier/card_engine_support.h"
#include "features/card_games/presentation/notifier/card_result_notifier.h"
#include "features/card_games/presentation/services/card_game_audio_service.h"
#include "features/profile/profile_notifier.h"

#include <QPointer>

#include <algorithm>

namespace tamvi::cards {

CardRoundEngine::CardRoundEngine(ProviderContainer& container, const CardGameRules& rules,
                                 Links links)
    : container_(container), clock_(container.read(clockProvider)), rules_(rules), links_(links) {}

CardRoundEngine::~CardRoundEngine() = default;

double CardRoundEngine::wallet() const { return walletOf(container_); }

std::optional<QString> CardRoundEngine::resolveUserId() const { return userIdOf(container_); }

// ---------------------------------------------------------------- socket

void CardRoundEngine::connectToServer() {
  if (offGameRoute(rules_.route)) {
    disConnectToServer();
    return;
  }
  if (socket_) return;
  if (rules_.keepsRoundAcrossVisits) {
    // Coming back within the round carries on with its flags (no second round start, no
    // second REPEAT); the first tick tells whether the round is still the same.
    visitStarting_ = true;
  } else {
    // A new visit starts clean: a retailer who arrives after the round start can still bet,
    // and the result fetch, the wheel and the late check still run this round.
    publish(freshRound());
  }
  // What an earlier visit, session or run left unsettled is settled before this visit bets.
  links_.bets.settleStored();
  socket_ = links_.sockets.create();
  newestRound_.reset();
  socket_->on(QStringLiteral("connect"), [this](const QJsonArray&) { newestRound_.reset(); });
  socket_->on(QString::fromLatin1(kTickEvent), [this](const QJsonArray& args) {
    if (offGameRoute(rules_.route)) {
      disConnectToServer();
      return;
    }
    if (socket_) handleTick(args);
  });
  socket_->connect();
}

void CardRoundEngine::dropSocket() {
  if (!socket_) return;
  std::unique_ptr<CardGameSocket> socket = std::move(socket_);
  // The client may be inside one of its own listeners; it allows being destroyed there.
  socket->disconnect();
  socket->offAll();
  socket->disconnect();
}

void CardRoundEngine::disConnectToServer() {
  links_.audio.stopAll();
  clearLocalBets();
  dropSocket();
}

CardRoundEngine::Patch CardRoundEngine::freshRound() {
  return {.winCard = QString(),
          .resultShowTime = false,
          .wheelRoundStarted = false,
          .isBetTriggered = false,
          .isResultFetched = false,
          .isRoundReset = false,
          .isLastChancePlayed = false,
          .isDoubleChecked = false,
          .canRepeatBet = true,
          .isBetLocked = false};
}

void CardRoundEngine::joinRound(const CardTick& tick) {
  visitStarting_ = false;
  const QString& kept = state().currentPeriod;
  const bool otherRound = !tick.period.isEmpty() && !kept.isEmpty() && tick.period != kept;
  // Betting locks at 10 s and stays locked through the draw: a lock seen while more is left
  // belongs to an earlier round.
  const bool staleLock = state().isBetLocked && tick.status == 1 && tick.seconds > 10;
  if (!otherRound && !staleLock) return;
  engineLog(QStringLiteral("Visit joins round %1: the kept round flags are of an earlier one")
                .arg(tick.period.isEmpty() ? kept : tick.period));
  publish(freshRound());
}

void CardRoundEngine::setTimer(int seconds, int status) {
  publish({.timerBetTime = seconds,
           .timerStatus = status,
           .noMoreBet = isBettingLocked(seconds, status)});
}

void CardRoundEngine::setResultShowTime() {
  // A spin that ends after the next round's reset shows nothing of that round.
  if (state().wheelRoundStarted) publish({.resultShowTime = true});
}

void CardRoundEngine::setResultShowTime(const QString& round) {
  if (round == state().currentPeriod) setResultShowTime();
}

void CardRoundEngine::publishSpin(std::shared_ptr<CardSpin> spin) {
  spin->round = state().currentPeriod;
  publish({.spinEvent = std::move(spin)});
}

// ---------------------------------------------------------------- ticks

void CardRoundEngine::handleTick(const QJsonArray& args) {
  const std::optional<CardTick> tick = readTick(args, rules_.socketLog);
  // Only betting and draw ticks move the round: any other status would unlock the board of a
  // round whose bets are already sent.
  if (!tick || (tick->status != 1 && tick->status != 2)) return;
  // A late tick of an earlier round would move the clock back, and could lock the board, send or
  // drop its bets, spin the wheel or end the round under way.
  bool numbered = false;
  const qint64 period = tick->period.toLongLong(&numbered);
  if (numbered && newestRound_.isOlder(period)) {
    engineLog(QStringLiteral("🛑 Tick of round %1 during round %2: ignored")
                  .arg(period)
                  .arg(*newestRound_.newest()));
    return;
  }
  if (visitStarting_) joinRound(*tick);
  setTimer(tick->seconds, tick->status);
  if (!tick->period.isEmpty() && tick->period != state().currentPeriod) {
    publish({.currentPeriod = tick->period});
  }
  if (tick->status == 1) bettingPhase(tick->seconds, tick->status);
  if (tick->status == 2) drawPhase(tick->seconds, tick->status);
}

void CardRoundEngine::bettingPhase(int t, int s) {
  links_.audio.stopWheelRunning();
  const bool startsNow = !rules_.roundStartAbove || t > *rules_.roundStartAbove;
  if (startsNow && !state().isRoundReset) startRound(t, s);

  if (t <= 25 && !state().isLastChancePlayed) {
    publish({.isLastChancePlayed = true});
    container_.read(ttsServiceProvider).speak(QStringLiteral("Last Chance"));
  }
  if (t <= 10 && !state().isBetLocked) lock(t);

  if (t <= 2 && !state().isResultFetched) {
    engineLog(fill(rules_.prefetchLog, {QString::number(t)}));
    publish({.isResultFetched = true});
    fetchGameResult();
  }
}

void CardRoundEngine::startRound(int t, int s) {
  engineLog(fill(rules_.roundStartLog, {QString::number(t), QString::number(s)}));
  // Lines the last round never sent (the lock found a bet still in flight, or no lock was
  // seen) become the REPEAT lines; the retailer must not take them for placed.
  const bool unsent = state().pendingBet() > 0;
  Patch reset = freshRound();
  reset.isRoundReset = true;
  if (!state().activeBets.isEmpty()) {
    reset.previousBets = state().activeBets;
    reset.previousLastChip = state().cardLastChip;
    reset.previousChipStack = state().cardChipStack;
  }
  staleRefetches_ = 0;
  setBoard({}, reset);
  if (unsent) {
    links_.bets.notice(QString::fromLatin1(CardBetNotifier::kNotSentNotice));
    container_.read(ttsServiceProvider).speak(QStringLiteral("Bets not sent"));
  }
  links_.results.clearWinAmount();
  if (rules_.clearLatestAtRoundStart) links_.results.clearLatestResult();
  container_.read(profileProvider).profileApi();
  fetchGameResult(false);
  if (!rules_.placeYourBets.speech.isEmpty()) {
    container_.read(ttsServiceProvider).speak(rules_.placeYourBets.speech);
  }
  if (!rules_.placeYourBets.clip.isEmpty()) {
    links_.audio.play(CardGameAudioService::Slot::voice, rules_.placeYourBets.clip);
  }
}

void CardRoundEngine::lock(int t) {
  engineLog(fill(rules_.lockLog, {QString::number(t)}));
  const bool held = !state().activeBets.isEmpty();
  // The lock runs once a round; REPEAT keeps the last board that held bets.
  Patch patch{.isBetLocked = true};
  if (held) {
    patch.previousBets = state().activeBets;
    patch.previousLastChip = state().cardLastChip;
    patch.previousChipStack = state().cardChipStack;
  }
  publish(patch);
  if (!rules_.noMoreBets.speech.isEmpty()) {
    container_.read(ttsServiceProvider).speak(rules_.noMoreBets.speech);
  }
  if (!rules_.noMoreBets.clip.isEmpty()) {
    links_.audio.play(CardGameAudioService::Slot::voice, rules_.noMoreBets.clip);
  }
  // What is already sent (or in flight) is neither sent again nor dropped.
  if (held && state().pendingBet() > 0) {
    if (!container_.read(globalSettingsProvider).state().autoClaim) {
      _triggerBettingApi(false);
    } else {
      CardBoard b = board();
      b.keepSent(rules_.chips, state().inFlightBets);
      setBoard(b, {.isBetTriggered = inFlight()});
      container_.read(ttsServiceProvider).speak(QStringLiteral("Bets Cleared"));
    }
  }
  if (rules_.noMoreBetsPopup && showNoMoreBets) showNoMoreBets();
}

std::optional<CardResultData> CardRoundEngine::startableResult(bool waitWhileLoading) {
  const CardResultState& r = links_.results.state();
  if (!r.latestRoundResult || (waitWhileLoading && r.isLoading)) return std::nullopt;
  const CardResultData& result = *r.latestRoundResult;
  if (!CardTable::isCardId(result.winNumber)) {
    if (refusedRound_ != state().currentPeriod) {
      refusedRound_ = state().currentPeriod;
      engineLog(QStringLiteral("🛑 Result without a card (win_number %1): the wheel waits")
                    .arg(result.winNumber));
    }
    return std::nullopt;
  }
  // A round's draw is the result whose "period_no" is that round's number: the ticks name the
  // round by "games_no" and the round being drawn is "games_no" + 1 (`currentPeriod`).
  bool ok = false;
  const qint64 drawn = state().currentPeriod.toLongLong(&ok);
  if (!ok || result.periodNo <= 0 || result.periodNo >= drawn) return result;
  if (staleRefetches_ < kStaleRefetches) {
    const qint64 now = clock_.elapsedMs();
    if (!r.isLoading && (staleRefetches_ == 0 || now - lastRefetchAt_ >= kStaleRefetchMs)) {
      ++staleRefetches_;
      lastRefetchAt_ = now;
      engineLog(QStringLiteral("Held result is of round %1, not %2: fetching again")
                    .arg(result.periodNo)
                    .arg(drawn));
      fetchGameResult();
    }
    return std::nullopt;
  }
  if (r.isLoading) return std::nullopt;
  engineLog(QStringLiteral("🛑 Result of round %1 still held for round %2: spinning to it")
                .arg(result.periodNo)
                .arg(drawn));
  return result;
}

void CardRoundEngine::fetchGameResult(bool forTheWheel) {
  const std::optional<QString> userId = resolveUserId();
  if (!userId) return;
  links_.results.fetchResult(*userId,
                             clock_.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd")),
                             forTheWheel ? CardResultNotifier::Latest::waitsForTheWheel
                                         : CardResultNotifier::Latest::joinsTheList);
}

// ---------------------------------------------------------------- board

CardBoard CardRoundEngine::board() const {
  return {state().activeBets, state().cardLastChip, state().cardChipStack};
}

void CardRoundEngine::setBoard(const CardBoard& next, Patch patch) {
  SpotMap carried = patch.inFlightBets.value_or(state().inFlightBets);
  for (auto it = carried.begin(); it != carried.end(); ++it) {
    it.value() = std::min(it.value(), next.bets.value(it.key()));
  }
  patch.inFlightBets = carried;
  patch.activeBets = next.bets;
  patch.cardLastChip = next.last;
  patch.cardChipStack = next.stacks;
  publish(patch);
}

void CardRoundEngine::selectChip(int position, int value) {
  (void)position;
  if (state().noMoreBet) return;
  publish({.selectedValue = value});
}

void CardRoundEngine::addBet(const QString& spot) {
  if (state().noMoreBet) return;
  const int chip = state().selectedValue;
  const double w = wallet();
  SpotMap trial = state().activeBets;
  trial[spot] += chip;
  for (const QString& card : CardTable::membersOf(spot)) trial[card] += chip;
  const int total = cardTotal(trial);
  if (total > w) {
    engineLog(QStringLiteral("🛑 Insufficient Balance! Wallet: %1, Attempted Total Bet: %2")
                  .arg(w)
                  .arg(total));
    return;
  }
  engineLog(fill(rules_.betAddedLog, {spot, QString::number(chip)}));
  CardBoard b = board();
  b.add(rules_.chips, spot, chip);
  setBoard(b, {.isBetTriggered = false});
}

void CardRoundEngine::removeBet(const QString& spot) {
  if (state().noMoreBet) return;
  CardBoard b = board();
  b.remove(rules_.chips, spot, state().selectedValue);
  const SpotMap& carried = state().inFlightBets;
  for (auto it = carried.cbegin(); it != carried.cend(); ++it) {
    if (b.bets.value(it.key()) < it.value()) {
      heldByFlight("Remove");
      return;
    }
  }
  engineLog(fill(rules_.betRemovedLog, {spot, QString::number(state().selectedValue)}));
  setBoard(b, {.isBetTriggered = false});
}

void CardRoundEngine::doubleUpBets() {
  if (state().noMoreBet || state().activeBets.isEmpty() || heldByFlight("Double up")) return;
  const double w = wallet();
  const int doubled = 2 * state().totalBet();
  if (doubled > w) {
    engineLog(QStringLiteral(
                  "🛑 Insufficient Balance for Double Up! Wallet: %1, Attempted Total Bet: %2")
                  .arg(w)
                  .arg(doubled));
    return;
  }
  CardBoard b = board();
  b.doubleUp(rules_.chips);
  setBoard(b, {.isBetTriggered = false});
}

void CardRoundEngine::repeatBets() {
  if (state().noMoreBet || state().previousBets.isEmpty() || !state().canRepeatBet) return;
  if (heldByFlight("Repeat")) return;
  const double w = wallet();
  const int total = state().previousTotalBet();
  if (total > w) {
    engineLog(
        QStringLiteral("🛑 Insufficient Balance for Repeat! Wallet: %1, Attempted Total Bet: %2")
            .arg(w)
            .arg(total));
    return;
  }
  setBoard({state().previousBets, state().previousLastChip, state().previousChipStack},
           {.isBetTriggered = false, .canRepeatBet = false});
}

void CardRoundEngine::clearBets() {
  if (state().noMoreBet || state().activeBets.isEmpty()) return;
  if (!inFlight()) return setBoard({}, {.isBetTriggered = false});
  // Only what the request in flight does not carry leaves.
  CardBoard b = board();
  b.keepSent(rules_.chips, state().inFlightBets);
  heldByFlight("Clear");
  if (b != board()) setBoard(b, {.isBetTriggered = true});
}

bool CardRoundEngine::heldByFlight(const char* what, const char* notice) {
  if (!inFlight()) return false;
  engineLog(QStringLiteral("🛑 %1 refused: a bet is in flight").arg(QLatin1String(what)));
  links_.bets.notice(QString::fromLatin1(notice));
  return true;
}

void CardRoundEngine::clearLocalBets() { setBoard({}, {.isBetTriggered = false}); }

void CardRoundEngine::placeBetsManual() {
  if (state().noMoreBet || state().activeBets.isEmpty() ||
      heldByFlight("Bet", CardBetNotifier::kBusyNotice))
    return;
  publish({.previousBets = state().activeBets,
           .previousLastChip = state().cardLastChip,
           .previousChipStack = state().cardChipStack});
  _triggerBettingApi(true);
}

void CardRoundEngine::_triggerBettingApi(bool isPrinter) {
  const SpotMap snapshot = state().activeBets;
  engineLog(fill(rules_.triggerLog, {boardText(snapshot), isPrinter ? QStringLiteral("true")
                                                                    : QStringLiteral("false")}));
  CardBetRequest request;
  request.bets = cardLines(snapshot);
  if (request.bets.isEmpty()) {
    engineLog(rules_.noLinesLog);
    return;
  }
  CardBetNotifier& bets = links_.bets;
  // Nothing is marked as sent unless it is sent: the board and the balance stay, and the
  // retailer is told.
  if (bets.isBetBusy()) {
    engineLog(rules_.busyLog);
    bets.notice(QString::fromLatin1(CardBetNotifier::kBusyNotice));
    return;
  }
  const std::optional<QString> userId = resolveUserId();
  if (!userId) {
    engineLog(rules_.noUserLog);
    bets.notice(QString::fromLatin1(CardBetNotifier::kNoUserNotice));
    return;
  }
  const int total = cardTotal(snapshot);
  // From here to its outcome the stake is off the shown balance (the bet holder holds it there)
  // and its lines are carried.
  publish({.isBetTriggered = true, .inFlightBets = snapshot});
  const QString time = clock_.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  request.userId = *userId;
  request.ticketTime = time;
  request.drawtime = time;
  request.isPrinter = isPrinter;
  logRequest(rules_, request);
  inFlightAmount_ = total;
  QPointer<CardRoundEngine> self(this);
  bets.betApi(
      request.toBody(),
      [self, isPrinter](CardBetNotifier::Outcome outcome) {
        if (self) self->submissionEnded(static_cast<int>(outcome), isPrinter);
      },
      state().currentPeriod);
}

void CardRoundEngine::submissionEnded(int outcome, bool isPrinter) {
  const SpotMap carried = state().inFlightBets;
  inFlightAmount_.reset();
  if (static_cast<CardBetNotifier::Outcome>(outcome) == CardBetNotifier::Outcome::Accepted) {
    // A ticket-mode bet leaves the board by the mode it was sent in, whatever the AC switch
    // says now: its lines are never sent again.
    if (isPrinter) {
      CardBoard b = board();
      b.removeSent(rules_.chips, carried);
      setBoard(b, {.isBetTriggered = false, .inFlightBets = SpotMap{}});
    } else {
      publish({.inFlightBets = SpotMap{}});
    }
    return;
  }
  linesNotPlaced(carried);
}

void CardRoundEngine::linesNotPlaced(const SpotMap& carried) {
  if (!state().noMoreBet) {
    // Before the lock they count as unsent again: BET or the lock sends them.
    publish({.isBetTriggered = false, .inFlightBets = SpotMap{}});
    return;
  }
  // Locked: nothing can send them this round. They leave the board, so that a bet that never
  // happened does not look placed (and lost); the lock's copy keeps them for REPEAT.
  CardBoard b = board();
  b.removeSent(rules_.chips, carried);
  setBoard(b, {.isBetTriggered = false, .inFlightBets = SpotMap{}});
  links_.bets.notice(QString::fromLatin1(CardBetNotifier::kNotPlacedNotice));
}

void readEngineHolders(ProviderRef& ref) {
  ref.read(globalSettingsProvider);
  ref.read(profileProvider);
  ref.read(userSessionProvider);
  ref.read(ttsServiceProvider);
  ref.read(clockProvider);
}

void disconnectOnDispose(ProviderRef& ref, CardRoundEngine& engine) {
  ref.onDispose([raw = &engine] { raw->disConnectToServer(); });
}

}  // namespace tamvi::cards
