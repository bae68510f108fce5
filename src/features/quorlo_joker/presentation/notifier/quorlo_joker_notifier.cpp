#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"

#include "core/routing/current_route.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/services/speech/tts_service.h"
#include "core/utils/json_text.h"
#include "features/card_games/card_json_read.h"
#include "features/profile/profile_notifier.h"
#include "features/quorlo_joker/data/models/quorlo_joker_bet_model.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>

namespace tamvi::quorlo {
namespace {

bool offGameRoute() { return currentRouteIs({"/login", "/dashboard"}); }

void log(const QString& line) { qDebug().noquote() << line; }

QString boardText(const SpotMap& board) {
  QStringList parts;
  for (auto it = board.cbegin(); it != board.cend(); ++it) {
    parts << it.key() + QStringLiteral(": ") + QString::number(it.value());
  }
  return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Takes `chip` off one spot; a spot left with nothing goes.
void takeOff(SpotMap& bets, SpotMap& last, const QString& spot, int chip) {
  if (!bets.contains(spot)) return;
  const int left = bets.value(spot) - chip;
  if (left > 0) {
    bets[spot] = left;
    return;
  }
  bets.remove(spot);
  last.remove(spot);
}

std::optional<int> wholeOf(const QJsonValue& value) {
  if (!cards::CardJsonRead::isWhole(value) || std::abs(value.toDouble()) > 1e9) {
    return std::nullopt;
  }
  return static_cast<int>(value.toDouble());
}

}  // namespace

QuorloJokerNotifier::QuorloJokerNotifier(ProviderContainer& container)
    : container_(container),
      clock_(container.read(clockProvider)),
      audio_(container.read(quorloJokerAudioServiceProvider)) {}

QuorloJokerNotifier::~QuorloJokerNotifier() = default;

// ---------------------------------------------------------------- tables

WheelIndices QuorloJokerNotifier::getWheelIndices(int gameId) {
  QString card = QuorloJokerCards::cardOf(gameId);
  if (card.isEmpty()) card = QStringLiteral("JH");
  WheelIndices out;
  const QChar rank = card.at(0);
  const QChar suit = card.at(1);
  out.rank = rank == QLatin1Char('K') ? 2 : rank == QLatin1Char('J') ? 1 : 0;
  out.suit = suit == QLatin1Char('C')   ? 3
             : suit == QLatin1Char('D') ? 2
             : suit == QLatin1Char('S') ? 1
                                        : 0;
  return out;
}

int QuorloJokerNotifier::multiplierIndexOf(qint64 jackpot) {
  return static_cast<int>(std::clamp<qint64>(jackpot - 1, -1000000, 1000000));
}

const QStringList& QuorloJokerNotifier::rankList() {
  static const QStringList list{"assets/quorlo_joker/text_symbol/q.png",
                                "assets/quorlo_joker/text_symbol/j.png",
                                "assets/quorlo_joker/text_symbol/k.png"};
  return list;
}

const QStringList& QuorloJokerNotifier::suitList() {
  static const QStringList list{
      "assets/quorlo_joker/symbol/heart_icon.png", "assets/quorlo_joker/symbol/spade_icon.png",
      "assets/quorlo_joker/symbol/diamond_icon.png", "assets/quorlo_joker/symbol/club_icon.png"};
  return list;
}

const QStringList& QuorloJokerNotifier::multiplierList() {
  // The case of the X is part of the file names.
  static const QStringList list = [] {
    QStringList out{QStringLiteral("assets/quorlo_joker/text_symbol/n_text.png")};
    for (int x = 2; x <= 20; ++x) {
      const char* mark = (x == 3 || x >= 11) ? "x" : "X";
      out << QStringLiteral("assets/quorlo_joker/text_symbol/%1%2.png").arg(x).arg(mark);
    }
    return out;
  }();
  return list;
}

// ---------------------------------------------------------------- links

double QuorloJokerNotifier::wallet() const {
  const ProfileState& profile = container_.read(profileProvider).state();
  if (profile.profileData && profile.profileData->data) {
    const QJsonValue w = profile.profileData->data->wallet;
    if (!w.isUndefined() && !w.isNull()) {
      return ProfileNotifier::parseAmount(jsonText(w).value_or(QString()));
    }
  }
  return profile.balance;
}

std::optional<QString> QuorloJokerNotifier::resolveUserId() const {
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

void QuorloJokerNotifier::connectToServer() {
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
           .isLastChancePlayed = false});
  socket_ = container_.read(quorloJokerSocketFactoryProvider).create();
  socket_->on(QString::fromLatin1(kTickEvent), [this](const QJsonArray& args) {
    if (offGameRoute()) {
      disConnectToServer();
      return;
    }
    if (socket_) handleTick(args);
  });
  socket_->connect();
}

void QuorloJokerNotifier::dropSocket() {
  if (!socket_) return;
  std::unique_ptr<cards::CardGameSocket> socket = std::move(socket_);
  // The client may be inside one of its own listeners; it allows being destroyed there.
  socket->disconnect();
  socket->offAll();
  socket->disconnect();
}

void QuorloJokerNotifier::disConnectToServer() {
  audio_.stopAll();
  clearLocalBets();
  dropSocket();
}

void QuorloJokerNotifier::setTimer(int seconds, int status) {
  publish({.timerBetTime = seconds,
           .timerStatus = status,
           .noMoreBet = isBettingLocked(seconds, status)});
}

void QuorloJokerNotifier::setResultShowTime() { publish({.resultShowTime = true}); }

// ---------------------------------------------------------------- ticks

void QuorloJokerNotifier::handleTick(const QJsonArray& args) {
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
  log(QStringLiteral("Quorlo Joker Socket -> Time: %1, Status: %2, Period: %3")
          .arg(jsonText(tValue).value_or(QStringLiteral("null")),
               jsonText(sValue).value_or(QStringLiteral("null")), period));
  const std::optional<int> t = wholeOf(tValue);
  const std::optional<int> s = wholeOf(sValue);
  if (!t || !s) return;

  setTimer(*t, *s);
  if (!period.isEmpty() && period != state().currentPeriod) publish({.currentPeriod = period});
  if (*s == 1) bettingPhase(*t, *s);
  if (*s == 2) drawPhase(*t, *s);
}

void QuorloJokerNotifier::bettingPhase(int t, int s) {
  audio_.stopWheelRunning();
  TtsService& tts = container_.read(ttsServiceProvider);

  if (!state().isRoundReset) {
    log(QStringLiteral("Initializing New Round (Time: %1, Status: %2)").arg(t).arg(s));
    QuorloJokerState::Patch reset{.winCard = QString(),
                                  .resultShowTime = false,
                                  .wheelRoundStarted = false,
                                  .isBetTriggered = false,
                                  .isResultFetched = false,
                                  .isRoundReset = true,
                                  .isLastChancePlayed = false,
                                  .canRepeatBet = true};
    if (!state().activeBets.isEmpty()) {
      reset.previousBets = state().activeBets;
      reset.previousLastChip = state().cardLastChip;
    }
    setBoard({}, reset);
    audio_.playPlaceYourBets();
    container_.read(quorloJokerResultProvider).clearWinAmount();
    container_.read(profileProvider).profileApi();
    fetchGameResult();
  }

  if (t <= 25 && !state().isLastChancePlayed) {
    publish({.isLastChancePlayed = true});
    tts.speak(QStringLiteral("Last Chance"));
  }

  if (t <= 10 && !state().isBetTriggered) {
    log(QStringLiteral("Triggering Betting Lock & No More Bets Popup (Time: %1)").arg(t));
    const bool held = !state().activeBets.isEmpty();
    publish({.previousBets = state().activeBets,
             .previousLastChip = state().cardLastChip,
             .isBetTriggered = true});
    audio_.playNoMoreBet();
    if (held) {
      if (!container_.read(globalSettingsProvider).state().autoClaim) {
        _triggerBettingApi(false);
      } else {
        // Dropped, but the lock stays done for this round: the clip, the popup and the copy
        // for REPEAT come once.
        setBoard({}, {.isBetTriggered = true});
        tts.speak(QStringLiteral("Bets Cleared"));
      }
    }
    if (showNoMoreBets) showNoMoreBets();
  }

  if (t <= 2 && !state().isResultFetched) {
    log(QStringLiteral("Pre-fetching Result (Time: %1)").arg(t));
    publish({.isResultFetched = true});
    fetchGameResult();
  }
}

void QuorloJokerNotifier::drawPhase(int t, int s) {
  if (t <= 20 && !state().wheelRoundStarted) {
    const std::optional<QJResultData> latest =
        container_.read(quorloJokerResultProvider).state().latestRoundResult;
    if (!latest) {
      if (!state().isResultFetched) {
        log(QStringLiteral("Result not ready! Fetching once..."));
        publish({.isResultFetched = true});
        fetchGameResult();
      }
    } else {
      log(QStringLiteral("Starting Wheel Animation (Time: %1, Status: %2)").arg(t).arg(s));
      const int n = static_cast<int>(std::clamp<qint64>(latest->winNumber, -1000000, 1000000));
      publish({.winCard = QuorloJokerCards::cardOf(n), .wheelRoundStarted = true});
      rotateWheel(n, multiplierIndexOf(latest->jackpot));
    }
  }
  if (t <= 4 && state().isRoundReset) publish({.isRoundReset = false});
}

void QuorloJokerNotifier::rotateWheel(int gameId, int multiplierIndex) {
  const WheelIndices w = getWheelIndices(gameId);
  QString card = QuorloJokerCards::cardOf(gameId);
  if (card.isEmpty()) card = QStringLiteral("JH");
  log(QStringLiteral("Rotating to GameID: %1 (%2) -> Rank: %3, Suit: %4, Mult: %5")
          .arg(gameId)
          .arg(card)
          .arg(w.rank)
          .arg(w.suit)
          .arg(multiplierIndex));
  publish({.spinEvent = std::make_shared<QJSpinEvent>(
               QJSpinEvent{w.rank, w.suit, multiplierIndex, clock_.now()})});
}

void QuorloJokerNotifier::fetchGameResult() {
  const std::optional<QString> userId = resolveUserId();
  if (!userId) return;
  container_.read(quorloJokerResultProvider)
      .fetchResult(*userId, clock_.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
}

// ---------------------------------------------------------------- board

void QuorloJokerNotifier::setBoard(const Board& next, QuorloJokerState::Patch patch) {
  for (auto it = inFlight_.begin(); it != inFlight_.end(); ++it) {
    it.value() = std::min(it.value(), next.bets.value(it.key()));
  }
  patch.activeBets = next.bets;
  patch.cardLastChip = next.last;
  publish(patch);
}

void QuorloJokerNotifier::selectChip(int position, int value) {
  (void)position;
  if (state().noMoreBet) return;
  publish({.selectedValue = value});
}

void QuorloJokerNotifier::addBet(const QString& spot) {
  if (state().noMoreBet) return;
  const int chip = state().selectedValue;
  const double w = wallet();
  SpotMap trial = state().activeBets;
  trial[spot] += chip;
  const QStringList members = QuorloJokerCards::membersOf(spot);
  for (const QString& card : members) trial[card] += chip;
  const int total = QuorloJokerState::cardTotal(trial);
  if (total > w) {
    log(QStringLiteral("🛑 Insufficient Balance! Wallet: %1, Attempted Total Bet: %2")
            .arg(w)
            .arg(total));
    return;
  }
  log(QStringLiteral("Bet Added -> Spot: %1, Amount: %2").arg(spot).arg(chip));
  Board b = board();
  for (const QString& s : QStringList{spot} + members) {
    b.bets[s] += chip;
    b.last[s] = chip;
  }
  setBoard(b, {.isBetTriggered = false});
}

void QuorloJokerNotifier::removeBet(const QString& spot) {
  if (state().noMoreBet) return;
  // The chip selected now, not the one last placed.
  const int chip = state().selectedValue;
  log(QStringLiteral("Bet Removed -> Spot: %1, Amount: %2").arg(spot).arg(chip));
  Board b = board();
  takeOff(b.bets, b.last, spot, chip);
  for (const QString& card : QuorloJokerCards::membersOf(spot)) takeOff(b.bets, b.last, card, chip);
  setBoard(b, {.isBetTriggered = false});
}

void QuorloJokerNotifier::doubleUpBets() {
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
  for (int& stake : b.bets) stake *= 2;
  setBoard(b, {.isBetTriggered = false});
}

void QuorloJokerNotifier::repeatBets() {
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
  setBoard({state().previousBets, state().previousLastChip},
           {.isBetTriggered = false, .canRepeatBet = false});
}

void QuorloJokerNotifier::clearBets() {
  if (state().noMoreBet || state().activeBets.isEmpty()) return;
  setBoard({}, {.isBetTriggered = false});
}

void QuorloJokerNotifier::clearLocalBets() { setBoard({}, {.isBetTriggered = false}); }

void QuorloJokerNotifier::placeBetsManual() {
  if (state().noMoreBet || state().activeBets.isEmpty()) return;
  publish({.previousBets = state().activeBets, .previousLastChip = state().cardLastChip});
  _triggerBettingApi(true);
}

void QuorloJokerNotifier::_triggerBettingApi(bool isPrinter) {
  const SpotMap snapshot = state().activeBets;
  log(QStringLiteral("Triggering API - Raw Bets Map: %1 (isPrinter: %2)")
          .arg(boardText(snapshot), isPrinter ? QStringLiteral("true") : QStringLiteral("false")));
  QuorloJokerBetRequest request;
  for (int id = 1; id <= 12; ++id) {
    const int stake = snapshot.value(QuorloJokerCards::cardOf(id));
    if (stake > 0) request.bets.append({id, stake});
  }
  if (request.bets.isEmpty()) {
    log(QStringLiteral("🛑 No valid card bets found to trigger Quorlo Joker API!"));
    return;
  }
  QuorloJokerBetNotifier& bets = container_.read(quorloJokerBetProvider);
  // Nothing is marked as sent unless it is sent: the board and the balance stay, and the
  // retailer is told.
  if (bets.isBetBusy()) {
    log(QStringLiteral("🛑 Previous Quorlo Joker bet still in progress; this one is not sent."));
    bets.notice(QString::fromLatin1(QuorloJokerBetNotifier::kBusyNotice));
    return;
  }
  const std::optional<QString> userId = resolveUserId();
  if (!userId) {
    log(QStringLiteral("🛑 Unable to resolve valid userId for Quorlo Joker Bet API!"));
    bets.notice(QString::fromLatin1(QuorloJokerBetNotifier::kNoUserNotice));
    return;
  }
  const int total = QuorloJokerState::cardTotal(snapshot);
  publish({.isBetTriggered = true});
  const QString time = clock_.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  request.userId = *userId;
  request.ticketTime = time;
  request.drawtime = time;
  request.isPrinter = isPrinter;
  log(QStringLiteral("--- QUORLO JOKER BET API REQUEST ---"));
  log(QStringLiteral("User: %1, Time: %2").arg(*userId, time));
  for (const QuorloJokerBetEntry& entry : request.bets) {
    log(QStringLiteral("Entry -> ID: %1 (%2), Amount: %3")
            .arg(entry.gameId)
            .arg(QuorloJokerCards::cardOf(entry.gameId))
            .arg(entry.amount));
  }
  log(QStringLiteral("FULL JSON: ") + request.toJsonText());
  log(QString(39, QLatin1Char('-')));
  inFlight_ = snapshot;
  inFlightAmount_ = total;
  QPointer<QuorloJokerNotifier> self(this);
  bets.quorloJokerBetApi(request.toJson(), [self, total](QuorloJokerBetNotifier::Outcome outcome) {
    if (self) self->submissionEnded(static_cast<int>(outcome), total, self->inFlight_);
  });
}

void QuorloJokerNotifier::submissionEnded(int outcome, int amount, const SpotMap& sent) {
  const SpotMap carried = sent;
  inFlight_.clear();
  inFlightAmount_.reset();
  switch (static_cast<QuorloJokerBetNotifier::Outcome>(outcome)) {
    case QuorloJokerBetNotifier::Outcome::Accepted:
      // Exactly what the request carried, once.
      container_.read(profileProvider).deductBalance(amount);
      if (container_.read(globalSettingsProvider).state().autoClaim) removeSent(carried);
      break;
    case QuorloJokerBetNotifier::Outcome::Refused:
      // Not placed: while betting is open the board counts as unsent again.
      if (!state().noMoreBet && !state().activeBets.isEmpty()) publish({.isBetTriggered = false});
      break;
    case QuorloJokerBetNotifier::Outcome::Failed:
    case QuorloJokerBetNotifier::Outcome::NotSent:
      break;
  }
}

void QuorloJokerNotifier::removeSent(const SpotMap& sent) {
  // Chips placed while the request was in flight stay on the board.
  Board b = board();
  for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
    if (it.value() > 0) takeOff(b.bets, b.last, it.key(), it.value());
  }
  setBoard(b, {.isBetTriggered = false});
}

std::unique_ptr<QuorloJokerNotifier> makeQuorloJokerNotifier(ProviderRef& ref) {
  // Made first so that they outlive the engine, whose disposal still uses them.
  ref.read(quorloJokerAudioServiceProvider);
  ref.read(quorloJokerResultProvider);
  ref.read(quorloJokerBetProvider);
  ref.read(quorloJokerSocketFactoryProvider);
  ref.read(globalSettingsProvider);
  ref.read(profileProvider);
  ref.read(userSessionProvider);
  ref.read(ttsServiceProvider);
  ref.read(clockProvider);
  auto notifier = std::make_unique<QuorloJokerNotifier>(ref.container());
  ref.onDispose([raw = notifier.get()] { raw->disConnectToServer(); });
  return notifier;
}

}  // namespace tamvi::quorlo
