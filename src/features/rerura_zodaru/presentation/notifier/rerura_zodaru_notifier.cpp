#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"

#include "core/routing/current_route.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/services/settings/show_marquee.h"
#include "core/utils/clock_provider.h"
#include "core/utils/json_text.h"
#include "features/rerura_zodaru/data/game_round_socket.h"
#include "features/rerura_zodaru/domain/random_source.h"
#include "features/rerura_zodaru/domain/rerura_zodaru_links.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_bet_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"
#include "generated/assets.gen.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <cmath>

namespace tamvi::rerura {
namespace {

Q_LOGGING_CATEGORY(lcRound, "tamvi.rerura.round")

// Off the game's screen the engine drops its socket: left connected after a quick hop through
// the lobby into a card game, it would go on playing its rounds and sounds there.
bool offGameRoute() { return currentRouteName() != QStringLiteral("/reruraZodaru"); }

// A whole number member of the tick, or none.
std::optional<qint64> tickWhole(const QJsonObject& tick, const char* key, double limit) {
  const QJsonValue value = tick.value(QLatin1String(key));
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  if (!std::isfinite(number) || std::floor(number) != number || std::fabs(number) > limit) {
    return std::nullopt;
  }
  return value.toInteger();
}

std::optional<int> tickInt(const QJsonObject& tick, const char* key) {
  const std::optional<qint64> n = tickWhole(tick, key, 1e9);
  return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

}  // namespace

ReruraZodaruNotifier::ReruraZodaruNotifier(ProviderContainer& container, Clock& clock)
    : container_(container), clock_(clock) {
  initializeWheelCallbacks();
}

ReruraZodaruNotifier::~ReruraZodaruNotifier() = default;

ReruraZodaruLinks& ReruraZodaruNotifier::links() const {
  return container_.read(reruraZodaruLinksProvider);
}
ReruraZodaruResultNotifier& ReruraZodaruNotifier::results() const {
  return container_.read(reruraZodaruResultProvider);
}
ReruraZodaruBetNotifier& ReruraZodaruNotifier::bets() const {
  return container_.read(reruraZodaruBetProvider);
}
bool ReruraZodaruNotifier::printingMode() const {
  return container_.read(globalSettingsProvider).state().autoClaim;
}
const RandomSource& ReruraZodaruNotifier::random() const {
  return container_.read(reruraZodaruRandomProvider);
}

// ---------------------------------------------------------------- socket

void ReruraZodaruNotifier::connectToServer() {
  if (offGameRoute()) {
    disConnectToServer();
    return;
  }
  if (socket_) return;
  clearResult();
  setSocketError(false);
  // A new visit: a retailer who comes back after the round start can still bet this round.
  publish({.isBetSent = false, .isRoundReset = false, .isApiHitAt15 = false});
  roundGamesNo_.reset();
  newestRound_.reset();
  catchUp_ = {};
  connectedOnce_ = false;
  // What an earlier session or run left unsettled is settled before this visit bets.
  bets().settleStored();
  socket_ = container_.read(reruraZodaruSocketFactoryProvider).create();
  socket_->on("connect", [this](const QJsonArray&) {
    setSocketError(false);
    newestRound_.reset();
    // Back after a drop (a server restart among others): the round may have moved on unseen, so
    // the next betting phase is taken as it comes, as on a new visit.
    if (connectedOnce_) publish({.isBetSent = false, .isRoundReset = false, .isApiHitAt15 = false});
    connectedOnce_ = true;
  });
  for (const char* event : {"disconnect", "connect_error", "connect_timeout"}) {
    socket_->on(event, [this](const QJsonArray&) {
      if (socket_) setSocketError(true);
    });
  }
  socket_->on(kTickEvent, [this](const QJsonArray& args) {
    if (offGameRoute()) {
      disConnectToServer();
      return;
    }
    if (!socket_) return;
    // After the frame being drawn, as the screens expect.
    clock_.singleShot(0, this, [this, args] { handleTick(args); });
  });
  socket_->connect();
}

void ReruraZodaruNotifier::disConnectToServer() {
  const ReruraZodaruLinks& l = links();
  ReruraZodaruLinks::call(l.stopAudio);
  ReruraZodaruLinks::call(l.stopSpinMusic);
  ReruraZodaruLinks::call(l.stopSpeech);
  clearBetsOnRoundStart();
  publish({.totalSentAmount = 0});
  sent_.clear();
  clearResult();
  socketErrorTimer_.reset();
  publish({.hasSocketError = false});
  if (socket_) {
    std::unique_ptr<GameRoundSocket> socket = std::move(socket_);
    socket->offAll();
    socket->disconnect();
  }
}

void ReruraZodaruNotifier::dispose() {
  if (socket_) {
    std::unique_ptr<GameRoundSocket> socket = std::move(socket_);
    socket->offAll();
    socket->disconnect();
  }
  socketErrorTimer_.reset();
  ReruraZodaruLinks::call(links().stopAudio);
  container_.read(showMarqueeProvider).set(true);
}

void ReruraZodaruNotifier::setSocketError(bool flag) {
  socketErrorTimer_.reset();
  if (!flag) {
    publish({.hasSocketError = false});
    return;
  }
  // Without a socket the retailer has left the game: nothing to watch.
  if (!socket_) return;
  socketErrorTimer_ = clock_.createTimer([this] {
    if (!socket_ || socket_->isConnected()) return;
    publish({.hasSocketError = true});
    const ReruraZodaruLinks& l = links();
    ReruraZodaruLinks::call(l.stopAudio);
    ReruraZodaruLinks::call(l.stopSpinMusic);
    clearBetsOnRoundStart();
  });
  socketErrorTimer_->start(kSocketLossMs);
}

// ---------------------------------------------------------------- ticks

void ReruraZodaruNotifier::handleTick(const QJsonArray& args) {
  if (!socket_) return;
  QJsonObject tick;
  const QJsonValue payload = args.isEmpty() ? QJsonValue() : args.at(0);
  if (payload.isString()) {
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toString().toUtf8());
    if (!doc.isObject()) return;
    tick = doc.object();
  } else if (payload.isObject()) {
    tick = payload.toObject();
  } else {
    return;
  }
  const std::optional<int> tValue = tickInt(tick, "timerBetTime");
  const std::optional<int> sValue = tickInt(tick, "timerStatus");
  if (!tValue || !sValue) return;
  const int t = *tValue;
  const int s = *sValue;
  // Round numbers may be long (a date and a counter); doubles stay exact up to 2^53.
  const std::optional<qint64> gamesNo = tickWhole(tick, "games_no", 9007199254740992.0);
  // A late tick of an earlier round would move the clock back and open that round again,
  // clearing the board of the one under way.
  if (gamesNo && newestRound_.isOlder(*gamesNo)) {
    qCDebug(lcRound).noquote() << QStringLiteral("Tick of round %1 during round %2: ignored")
                                      .arg(*gamesNo)
                                      .arg(*newestRound_.newest());
    return;
  }

