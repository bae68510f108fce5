#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"

#include "core/routing/current_route.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/services/speech/tts_service.h"
#include "core/utils/json_text.h"
#include "features/card_games/card_json_read.h"
#include "features/profile/profile_notifier.h"
#include "features/zodir_idiz_12/data/models/ruror_12_bet_model.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>
#include <numeric>

namespace tamvi::ruror12 {
namespace {

bool offGameRoute() { return currentRouteIs({"/login", "/dashboard"}); }

void log(const QString& line) { qDebug().noquote() << line; }

int sum(const QList<int>& list) { return std::accumulate(list.begin(), list.end(), 0); }

QString boardText(const SpotMap& board) {
  QStringList parts;
  for (auto it = board.cbegin(); it != board.cend(); ++it) {
    parts << it.key() + QStringLiteral(": ") + QString::number(it.value());
  }
  return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Pushes `chip` on one spot's stack.
void push(SpotMap& bets, SpotMap& last, StackMap& stacks, const QString& spot, int chip) {
  QList<int>& stack = stacks[spot];
  stack.append(chip);
  bets[spot] = sum(stack);
  last[spot] = chip;
}

// Takes the top chip off one spot's stack.
void pop(SpotMap& bets, SpotMap& last, StackMap& stacks, const QString& spot) {
  auto it = stacks.find(spot);
  if (it != stacks.end() && !it->isEmpty()) it->removeLast();
  if (it == stacks.end() || it->isEmpty()) {
    stacks.remove(spot);
    bets.remove(spot);
    last.remove(spot);
    return;
  }
  bets[spot] = sum(*it);
  last[spot] = it->last();
}

std::optional<int> wholeOf(const QJsonValue& value) {
  if (!cards::CardJsonRead::isWhole(value) || std::abs(value.toDouble()) > 1e9) {
    return std::nullopt;
  }
  return static_cast<int>(value.toDouble());
}

}  // namespace

Ruror12Notifier::Ruror12Notifier(ProviderContainer& container)
    : container_(container),
      clock_(container.read(clockProvider)),
      audio_(container.read(ruror12AudioServiceProvider)) {}

Ruror12Notifier::~Ruror12Notifier() = default;

// ---------------------------------------------------------------- tables

WheelIndices Ruror12Notifier::getWheelIndices(int gameId) {
  QString card = Ruror12Cards::cardOf(gameId);
  if (card.isEmpty()) card = QStringLiteral("JH");
  WheelIndices out;
  const QChar rank = card.at(0);
  const QChar suit = card.at(1);
  out.rank = rank == QLatin1Char('K') ? 2 : rank == QLatin1Char('J') ? 1 : 0;
  out.suit = suit == QLatin1Char('C')   ? 3
             : suit == QLatin1Char('D') ? 2
             : suit == QLatin1Char('S') ? 1
                                        : 0;
  out.wheelIndex = std::max(0, Ruror12Cards::wheelIndexOf(gameId));
  return out;
}

WheelIndices Ruror12Notifier::getIndicesFromWheelIndex(int sector) {
  const int id = Ruror12Cards::gameIdOnSector(sector);
  return getWheelIndices(id == 0 ? 1 : id);
}

std::optional<int> Ruror12Notifier::multiplierIndexOf(qint64 jackpot) {
  if (jackpot < 2) return std::nullopt;
  return static_cast<int>(std::min<qint64>(jackpot - 2, 8));
}

const QStringList& Ruror12Notifier::rankList() {
  static const QStringList list{"assets/ruror_12/lucky_multipl/q.png",
                                "assets/ruror_12/lucky_multipl/j.png",
                                "assets/ruror_12/lucky_multipl/k.png"};
  return list;
}

const QStringList& Ruror12Notifier::suitList() {
  static const QStringList list{"assets/ruror_12/lucky_symbol/heart_icon.png",
                                "assets/ruror_12/lucky_symbol/spade_icon.png",
                                "assets/ruror_12/lucky_symbol/diamond_icon.png",
                                "assets/ruror_12/lucky_symbol/club_icon.png"};
  return list;
}

const QStringList& Ruror12Notifier::multiplierList() {
  static const QStringList list = [] {
    QStringList out;
    for (int x = 2; x <= 10; ++x)
      out << QStringLiteral("assets/ruror_12/lucky_multipl/%1x.png").arg(x);
    return out;
  }();
  return list;
}

// ---------------------------------------------------------------- links

double Ruror12Notifier::wallet() const {
  const ProfileState& profile = container_.read(profileProvider).state();
  if (profile.profileData && profile.profileData->data) {
    const QJsonValue w = profile.profileData->data->wallet;
    if (!w.isUndefined() && !w.isNull()) {
      return ProfileNotifier::parseAmount(jsonText(w).value_or(QString()));
    }
  }
  return profile.balance;
}

std::optional<QString> Ruror12Notifier::resolveUserId() const {
  auto valid = [](const std::optional<QString>& id) {
    return id && !id->isEmpty() && *id != QLatin1String("0");
  };
  const UserSessionNotifier& session = container_.read(userSessionProvider);
  if (valid(session.sessionValue())) return session.sessionValue();
  const ProfileState& profile = container_.read(profileProvider).state();
  if (profile.profileData && profile.profileData->data) {
    const std::optional<QString> id = jsonText(profile.profileData->data->id);
    if (valid(id)) return id;
  }
  std::optional<QString> loaded;
  session.whenLoaded([&loaded](const UserSessionNotifier::Value& value) { loaded = value; });
  return valid(loaded) ? loaded : std::nullopt;
}

// ---------------------------------------------------------------- socket

void Ruror12Notifier::connectToServer() {
  if (offGameRoute()) {
    disConnectToServer();
    return;
  }
  if (socket_) return;
  // A new visit starts clean: a retailer who arrives after the round start can still bet, and
  // the result fetch, the wheel and the late check still run this round.
  publish({.winCard = QString(),
           .resultShowTime = false,
           .wheelRoundStarted = false,
           .isBetTriggered = false,
           .isResultFetched = false,
           .isRoundReset = false,
           .isLastChancePlayed = false,
           .isDoubleChecked = false});
  socket_ = container_.read(ruror12SocketFactoryProvider).create();
  socket_->on(QString::fromLatin1(kTickEvent), [this](const QJsonArray& args) {
    if (offGameRoute()) {
      disConnectToServer();
      return;
    }
    if (socket_) handleTick(args);
  });
  socket_->connect();
}

void Ruror12Notifier::dropSocket() {
  if (!socket_) return;
  std::unique_ptr<cards::CardGameSocket> socket = std::move(socket_);
  // The client may be inside one of its own listeners; it allows being destroyed there.
  socket->disconnect();
  socket->offAll();
  socket->disconnect();
}

void Ruror12Notifier::disConnectToServer() {
  audio_.stopAll();
  clearLocalBets();
  dropSocket();
}

void Ruror12Notifier::setTimer(int seconds, int status) {
  publish({.timerBetTime = seconds,
           .timerStatus = status,
           .noMoreBet = isBettingLocked(seconds, status)});
}

void Ruror12Notifier::setResultShowTime() { publish({.resultShowTime = true}); }

// ---------------------------------------------------------------- ticks

void Ruror12Notifier::handleTick(const QJsonArray& args) {
  const QJsonValue payload = args.isEmpty() ? QJsonValue() : args.at(0);
  QJsonObject tick;
  if (payload.isString()) {
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toString().toUtf8());
    if (!doc.isObject()) return;
    tick = doc.object();
  } else if (payload.isObject()) {
    tick = payload.toObject();
  } else {
    return;
  }
  QString period;
  const QJsonValue gamesNo = tick.value("games_no");
  if (!gamesNo.isUndefined() && !gamesNo.isNull()) {
    bool ok = false;
    const qint64 n = jsonText(gamesNo).value_or(QString()).toLongLong(&ok);
    if (!ok || gamesNo.isBool() || gamesNo.isArray() || gamesNo.isObject()) return;
    period = QString::number(n + 1);
  }
  const QJsonValue tValue = tick.value("timerBetTime");
  const QJsonValue sValue = tick.value("timerStatus");
  log(QStringLiteral("Ruror12 Socket -> Time: %1, Status: %2, Period: %3")
          .arg(jsonText(tValue).value_or(QStringLiteral("null")),
               jsonText(sValue).value_or(QStringLiteral("null")), period));
  const std::optional<int> t = wholeOf(tValue);
  const std::optional<int> s = wholeOf(sValue);
  if (!t || !s) return;

  setTimer(*t, *s);
  if (!period.isEmpty() && period != state().currentPeriod) publish({.currentPeriod = period});
  if (*s == 1) bettingPhase(*t);
  if (*s == 2) drawPhase(*t);
}

void Ruror12Notifier::bettingPhase(int t) {
  audio_.stopWheelRunning();
  TtsService& tts = container_.read(ttsServiceProvider);

  if (t > 20 && !state().isRoundReset) {
    log(QStringLiteral("Initializing New Round (Time: %1)").arg(t));
    Ruror12State::Patch reset{.activeBets = SpotMap{},
                              .cardLastChip = SpotMap{},
                              .cardChipStack = StackMap{},
                              .winCard = QString(),
                              .resultShowTime = false,
                              .wheelRoundStarted = false,
                              .isBetTriggered = false,
                              .isResultFetched = false,
                              .isRoundReset = true,
                              .isLastChancePlayed = false,
                              .isDoubleChecked = false,
                              .canRepeatBet = true};
    if (!state().activeBets.isEmpty()) {
      reset.previousBets = state().activeBets;
      reset.previousLastChip = state().cardLastChip;
      reset.previousChipStack = state().cardChipStack;
    }
    setBoard({}, reset);
    Ruror12ResultNotifier& results = container_.read(ruror12ResultProvider);
    results.clearWinAmount();
    results.clearLatestResult();
    container_.read(profileProvider).profileApi();
    fetchGameResult();
    tts.speak(QStringLiteral("Place your bets"));
  }

  if (t <= 25 && !state().isLastChancePlayed) {
    publish({.isLastChancePlayed = true});
    tts.speak(QStringLiteral("Last Chance"));
  }

  if (t <= 10 && !state().isBetTriggered) {
    log(QStringLiteral("Triggering Betting Lock (Time: %1)").arg(t));
    tts.speak(QStringLiteral("No more bets"));
    const bool held = !state().activeBets.isEmpty();
    publish({.previousBets = state().activeBets,
             .previousLastChip = state().cardLastChip,
             .previousChipStack = state().cardChipStack,
             .isBetTriggered = true});
    if (held) {
      if (!container_.read(globalSettingsProvider).state().autoClaim) {
        _triggerBettingApi(false);
      } else {
        // Dropped, but the lock stays done for this round.
        setBoard({}, {.isBetTriggered = true});
        tts.speak(QStringLiteral("Bets Cleared"));
      }
    }
  }

  if (t <= 2 && !state().isResultFetched) {
    log(QStringLiteral("Industry-Level: Pre-fetching Result at Status 1 (Time: %1)").arg(t));
    publish({.isResultFetched = true});
    fetchGameResult();
  }
}

void Ruror12Notifier::drawPhase(int t) {
  Ruror12ResultNotifier& results = container_.read(ruror12ResultProvider);
  if (!state().isResultFetched) {
    log(QStringLiteral("Fetching Result for Status 2..."));
    publish({.isResultFetched = true});
    results.clearLatestResult();
    fetchGameResult();
  }
  const Ruror12ResultState r = results.state();
  const bool ready = r.latestRoundResult.has_value() && !r.isLoading;

  if (t >= 15 && t <= 20 && !state().wheelRoundStarted && ready) {
    log(QStringLiteral("Industry-Level: Starting Wheel Animation (Status 2, Time: %1)").arg(t));
    startWheel(*r.latestRoundResult);
  }
  if (!state().wheelRoundStarted && t > 2 && t < 15 && ready) {
    log(QStringLiteral(
            "Industry-Level: Starting Wheel Animation (Delayed Result Arrived, Time: %1)")
            .arg(t));
    startWheel(*r.latestRoundResult);
  }
  if (t <= 4 && state().wheelRoundStarted && !state().isDoubleChecked) {
    publish({.isDoubleChecked = true});
    log(QStringLiteral(
            "Industry-Level: Checking if delayed Result data arrived before wheel stop (Time: %1)")
            .arg(t));
    const Ruror12ResultState again = results.state();
    if (again.latestRoundResult) {
      const qint64 n = again.latestRoundResult->winNumber;
      const QString card = Ruror12Cards::cardOf(n);
      if (!card.isEmpty() && card != state().winCard) {
        log(QStringLiteral("Industry-Level: Delayed Result arrived! Correcting wheel target from "
                           "%1 to %2 (GameID: %3)")
                .arg(state().winCard, card)
                .arg(n));
        publish({.winCard = card});
        rotateWheel(static_cast<int>(n), multiplierIndexOf(again.latestRoundResult->jackpot));
      }
    }
  }
  if (t <= 4 && state().isRoundReset) publish({.isRoundReset = false});
}

void Ruror12Notifier::startWheel(const Ruror12ResultData& result) {
  const qint64 n = result.winNumber;
  QString card = Ruror12Cards::cardOf(n);
  if (card.isEmpty()) card = QStringLiteral("JH");
  publish({.winCard = card, .wheelRoundStarted = true});
  audio_.playWheelRunning();
  rotateWheel(static_cast<int>(std::clamp<qint64>(n, -1000000, 1000000)),
              multiplierIndexOf(result.jackpot));
}

void Ruror12Notifier::rotateWheel(int gameId, std::optional<int> multiplierIndex) {
  if (state().timerStatus != 2 || state().timerBetTime > 20) {
    log(QStringLiteral("🛑 BLOCKED illegal wheel rotation attempt at Status: %1, Time: %2")
            .arg(state().timerStatus)
            .arg(state().timerBetTime));
    return;
  }
  const WheelIndices w = getWheelIndices(gameId);
  QString card = Ruror12Cards::cardOf(gameId);
  if (card.isEmpty()) card = QStringLiteral("JH");
  log(QStringLiteral("Rotating Ruror12 Wheel to GameID: %1 (%2) -> Rank: %3, Suit: %4, "
                     "WheelIndex: %5, Mult: %6")
          .arg(gameId)
          .arg(card)
          .arg(w.rank)
          .arg(w.suit)
          .arg(w.wheelIndex)
          .arg(multiplierIndex ? QString::number(*multiplierIndex) : QStringLiteral("null")));
  auto event = std::make_shared<Ruror12SpinEvent>(
      Ruror12SpinEvent{w.rank, w.suit, w.wheelIndex, multiplierIndex});
  publish({.spinEvent = event});
}

void Ruror12Notifier::fetchGameResult() {
  const std::optional<QString> userId = resolveUserId();
  if (!userId) return;
  container_.read(ruror12ResultProvider)
      .fetchResult(*userId, clock_.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
}

// ---------------------------------------------------------------- board

void Ruror12Notifier::setBoard(const Board& next, Ruror12State::Patch patch) {
  for (auto it = inFlight_.begin(); it != inFlight_.end(); ++it) {
    it.value() = std::min(it.value(), next.bets.value(it.key()));
  }
  patch.activeBets = next.bets;
  patch.cardLastChip = next.last;
  patch.cardChipStack = next.stacks;
  publish(patch);
}

void Ruror12Notifier::selectChip(int position, int value) {
  (void)position;
  if (state().noMoreBet) return;
  publish({.selectedValue = value});
}

void Ruror12Notifier::addBet(const QString& spot) {
  if (state().noMoreBet) return;
  const int chip = state().selectedValue;
  const double w = wallet();
  SpotMap trial = state().activeBets;
  trial[spot] += chip;
  const QStringList members = Ruror12Cards::membersOf(spot);
  for (const QString& card : members) trial[card] += chip;
  const int total = Ruror12State::cardTotal(trial);
  if (total > w) {
    log(QStringLiteral("🛑 Insufficient Balance! Wallet: %1, Attempted Total Bet: %2")
            .arg(w)
            .arg(total));
    return;
  }
  log(QStringLiteral("Ruror12 Bet Added -> Spot: %1, Amount: %2").arg(spot).arg(chip));
  Board b = board();
  push(b.bets, b.last, b.stacks, spot, chip);
  for (const QString& card : members) push(b.bets, b.last, b.stacks, card, chip);
  setBoard(b, {.isBetTriggered = false});
}

void Ruror12Notifier::removeBet(const QString& spot) {
  if (state().noMoreBet) return;
  log(QStringLiteral("Ruror12 Bet Removed (LIFO) -> Spot: %1").arg(spot));
  Board b = board();
  pop(b.bets, b.last, b.stacks, spot);
  for (const QString& card : Ruror12Cards::membersOf(spot)) pop(b.bets, b.last, b.stacks, card);
  setBoard(b, {.isBetTriggered = false});
}

void Ruror12Notifier::doubleUpBets() {
  if (state().noMoreBet || state().activeBets.isEmpty()) return;
  const double w = wallet();
  const int doubled = 2 * state().totalBet();
  if (doubled > w) {
    log(QStringLiteral(
            "🛑 Insufficient Balance for Double Up! Wallet: %1, Attempted Total Bet: %2")
            .arg(w)
            .arg(doubled));
    return;
  }
  Board b = board();
  for (auto it = b.bets.begin(); it != b.bets.end(); ++it) {
    it.value() *= 2;
    QList<int> stack = b.stacks.value(it.key());
    if (stack.isEmpty()) {
      stack = {it.value()};
    } else {
      for (int& chip : stack) chip *= 2;
    }
    b.stacks[it.key()] = stack;
    if (b.last.contains(it.key())) b.last[it.key()] *= 2;
  }
  setBoard(b, {.isBetTriggered = false});
}

void Ruror12Notifier::repeatBets() {
  if (state().noMoreBet || state().previousBets.isEmpty() || !state().canRepeatBet) return;
  const double w = wallet();
  const int total = state().previousTotalBet();
  if (total > w) {
    log(QStringLiteral("🛑 Insufficient Balance for Repeat! Wallet: %1, Attempted Total Bet: %2")
            .arg(w)
            .arg(total));
    return;
  }
  // The copy replaces the board whole: whatever a request in flight carries has left it.
  for (int& carried : inFlight_) carried = 0;
  setBoard({state().previousBets, state().previousLastChip, state().previousChipStack},
           {.isBetTriggered = false, .canRepeatBet = false});
}

void Ruror12Notifier::clearBets() {
  if (state().noMoreBet || state().activeBets.isEmpty()) return;
  setBoard({}, {.isBetTriggered = false});
}

void Ruror12Notifier::clearLocalBets() { setBoard({}, {.isBetTriggered = false}); }

void Ruror12Notifier::placeBetsManual() {
  if (state().noMoreBet || state().activeBets.isEmpty()) return;
  publish({.previousBets = state().activeBets,
           .previousLastChip = state().cardLastChip,
           .previousChipStack = state().cardChipStack});
  _triggerBettingApi(true);
}

void Ruror12Notifier::_triggerBettingApi(bool isPrinter) {
  const SpotMap snapshot = state().activeBets;
  log(QStringLiteral("Triggering Ruror12 API - Active Bets: %1 (isPrinter: %2)")
          .arg(boardText(snapshot), isPrinter ? QStringLiteral("true") : QStringLiteral("false")));
  Ruror12BetRequest request;
  for (int id = 1; id <= 12; ++id) {
    const int stake = snapshot.value(Ruror12Cards::cardOf(id));
    if (stake > 0) request.bets.append({id, stake});
  }
  if (request.bets.isEmpty()) {
    log(QStringLiteral("🛑 No valid card bets found in state.activeBets to submit."));
    return;
  }
  Ruror12BetNotifier& bets = container_.read(ruror12BetProvider);
  // Nothing is marked as sent unless it is sent: the board and the balance stay, and the
  // retailer is told.
  if (bets.isBetBusy()) {
    log(QStringLiteral("🛑 Previous Ruror12 bet still in progress; this one is not sent."));
    bets.notice(QString::fromLatin1(Ruror12BetNotifier::kBusyNotice));
    return;
  }
  const std::optional<QString> userId = resolveUserId();
  if (!userId) {
    log(QStringLiteral("🛑 Unable to resolve valid userId for Ruror12 Bet API!"));
    bets.notice(QString::fromLatin1(Ruror12BetNotifier::kNoUserNotice));
    return;
  }
  const int total = Ruror12State::cardTotal(snapshot);
  publish({.isBetTriggered = true});
  const QString time = clock_.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  request.userId = *userId;
  request.ticketTime = time;
  request.drawtime = time;
  request.isPrinter = isPrinter;
  log(QStringLiteral("Sending Ruror12 Bet Request -> User: %1, Request JSON: %2")
          .arg(*userId, request.toJsonText()));
  inFlight_ = snapshot;
  inFlightAmount_ = total;
  QPointer<Ruror12Notifier> self(this);
  bets.ruror12BetApi(request.toJson(), [self, total](Ruror12BetNotifier::Outcome outcome) {
    if (self) self->submissionEnded(static_cast<int>(outcome), total, self->inFlight_);
  });
}

void Ruror12Notifier::submissionEnded(int outcome, int amount, const SpotMap& sent) {
  const SpotMap carried = sent;
  inFlight_.clear();
  inFlightAmount_.reset();
  switch (static_cast<Ruror12BetNotifier::Outcome>(outcome)) {
    case Ruror12BetNotifier::Outcome::Accepted:
      // Exactly what the request carried, once.
      container_.read(profileProvider).deductBalance(amount);
      if (container_.read(globalSettingsProvider).state().autoClaim) removeSent(carried);
      break;
    case Ruror12BetNotifier::Outcome::Refused:
      // Not placed: while betting is open the board counts as unsent again.
      if (!state().noMoreBet && !state().activeBets.isEmpty()) publish({.isBetTriggered = false});
      break;
    case Ruror12BetNotifier::Outcome::Failed:
    case Ruror12BetNotifier::Outcome::NotSent:
      break;
  }
}

void Ruror12Notifier::removeSent(const SpotMap& sent) {
  Board b = board();
  for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
    int left = it.value();
    if (left <= 0 || !b.stacks.contains(it.key())) continue;
    QList<int>& stack = b.stacks[it.key()];
    // The request took the oldest chips; those placed while it was in flight stay.
    while (left > 0 && !stack.isEmpty()) {
      if (stack.first() <= left) {
        left -= stack.takeFirst();
      } else {
        stack.first() -= left;
        left = 0;
      }
    }
    if (stack.isEmpty()) {
      b.stacks.remove(it.key());
      b.bets.remove(it.key());
      b.last.remove(it.key());
    } else {
      b.bets[it.key()] = sum(stack);
      b.last[it.key()] = stack.last();
    }
  }
  setBoard(b, {.isBetTriggered = false});
}

std::unique_ptr<Ruror12Notifier> makeRuror12Notifier(ProviderRef& ref) {
  // Made first so that they outlive the engine, whose disposal still uses them.
  ref.read(ruror12AudioServiceProvider);
  ref.read(ruror12ResultProvider);
  ref.read(ruror12BetProvider);
  ref.read(ruror12SocketFactoryProvider);
  ref.read(globalSettingsProvider);
  ref.read(profileProvider);
  ref.read(userSessionProvider);
  ref.read(ttsServiceProvider);
  ref.read(clockProvider);
  auto notifier = std::make_unique<Ruror12Notifier>(ref.container());
  ref.onDispose([raw = notifier.get()] { raw->disConnectToServer(); });
  return notifier;
}

}  // namespace tamvi::ruror12