  setData(t, s);

  ReruraZodaruResultNotifier& result = results();
  if (!result.state().latestResult && !state().isApiHitAt15) {
    publish({.isApiHitAt15 = true});
    result.reruraZodaruResultApi("", 6, 0, s, {.force = true});
  }

  // A betting phase is a new round whether or not its draw was seen: after a restart the server
  // may go straight from one betting phase to the next.
  if (s == 1) {
    const bool anotherRound = gamesNo && roundGamesNo_ && *gamesNo != *roundGamesNo_;
    const bool opening = t >= 99 && (!state().isRoundReset || state().isBetSent);
    if (opening || anotherRound) startRound(t);
    if (gamesNo) roundGamesNo_ = gamesNo;
  }

  followServerRound(gamesNo);

  if (s == 1 && t >= 2 && t <= 10 && !state().isBetSent) {
    clock_.singleShot(kLockDelayMs, this, [this] { lockStep(); });
  }

  if (s == 2) {
    if (state().isRoundReset) publish({.isRoundReset = false});
    handleWheelTimer(t);
  }
}

void ReruraZodaruNotifier::startRound(int t) {
  ReruraZodaruResultNotifier& result = results();
  const QList<TcBetModel> unsent = unsentLines(state().addReruraZodaruBets);
  const ReruraZodaruLinks& l = links();
  ReruraZodaruLinks::call(l.playTapSound, assets::sound::clickSound.pathString());
  setMessage(QStringLiteral("PLACE YOUR CHIPS"));
  result.setLatestResult();
  result.reruraZodaruResultApi("", 6, 0, 1, {.force = true});
  ReruraZodaruStatePatch reset;
  reset.isRoundReset = true;
  reset.isBetSent = false;
  reset.wheelRoundStarted = false;
  reset.isApiHitAt15 = false;
  reset.resultShowTime = false;
  reset.showGridWinHighlight = false;
  reset.ranDoubleTrackList = QList<int>{};
  reset.ranTripleTrackList = QList<TripleTrack>{};
  reset.selectRenDouble = -1;
  reset.selectRenTriple = -1;
  reset.displayPlayAmount = 0;
  reset.totalSentAmount = 0;
  publish(reset);
  if (!state().addReruraZodaruBets.isEmpty()) {
    publish({.lastReruraZodaruBets = state().addReruraZodaruBets, .canRepeatBet = true});
  }
  clearBetsOnRoundStart();
  checkAndClearWinAmount();
  publish({.showGridWinHighlight = false});
  l.refreshProfile();
  sent_.clear();
  // The tick that opens the round was judged by the last round's lock.
  publish({.noMoreBet = t <= 10});
  // Lines that never left (no lock was seen, or the lock's submission was refused or dropped)
  // must not pass for sent.
  if (!unsent.isEmpty()) {
    setMessage(QString::fromLatin1(kNotSentBanner));
    ReruraZodaruLinks::call(l.speak, QStringLiteral("Bets not sent"));
  }
}

// The screen shows the round the server plays. A result older than the last round the ticks name
// means a draw was missed: no tick came in the wheels' window (a draw phase under 17 s, a socket
// back too late) or its result did not load. Only the wheel start asks for the latest result, so
// without this the screen would keep the old round until the game is opened again. The wallet
// read of the round start already holds a missed win, so nothing is credited here.
void ReruraZodaruNotifier::followServerRound(std::optional<qint64> gamesNo) {
  if (!gamesNo || state().wheelRoundStarted) return;
  ReruraZodaruResultNotifier& result = results();
  if (const std::optional<ResultReruraZodaru>& shown = result.state().latestResult) {
    // 0: no round number that reads.
    const qint64 shownNo = jsonIntOrZero(shown->gamesNo);
    if (shownNo != 0 && shownNo >= *gamesNo) return;
  }
  if (result.isFetchingLatest()) return;
  if (catchUp_.gamesNo != gamesNo) catchUp_ = {gamesNo, 0, 0};
  const qint64 now = clock_.elapsedMs();
  if (catchUp_.tries >= kCatchUpTries || now < catchUp_.nextAtMs) return;
  ++catchUp_.tries;
  catchUp_.nextAtMs = now + kCatchUpRetryMs;
  result.reruraZodaruResultApi("", 6, 0, 2, {.force = true, .shouldInitialLoading = true});
}

void ReruraZodaruNotifier::setData(int timerBetTime, int timerStatus) {
  bool locked = false;
  if (timerStatus == 2) {
    locked = true;
  } else if (timerStatus == 1) {
    locked = timerBetTime <= 10 ? true : state().isBetSent;
  }
  ReruraZodaruStatePatch patch;
  patch.timerBetTime = timerBetTime;
  patch.timerStatus = timerStatus;
  patch.noMoreBet = locked;
  if (locked) {
    patch.hoverSingleGameId = QString();
    patch.hoverGameId = QString();
    patch.hoverTripleGameId = QString();
    patch.hoverRowIndex = -1;
    patch.hoverColumnIndex = -1;
    patch.hoverTripleRowIndex = -1;
    patch.hoverTripleColumnIndex = -1;
  }
  publish(patch);
}

void ReruraZodaruNotifier::lockStep() {
  if (!socket_ || state().isBetSent) return;
  publish({.noMoreBet = true, .isBetSent = true});
  const ReruraZodaruLinks& l = links();
  ReruraZodaruLinks::call(l.playTapSound, assets::sound::clickSound.pathString());
  ReruraZodaruLinks::call(l.playTapSound, assets::sound::noMoreBetPlease.pathString());
  const QList<TcBetModel> lines = state().addReruraZodaruBets;
  if (lines.isEmpty()) return;
  if (!printingMode()) {
    publish({.lastReruraZodaruBets = lines, .canRepeatBet = true});
    // What a bet of this round already carries (a BET still in flight, or accepted before the AC
    // switch) must not leave twice.
    const QList<TcBetModel> unsent = unsentLines(lines);
    if (unsent.isEmpty()) return;
    clock_.singleShot(kAutoSubmitDelayMs, this,
                      [this, unsent] { bets().reruraZodaruBetApi(unsent, false); });
    return;
  }
  // Lines the server has or may have taken are not the retailer's to lose: they stay until the
  // answer.
  QList<TcBetModel> kept;
  int s = 0, d = 0, t = 0;
  for (const TcBetModel& line : lines) {
    const int carried = sentPart(line.wheelNo, line.gameId);
    if (carried <= 0) continue;
    kept.append(line.copyWith(std::min(carried, line.selectedValue)));
    (line.wheelNo == 1 ? s : line.wheelNo == 2 ? d : t) += kept.last().selectedValue;
  }
  if (kept == lines) return;
  updateBets(kept, {.s = s,
                    .d = d,
                    .t = t,
                    .selD = -1,
                    .selT = -1,
                    .trackD = QList<int>{},
                    .trackT = QList<TripleTrack>{},
                    .release = true});
  setMessage(QStringLiteral("BETS CLEARED"));
}

// ---------------------------------------------------------------- draw

void ReruraZodaruNotifier::handleWheelTimer(int t) {
  if (t >= 17 && t <= 20 && !state().wheelRoundStarted) {
    clock_.singleShot(0, this, [this] { wheelStart(); });
  }
  ReruraZodaruResultNotifier& result = results();
  if (state().wheelRoundStarted && t >= 12 && t <= 14 && !state().addReruraZodaruBets.isEmpty() &&
      !state().isApiHitAt15 && result.state().nextWinAmount == 0 && !result.state().loading) {
    result.reruraZodaruResultApi("", 6, 0, 2, {.force = true, .isManualRefresh = true});
    publish({.isApiHitAt15 = true});
  }
  if (!state().wheelRoundStarted || !result.state().latestResult) return;
  const ResultReruraZodaru latest = *result.state().latestResult;
  auto digit = [](const std::optional<int>& d) {
    return d ? QString::number(*d) : QStringLiteral("0");
  };

  if (t <= 16 && !state().w1Stopped) {
    publish({.w1Stopped = true});
    setWin1stNumber(digit(latest.wheel1Result));
    showResult1Now();
    firstStop(latest.wheel1Index.value_or(0));
  }
  if (t <= 15 && !state().w2Stopped && state().w1Stopped) {
    publish({.w2Stopped = true});
    setWin2ndNumber(digit(latest.wheel2Result));
    showResult1Now();
    secondStop(latest.wheel2Index.value_or(0));
  }
  if (t <= 14 && !state().w3Stopped && state().w2Stopped) {
    publish({.w3Stopped = true});
    setWin3rdNumber(digit(latest.wheel3Result));
    setGridWins(latest.wheel1winResult, latest.wheel2winResult, latest.wheel3winResult);
    thirdStop(latest.wheel3Index.value_or(0));
    clock_.singleShot(4000, this, [this] { resultShow(); });
  }
  if (t <= 2) {
    publish({.wheelRoundStarted = false});
    ReruraZodaruLinks::call(links().stopSpinMusic);
  }
}

void ReruraZodaruNotifier::wheelStart() {
  ReruraZodaruResultNotifier& result = results();
  result.clearWinAmount();
  publish({.wheelRoundStarted = true, .isApiHitAt15 = false});
  result.resetForNewRound();
  clearResult();
  result.reruraZodaruResultApi("", 6, 0, 2);
  ReruraZodaruLinks::call(links().playSpinMusic, assets::sound::reruraZodaruWheelSound.pathString(),
                          true);
  publish({.showSliderTime = true});
  firstStart();
  secondStart();
  thirdStart();
}

// 4 s after the third stop; the later effects are timed from the same moment.
void ReruraZodaruNotifier::resultShow() {
  if (!socket_) return;
  publish({.showSliderTime = false});
  const ReruraZodaruResultState& result = results().state();
  const int a = result.nextWinAmount > 0 ? result.nextWinAmount : result.winAmount;
  const bool big = a >= 1000;
  publish({.resultShowTime = true, .showSplashCoinGif = false, .showGridWinHighlight = false});
  clock_.singleShot(1000, this, [this] {
    if (socket_) publish({.showGridWinHighlight = true});
  });
  if (a > 0) {
    clock_.singleShot(1100, this, [this] {
      const ReruraZodaruLinks& l = links();
      ReruraZodaruLinks::call(l.stopSpinMusic);
      ReruraZodaruLinks::call(l.playSpinMusic, assets::sound::winSound.pathString(), false);
    });
  }
  if (!big) return;
  clock_.singleShot(2300, this, [this] {
    if (!socket_) return;
    publish({.showSplashCoinGif = true, .gifNonce = state().gifNonce + 1});
    ReruraZodaruLinks::call(links().playCelebrationSound);
  });
  clock_.singleShot(7300, this, [this] {
    if (!socket_) return;
    publish({.showSplashCoinGif = false});
    ReruraZodaruLinks::call(links().stopCelebrationSound);
  });
}

// ---------------------------------------------------------------- wheels and result fields

void ReruraZodaruNotifier::initializeWheelCallbacks() {
  onFirstWheelStart = [] {};
  onSecondWheelStart = [] {};
  onThirdWheelStart = [] {};
  onFirstWheelStop = [](int) {};
  onSecondWheelStop = [](int) {};
  onThirdWheelStop = [](int) {};
}

void ReruraZodaruNotifier::firstStart() {
  if (onFirstWheelStart) onFirstWheelStart();
}
void ReruraZodaruNotifier::secondStart() {
  if (onSecondWheelStart) onSecondWheelStart();
}
void ReruraZodaruNotifier::thirdStart() {
  if (onThirdWheelStart) onThirdWheelStart();
}
void ReruraZodaruNotifier::firstStop(int index) {
  if (onFirstWheelStop) onFirstWheelStop(index);
  publish({.firstStopNo = index});
}
void ReruraZodaruNotifier::secondStop(int index) {
  if (onSecondWheelStop) onSecondWheelStop(index);
  publish({.secondStopNo = index});
}
void ReruraZodaruNotifier::thirdStop(int index) {
  if (onThirdWheelStop) onThirdWheelStop(index);
  publish({.thirdStopNo = index});
}

void ReruraZodaruNotifier::clearResult() {
  ReruraZodaruStatePatch patch;
  patch.resultShowTime = false;
  patch.showGridWinHighlight = false;
  patch.win1stNumber = QString();
  patch.win2ndNumber = QString();
  patch.win3rdNumber = QString();
  patch.gridWinSingle = QString();
  patch.gridWinDouble = QString();
  patch.gridWinTriple = QString();
  patch.w1Stopped = false;
  patch.w2Stopped = false;
  patch.w3Stopped = false;
  publish(patch);
}

void ReruraZodaruNotifier::resetWheel() {
  clearResult();
  publish({.wheelRoundStarted = false});
}

void ReruraZodaruNotifier::setWheelPositions(int first, int second, int third) {
  publish({.firstStopNo = first, .secondStopNo = second, .thirdStopNo = third});
}
void ReruraZodaruNotifier::setWin1stNumber(const QString& text) { publish({.win1stNumber = text}); }
void ReruraZodaruNotifier::setWin2ndNumber(const QString& text) { publish({.win2ndNumber = text}); }
void ReruraZodaruNotifier::setWin3rdNumber(const QString& text) { publish({.win3rdNumber = text}); }
void ReruraZodaruNotifier::setGridWins(const QString& single, const QString& dbl,
                                       const QString& triple) {
  publish({.gridWinSingle = single, .gridWinDouble = dbl, .gridWinTriple = triple});
}
void ReruraZodaruNotifier::showResult1Now() { setState(state().copyWith()); }
void ReruraZodaruNotifier::setSliderTime(bool flag) { publish({.showSliderTime = flag}); }

void ReruraZodaruNotifier::setMessage(const QString& text) {
  publish({.showMessage = text});
  clock_.singleShot(kBannerMs, this, [this] { publish({.showMessage = QString()}); });
}

void ReruraZodaruNotifier::setType() { publish({.type = QString::fromLatin1(kTypePro)}); }

std::unique_ptr<ReruraZodaruNotifier> makeReruraZodaruNotifier(ProviderRef& ref) {
  // Made first so that they outlive the engine, whose disposal still uses them.
  ref.read(reruraZodaruLinksProvider);
  ref.read(showMarqueeProvider);
  ref.read(globalSettingsProvider);
  ref.read(reruraZodaruSocketFactoryProvider);
  ref.read(reruraZodaruRandomProvider);
  auto notifier = std::make_unique<ReruraZodaruNotifier>(ref.container(), ref.read(clockProvider));
  ref.onDispose([raw = notifier.get()] { raw->dispose(); });
  return notifier;
}

}  // namespace tamvi::rerura
