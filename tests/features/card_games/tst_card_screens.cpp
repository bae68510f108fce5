#include "support/card_screen_fixture.h"
#include "support/legibility.h"
#include "support/paint_bounds.h"
#include "support/paint_recorder.h"

#include "core/network/network_api_services.h"
#include "core/services/connectivity/connectivity_notifier.h"
#include "core/services/lifecycle/app_lifecycle.h"
#include "core/services/settings/show_marquee.h"
#include "core/utils/utils.h"
#include "core/widgets/clocked_animation.h"
#include "core/widgets/design_metrics.h"
#include "core/widgets/layer_cache.h"
#include "core/widgets/modal_overlay.h"
#include "features/card_games/presentation/card_betting_grid.h"
#include "features/card_games/presentation/card_center_displays.h"
#include "features/card_games/presentation/card_paint.h"
#include "features/card_games/presentation/screens/card_game_screen.h"
#include "features/card_games/presentation/screens/card_wheel_panel.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"
#include "features/quorlo_joker/presentation/screens/quorlo_joker_screen.h"
#include "features/quorlo_joker/presentation/services/quorlo_joker_popup_service.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_wheel_section.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"
#include "features/zodir_idiz_12/presentation/screens/ruror12_screen.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_test_wheel_section.h"
#include "generated/asset_gen_image.h"

#include <QDir>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

using namespace tamvi;
using tamvi::test::CardScreenFixture;

namespace {

const QString kRuror12 = QStringLiteral("/ruror12");
const QString kQuorlo = QStringLiteral("/quorloJoker");
// What a card screen may hold drawn and decoded with INFO open at 1600x900 (17.7 MB in Ruror12,
// 17.0 in QuorloJoker; 23.5 in Ruror12 while its loading screen's backdrop stayed decoded), with
// room for what a font or a sanitizer adds.
constexpr qint64 kInfoOpenBound = 20'000'000;

// One row a game, by its route.
void bothRoutes() {
  QTest::addColumn<QString>("route");
  QTest::newRow("ruror12") << kRuror12;
  QTest::newRow("quorloJoker") << kQuorlo;
}

// One game's screen opened over the lobby.
struct Visit {
  explicit Visit(const QString& route, int resultDelayMs = 0,
                 const QJsonObject& latest = CardScreenFixture::row(1, 1, 3))
      : route(route) {
    f.scriptResults(QJsonArray{latest}, resultDelayMs);
    f.navigator->show();
    f.navigator->pushNamed(route);
    QCoreApplication::processEvents();
    screen = qobject_cast<cards::CardGameScreen*>(f.navigator->topPage());
  }
  // Lets the sequence's requests answer and its waits pass.
  bool load() {
    f.clock.advance(0);
    const bool answered =
        QTest::qWaitFor([this] { return screen && !screen->loading()->requestInFlight(); }, 5000);
    if (!answered) return false;
    f.clock.advance(0);
    if (!QTest::qWaitFor([this] { return screen && !screen->loading()->requestInFlight(); },
                         5000)) {
      return false;
    }
    f.clock.advance(2000);
    return screen && screen->content() != nullptr;
  }
  // The same with the window at `canvas`.
  bool loadAt(QSize canvas) {
    f.navigator->resize(canvas);
    return load();
  }
  cards::CardWheelPanel* wheel() const { return screen ? screen->wheel() : nullptr; }
  bool wheelSpinning() const { return wheel() && wheel()->isSpinning(); }
  // A spin of the drawn card JH through the game's own engine.
  void spin() {
    if (route == kRuror12) {
      auto& engine = f.container.read(ruror12::ruror12Provider);
      engine.setTimer(18, 2);
      engine.rotateWheel(1, 2);
    } else {
      auto& engine = f.container.read(quorlo::quorloJokerProvider);
      engine.setTimer(18, 2);
      engine.rotateWheel(1, 3);
    }
  }
  // Betting open at `seconds` with a stake on every spot, one of them of three digits.
  void stakeEverywhere(int seconds) {
    auto stake = [seconds](auto& engine) {
      engine.setTimer(seconds, 1);
      engine.selectChip(0, 10);
      for (const char* spot :
           {"JH", "JS", "JD", "JC", "QH", "QS", "QD", "QC", "KH", "KS", "KD", "KC", "ROW_J",
            "ROW_Q", "ROW_K", "COL_H", "COL_S", "COL_D", "COL_C"}) {
        engine.addBet(QString::fromLatin1(spot));
      }
      engine.selectChip(0, 500);
      engine.addBet(QStringLiteral("KC"));
    };
    if (route == kRuror12) {
      stake(f.container.read(ruror12::ruror12Provider));
    } else {
      stake(f.container.read(quorlo::quorloJokerProvider));
    }
  }
  // One tick as the server sends it.
  void tick(int seconds, int status) {
    f.socket->fire(QStringLiteral("broviktc"),
                   QJsonArray{QString::fromUtf8(QJsonDocument(QJsonObject{{"timerBetTime", seconds},
                                                                          {"timerStatus", status},
                                                                          {"games_no", 1}})
                                                    .toJson(QJsonDocument::Compact))});
  }
  // Draw-phase ticks as the server sends them, until the engine has started the wheels.
  bool drawUntilSpinning() {
    for (int t = 19; t >= 15 && !wheelSpinning(); --t) {
      tick(t, 2);
      QTest::qWait(50);
      if (!QTest::qWaitFor([this] { return !resultsLoading(); }, 3000)) return false;
    }
    return wheelSpinning();
  }
  // The result request has reached the server.
  bool resultAsked() {
    return QTest::qWaitFor(
        [this] {
          for (const auto& r : f.server.requests()) {
            if (r.path.endsWith(QLatin1String("/result"))) return true;
          }
          return false;
        },
        3000);
  }
  bool resultsLoading() {
    return route == kRuror12
               ? f.container.read(ruror12::ruror12Holders.results).state().isLoading
               : f.container.read(quorlo::quorloJokerHolders.results).state().isLoading;
  }
  int historySize() {
    return route == kRuror12
               ? int(f.container.read(ruror12::ruror12Holders.results).state().historyList.size())
               : int(f.container.read(quorlo::quorloJokerHolders.results)
                         .state()
                         .historyList.size());
  }

  CardScreenFixture f;
  QString route;
  QPointer<cards::CardGameScreen> screen;
};

// What a difference looks like on one game's screen.
QVariant observe(const QString& difference, const QString& route) {
  if (difference == "loading text") {
    Visit v(route);
    return v.screen->loading()->progressText();
  }
  if (difference == "bar at 2 s") {
    Visit v(route, 300);
    v.f.clock.advance(2000);
    return int(v.screen->loading()->progress() * 100);
  }
  if (difference == "bar at 15 s") {
    Visit v(route, 300);
    v.f.clock.advance(15000);
    return int(v.screen->loading()->progress() * 100);
  }
  if (difference == "PLEASE WAIT shown") {
    Visit v(route);
    return v.screen->loading()->showsPleaseWait();
  }
  if (difference == "server error cleared") {
    CardScreenFixture f;
    f.container.read(connectivityProvider).setServerError();
    f.navigator->pushNamed(route);
    f.clock.advance(0);
    return !f.container.read(connectivityProvider).state().isServerError;
  }
  if (difference == "marquee hidden") {
    Visit v(route);
    v.f.clock.advance(0);
    return !v.f.container.read(showMarqueeProvider).state();
  }
  if (difference == "notice toast at 45 s while a request runs") {
    Visit v(route, 400);
    v.f.clock.advance(45000);
    return v.f.toast();
  }
  if (difference == "wheel side") {
    Visit v(route);
    if (!v.load()) return "not loaded";
    const QRect g = v.wheel()->geometry();
    return g.center().x() < 800 ? "left" : "right";
  }
  if (difference == "grid side") {
    Visit v(route);
    if (!v.load()) return "not loaded";
    for (QWidget* w : v.screen->content()->findChildren<QWidget*>()) {
      if (w->objectName().contains("BettingGrid")) {
        return w->geometry().center().x() < 800 ? "left" : "right";
      }
    }
    return "none";
  }
  if (difference == "wheels stop at (ms)") {
    Visit v(route);
    if (!v.load()) return "not loaded";
    v.spin();
    int ms = 0;
    while (v.wheelSpinning() && ms < 20000) {
      v.f.clock.advance(100);
      ms += 100;
    }
    return ms;
  }
  if (difference == "results kept after leaving") {
    Visit v(route);
    if (!v.load()) return "not loaded";
    const int before = v.historySize();
    v.f.navigator->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return before > 0 && v.historySize() == before;
  }
  return "unknown difference";
}

// A part of one colour placed on the board, to see whether its changes show.
class Swatch final : public QWidget {
 public:
  explicit Swatch(QWidget* parent) : QWidget(parent) {}
  void setColour(const QColor& colour) {
    colour_ = colour;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

 private:
  QColor colour_ = Qt::red;
};

bool isPlayBarRed(QRgb c) {
  return qRed(c) > 180 && qRed(c) - qBlue(c) > 70 && qRed(c) - qGreen(c) > 40;
}

// The pixels of `shot` in `area` for which `is` holds.
int countIn(const QImage& shot, const QRect& area, bool (*is)(QRgb)) {
  int n = 0;
  const QRect in = area & shot.rect();
  for (int y = in.top(); y <= in.bottom(); ++y) {
    for (int x = in.left(); x <= in.right(); ++x) n += is(shot.pixel(x, y));
  }
  return n;
}

}  // namespace

class CardScreensTest final : public QObject {
  Q_OBJECT

 private slots:
  void theScreensDifferWhereTheyShould_data();
  void theScreensDifferWhereTheyShould();
  void bothGamesOpenFromTheRouteAndSpinToTheDrawnCard_data();
  void bothGamesOpenFromTheRouteAndSpinToTheDrawnCard();
  void theCardWheelGameGivesUpOnASlowResult_data();
  void theCardWheelGameGivesUpOnASlowResult();
  void theTwelveCardGameOpensOnceAHeldResultTimesOut();
  void aLockInTheVisitsFirstTickShowsTheNoMoreBetsPopup();
  void theWheelSoundResumesOnlyWhileTheWheelsTurn_data();
  void theWheelSoundResumesOnlyWhileTheWheelsTurn();
  void closingDuringLoadingSendsNothingMore();
  void aClosedGameLeavesNoneOfItsArtDecoded_data();
  void withInfoOpenTheScreenHoldsLittleDrawnOrDecoded_data();
  void withInfoOpenTheScreenHoldsLittleDrawnOrDecoded();
  void leavingTheGameDropsItsArtBeforeItIsDeleted_data();
  void leavingTheGameDropsItsArtBeforeItIsDeleted();
  void aClosedGameLeavesNoneOfItsArtDecoded();
  void nothingIsCutAtTheEdgeOfItsWidget_data();
  void nothingIsCutAtTheEdgeOfItsWidget();
  void theWheelPanelsWritingIsNotCoveredByWhatLiesAbove_data();
  void everyTopBarControlTakesItsClick_data();
  void everyTopBarControlTakesItsClick();
  void theWheelPanelsWritingIsNotCoveredByWhatLiesAbove();
  void whileTheWheelsTurnOnlyTheyRepaint_data();
  void whileTheWheelsTurnOnlyTheyRepaint();
  void atRestTheScreenPaintsNothingButTheClock_data();
  void theCardWheelsRoundMessageStandsClearOfTheBoardAndReads_data();
  void theCardWheelsRoundMessageStandsClearOfTheBoardAndReads();
  void atRestTheScreenPaintsNothingButTheClock();
  void aStakedCardsBarHidesItsPlayBarWholly_data();
  void aStakedCardsBarHidesItsPlayBarWholly();
  void whatChangesUnderTheWheelPanelShowsThroughIt();
};

void CardScreensTest::theScreensDifferWhereTheyShould_data() {
  QTest::addColumn<QString>("difference");
  QTest::addColumn<QVariant>("ruror12");
  QTest::addColumn<QVariant>("quorloJoker");
  auto row = [](const char* name, QVariant r, QVariant q) {
    QTest::newRow(name) << QString(name) << r << q;
  };
  row("loading text", "Loading QUORLO JOKER... 0%", "LOADING... 0%");
  row("bar at 2 s", 31, 100);
  row("bar at 15 s", 90, 100);
  row("PLEASE WAIT shown", false, true);
  row("server error cleared", true, false);
  row("marquee hidden", true, false);
  row("notice toast at 45 s while a request runs",
      "Loading taking longer than expected. Please check your network.", "");
  row("wheel side", "right", "left");
  row("grid side", "left", "right");
  row("wheels stop at (ms)", 9000, 6300);
  row("results kept after leaving", true, false);
}

void CardScreensTest::theScreensDifferWhereTheyShould() {
  QFETCH(QString, difference);
  QFETCH(QVariant, ruror12);
  QFETCH(QVariant, quorloJoker);
  QCOMPARE(observe(difference, kRuror12).toString(), ruror12.toString());
  QCOMPARE(observe(difference, kQuorlo).toString(), quorloJoker.toString());
}

void CardScreensTest::bothGamesOpenFromTheRouteAndSpinToTheDrawnCard_data() { bothRoutes(); }

void CardScreensTest::bothGamesOpenFromTheRouteAndSpinToTheDrawnCard() {
  QFETCH(QString, route);
  Visit v(route);
  QVERIFY(v.screen);
  QVERIFY(!v.screen->content());
  QVERIFY(v.load());
  QVERIFY(v.f.socket);
  v.spin();
  QVERIFY(v.wheelSpinning());
  v.f.clock.advance(10000);
  QVERIFY(!v.wheelSpinning());
  if (auto* r = qobject_cast<ruror12::Ruror12TestWheelSection*>(v.wheel())) {
    QCOMPARE(r->rankIndex(), 1);
    QCOMPARE(r->suitIndex(), 0);
  } else {
    auto* q = qobject_cast<quorlo::QuorloJokerWheelSection*>(v.wheel());
    QVERIFY(q);
    QCOMPARE(q->rankIndex(), 1);
    QCOMPARE(q->suitIndex(), 0);
  }
}

// Empty when the toast on screen is seen whole over the top route: shown, inside the window,
// nothing drawn above it, its white text on the window's own picture; else what is wrong.
QString toastSeenOverTopRoute(CardScreenFixture& f) {
  QWidget* toast = f.container.read(utilsProvider).currentToast();
  if (toast == nullptr) return QStringLiteral("no toast");
  if (!toast->isVisible()) return QStringLiteral("toast hidden");
  Navigator& root = *f.navigator;
  if (!root.rect().contains(toast->geometry())) return QStringLiteral("toast outside the window");
  const QObjectList& layers = root.children();
  const QWidget* top = root.topPage() ? root.topPage()->parentWidget() : nullptr;
  if (top == nullptr || layers.indexOf(top) > layers.indexOf(toast)) {
    return QStringLiteral("the top route above the toast");
  }
  for (qsizetype i = layers.indexOf(toast) + 1; i < layers.size(); ++i) {
    const auto* w = qobject_cast<const QWidget*>(layers[i]);
    if (w && w->isVisible() && w->geometry().intersects(toast->geometry())) {
      return QStringLiteral("covered by ") + w->metaObject()->className();
    }
  }
  // What the window shows there: the lobby has no white under the pill, its text is white.
  const QImage shot = root.grab(toast->geometry()).toImage();
  int white = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) white += shot.pixelColor(x, y).lightness() > 230;
  }
  return white > 20 ? QString() : QStringLiteral("its text not on screen");
}

void CardScreensTest::theCardWheelGameGivesUpOnASlowResult_data() {
  QTest::addColumn<int>("resultDelayMs");
  QTest::newRow("held") << CardScreenFixture::kHeld;
  QTest::newRow("answered after the watchdog") << 400;
}

void CardScreensTest::theCardWheelGameGivesUpOnASlowResult() {
  // 15 s of virtual time pass before the result's reply, held or only late in real time.
  QFETCH(int, resultDelayMs);
  Visit v(kQuorlo, resultDelayMs);
  v.f.clock.advance(0);
  QVERIFY(v.resultAsked());
  v.f.clock.advance(14999);
  QCOMPARE(v.f.navigator->topRouteName(), kQuorlo);
  v.f.clock.advance(1);
  QCOMPARE(v.f.toast(), QString("Connection slow. Returning to dashboard..."));
  QCOMPARE(v.f.navigator->routeNames(), QStringList{"/dashboard"});
  // The retailer reads why the game closed over the lobby, for the toast's whole time.
  QCOMPARE(toastSeenOverTopRoute(v.f), QString());
  QTest::qWait(600);  // a late reply arrives
  QCOMPARE(toastSeenOverTopRoute(v.f), QString());
  v.f.clock.advance(Utils::kToastMs - 1);
  QCOMPARE(toastSeenOverTopRoute(v.f), QString());
  v.f.clock.advance(1);
  QCOMPARE(v.f.toast(), QString());
  QCOMPARE(v.f.navigator->routeNames(), QStringList{"/dashboard"});
  QCOMPARE(v.f.socketsMade, 0);
  QVERIFY(!v.screen || !v.screen->content());
  // Nobody waits for the request any more: its time-out covers nothing.
  v.f.clock.advance(NetworkApiServices::kReceiveTimeoutMs);
  QTest::qWait(50);
  QVERIFY(!v.f.container.read(connectivityProvider).state().isServerError);
}

void CardScreensTest::theTwelveCardGameOpensOnceAHeldResultTimesOut() {
  // No give-up here: the held request ends at the REST client's time-out and the game opens.
  Visit v(kRuror12, CardScreenFixture::kHeld);
  v.f.clock.advance(0);
  QVERIFY(v.resultAsked());
  v.f.clock.advance(NetworkApiServices::kReceiveTimeoutMs);
  QVERIFY(QTest::qWaitFor([&] { return !v.screen->loading()->requestInFlight(); }, 3000));
  v.f.clock.advance(1500);
  QVERIFY(v.screen->content());
  QCOMPARE(v.f.socketsMade, 1);
}

void CardScreensTest::aLockInTheVisitsFirstTickShowsTheNoMoreBetsPopup() {
  // Entering late in betting: the first tick, at 8 s, comes while the loading screen settles.
  Visit v(kQuorlo);
  v.f.clock.advance(0);
  QVERIFY(QTest::qWaitFor([&] { return v.f.socket != nullptr; }, 5000));
  QVERIFY(!v.screen->content());
  v.tick(8, 1);
  const auto shown = v.f.container.read(quorlo::quorloJokerPopupServiceProvider).currentContent();
  QVERIFY(shown && shown->picture);
  QCOMPARE(shown->picture->pathString(), QString("assets/quorlo_joker/no_more_bets.webp"));
  QVERIFY(!v.f.audio.calls().filter("no_more_bet_please").isEmpty());
}

void CardScreensTest::theWheelSoundResumesOnlyWhileTheWheelsTurn_data() {
  QTest::addColumn<QString>("route");
  QTest::addColumn<int>("resumeAtMs");
  QTest::addColumn<bool>("restarts");
  QTest::newRow("ruror12 turning") << kRuror12 << 3000 << true;
  QTest::newRow("ruror12 stopped") << kRuror12 << 9500 << false;
  QTest::newRow("quorloJoker turning") << kQuorlo << 3000 << true;
  QTest::newRow("quorloJoker stopped, round still on") << kQuorlo << 7000 << false;
}

void CardScreensTest::theWheelSoundResumesOnlyWhileTheWheelsTurn() {
  QFETCH(QString, route);
  QFETCH(int, resumeAtMs);
  QFETCH(bool, restarts);
  Visit v(route);
  QVERIFY(v.load());
  QVERIFY(v.drawUntilSpinning());
  v.f.clock.advance(resumeAtMs);
  AppLifecycleEvents& events = v.f.container.read(appLifecycleProvider);
  events.notify(AppLifecycleState::inactive);
  v.f.audio.clear();
  events.notify(AppLifecycleState::resumed);
  const QString sound = route == kRuror12 ? "ruror_12_wheel_sound" : "wheel_running";
  QCOMPARE(!v.f.audio.calls().filter(sound).filter("play").isEmpty(), restarts);
}

void CardScreensTest::closingDuringLoadingSendsNothingMore() {
  Visit v(kQuorlo, 300);
  v.f.navigator->pop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTest::qWait(600);  // what was sent before arrives
  const int requests = int(v.f.server.requests().size());
  v.f.clock.advance(20000);
  QTest::qWait(200);
  QCOMPARE(int(v.f.server.requests().size()), requests);
  QCOMPARE(v.f.toast(), QString());
  QCOMPARE(v.f.socketsMade, 0);
}

void CardScreensTest::theCardWheelsRoundMessageStandsClearOfTheBoardAndReads_data() {
  QTest::addColumn<QSize>("canvas");
  QTest::addColumn<int>("seconds");
  QTest::addColumn<QString>("text");
  for (const QSize size : {QSize(1600, 900), QSize(1920, 1080)}) {
    const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    QTest::addRow("%s betting", qPrintable(name)) << size << 60 << "PLACE YOUR CHIPS";
    QTest::addRow("%s locked", qPrintable(name)) << size << 8 << "NO MORE BET";
  }
}

// The card-wheel game's round message, outlined text without a box, lies on the game's
// background beside the board, not on the board's frame, and reads there.
void CardScreensTest::theCardWheelsRoundMessageStandsClearOfTheBoardAndReads() {
  QFETCH(QSize, canvas);
  QFETCH(int, seconds);
  QFETCH(QString, text);
  Visit v(kQuorlo);
  QVERIFY(v.loadAt(canvas));
  v.f.container.read(quorlo::quorloJokerProvider).setTimer(seconds, 1);
  QCoreApplication::processEvents();
  QWidget* content = v.screen->content();
  QWidget* message = content->findChild<QWidget*>(QStringLiteral("message"));
  QWidget* grid = content->findChild<QWidget*>(QStringLiteral("QuorloJokerBettingGrid"));
  QVERIFY(message && grid);
  const QRect at(message->mapTo(content, QPoint(0, 0)), message->size());
  const QRect board(grid->mapTo(content, QPoint(0, 0)), grid->size());
  QVERIFY2(!at.intersects(board), qPrintable(QStringLiteral("message %1,%2 %3x%4, board bottom %5")
                                                 .arg(at.x())
                                                 .arg(at.y())
                                                 .arg(at.width())
                                                 .arg(at.height())
                                                 .arg(board.bottom())));
  const QImage shot = content->grab().toImage();
  if (const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QDir().mkpath(dir);
    shot.save(QStringLiteral("%1/card_screen_quorloJoker_message_%2x%3_%4.png")
                  .arg(dir)
                  .arg(canvas.width())
                  .arg(canvas.height())
                  .arg(seconds));
  }
  const test::LabelContrast c = test::labelContrast(shot, at, Qt::white, 3, 40);
  QVERIFY2(c.inkPixels > 20, qPrintable(text + ": " + c.describe()));
  QVERIFY2(c.ratio >= 3.0, qPrintable(text + ": " + c.describe()));
}

void CardScreensTest::aClosedGameLeavesNoneOfItsArtDecoded_data() {
  QTest::addColumn<QString>("route");
  QTest::addColumn<QString>("art");
  QTest::newRow("ruror12") << kRuror12 << "assets/ruror_12/";
  QTest::newRow("quorloJoker") << kQuorlo << "assets/quorlo_joker/";
}

// Tens of megabytes of a game's art are of no use once it has closed.
void CardScreensTest::aClosedGameLeavesNoneOfItsArtDecoded() {
  QFETCH(QString, route);
  QFETCH(QString, art);
  const std::string prefix = art.toStdString();
  Visit v(route);
  QVERIFY(v.load());
  v.f.navigator->grab();
  QVERIFY(AssetGenImage::cachedBytes(prefix) + AnimationFrames::cachedBytes(prefix) > 0);
  v.f.navigator->pop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCOMPARE(AssetGenImage::cachedBytes(prefix), qint64(0));
  QCOMPARE(AnimationFrames::cachedBytes(prefix), qint64(0));
}

void CardScreensTest::withInfoOpenTheScreenHoldsLittleDrawnOrDecoded_data() { bothRoutes(); }

// The peak of a card game's visit: after a round, with INFO open, at 1600x900. What the screens
// hold drawn (their layers) and decoded (art and animation frames), by their own accounting, stays
// within a bound; the board keeps its background only where the wheel panel leaves it showing.
void CardScreensTest::withInfoOpenTheScreenHoldsLittleDrawnOrDecoded() {
  QFETCH(QString, route);
  Visit v(route);
  QVERIFY(v.loadAt(QSize(1600, 900)));
  v.spin();
  for (int ms = 0; v.wheelSpinning() && ms < 20000; ms += 100) v.f.clock.advance(100);
  QVERIFY(!v.wheelSpinning());
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  auto* board = qobject_cast<cards::CardGameBoard*>(v.screen->content());
  QVERIFY(board);
  const qint64 wholeBackground = qint64(board->width()) * board->height() * 4;
  QVERIFY2(board->backgroundBytes() * 3 < wholeBackground * 2,
           qPrintable(QString::number(board->backgroundBytes())));
  // A part under the wheel panel drew anew (a stake's look): the panel copies what lies beneath it
  // again, and the board does not hold its whole background once more for that.
  for (QWidget* part : board->findChildren<QWidget*>()) {
    const QRect inBoard(part->mapTo(board, QPoint()), part->size());
    if (part != v.wheel() && !v.wheel()->isAncestorOf(part) &&
        inBoard.intersects(v.wheel()->geometry())) {
      part->update();
    }
  }
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  v.wheel()->repaint();
  QVERIFY2(board->backgroundBytes() * 3 < wholeBackground * 2,
           qPrintable(QString::number(board->backgroundBytes())));
  QVERIFY(v.wheel()->openInfo);
  v.wheel()->openInfo();
  test::PaintRecorder paints(v.f.navigator.get());
  paints.run(v.f.clock, 500);
  QVERIFY(!v.f.navigator->findChildren<ModalOverlay*>().isEmpty());
  const qint64 layers = LayerCache::heldBytes();
  const qint64 art = AssetGenImage::cachedBytes() + AnimationFrames::cachedBytes();
  qInfo("%s with INFO open: layers %.2f MB, decoded art %.2f MB, background %.2f MB",
        qPrintable(route), layers / 1e6, art / 1e6, board->backgroundBytes() / 1e6);
  QVERIFY2(layers + art < kInfoOpenBound, qPrintable(QString::number(layers + art)));
}

void CardScreensTest::leavingTheGameDropsItsArtBeforeItIsDeleted_data() {
  aClosedGameLeavesNoneOfItsArtDecoded_data();
}

// The screen that follows comes up and paints before the left game is deleted (its delete is
// deferred): the game's art must be gone by then, or both screens' art is held at once.
void CardScreensTest::leavingTheGameDropsItsArtBeforeItIsDeleted() {
  QFETCH(QString, route);
  QFETCH(QString, art);
  const std::string prefix = art.toStdString();
  Visit v(route);
  QVERIFY(v.load());
  v.f.navigator->grab();
  QVERIFY(AssetGenImage::cachedBytes(prefix) > 0);
  QVERIFY(cards::shadowedTextBytes() > 0);
  v.f.navigator->pop();
  QVERIFY(v.screen);  // not deleted yet
  QCOMPARE(AssetGenImage::cachedBytes(prefix), qint64(0));
  QCOMPARE(AnimationFrames::cachedBytes(prefix), qint64(0));
  // Its texts' pictures too: the next game would draw its own beside them.
  QCOMPARE(cards::shadowedTextBytes(), qint64(0));
}

void CardScreensTest::nothingIsCutAtTheEdgeOfItsWidget_data() {
  QTest::addColumn<QString>("route");
  QTest::addColumn<QSize>("canvas");
  // A 4:3 window shows the 16:9 canvas at its width.
  const std::pair<const char*, QSize> sizes[] = {
      {"1600x900", QSize(1600, 900)},
      {"1920x1080", QSize(1920, 1080)},
      {"4:3 1024x768", canvasRectIn(QSize(1024, 768)).size()}};
  for (const QString& route : {kRuror12, kQuorlo}) {
    for (const auto& [name, size] : sizes) {
      QTest::addRow("%s %s", qPrintable(route.mid(1)), name) << route << size;
    }
  }
}

// Every text, picture and shape lies inside its widget and the widgets around it: what Qt would
// clip away silently is listed (betting with stakes and a three-digit clock, spinning, the
// result shown).
void CardScreensTest::nothingIsCutAtTheEdgeOfItsWidget() {
  QFETCH(QString, route);
  QFETCH(QSize, canvas);
  Visit v(route);
  QVERIFY(v.loadAt(canvas));
  QWidget* content = v.screen->content();
  QCOMPARE(content->size(), canvas);
  auto cut = [&, at = 0]() mutable {
    QCoreApplication::processEvents();
    // TAMVI_SCREENSHOT_DIR keeps a picture of each moment to look at.
    if (const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
      QDir().mkpath(dir);
      content->grab().save(QStringLiteral("%1/card_screen_%2_%3x%4_%5.png")
                               .arg(dir, route.mid(1))
                               .arg(canvas.width())
                               .arg(canvas.height())
                               .arg(at++));
    }
    const QStringList found = test::drawnOutside(content);
    if (!found.isEmpty()) qInfo().noquote() << found.join('\n');
    return found;
  };
  v.stakeEverywhere(115);
  v.f.clock.advance(100);
  QStringList found = cut();
  QVERIFY2(found.isEmpty(), qPrintable("betting:\n" + found.join('\n')));
  // The hub's running strip takes a random order at each spin; a fixed one keeps the pictures
  // of one run comparable with the next.
  for (auto* hub : content->findChildren<cards::CenterResult*>()) {
    hub->setRandom(QRandomGenerator(1));
  }
  v.spin();
  v.f.clock.advance(3000);
  found = cut();
  QVERIFY2(found.isEmpty(), qPrintable("spinning:\n" + found.join('\n')));
  v.f.clock.advance(10000);
  found = cut();
  QVERIFY2(found.isEmpty(), qPrintable("result:\n" + found.join('\n')));
}

void CardScreensTest::theWheelPanelsWritingIsNotCoveredByWhatLiesAbove_data() {
  nothingIsCutAtTheEdgeOfItsWidget_data();
}

// The panel's texts (Ruror12: the clock, the draw time) and the plates under them stay clear of
// the widgets painted after the panel, the bottom band with its timer dial above all: not one
// of their pixels lies on what those widgets draw.
void CardScreensTest::theWheelPanelsWritingIsNotCoveredByWhatLiesAbove() {
  QFETCH(QString, route);
  QFETCH(QSize, canvas);
  // A draw time with its seconds, as the server writes it: the widest the panel shows.
  QJsonObject latest = CardScreenFixture::row(1, 1, 3);
  latest["drawtime"] = "2026-01-01 22:58:48";
  Visit v(route, 0, latest);
  QVERIFY(v.loadAt(canvas));
  v.stakeEverywhere(115);
  v.f.clock.advance(100);
  QCoreApplication::processEvents();
  QWidget* content = v.screen->content();
  QWidget* panel = v.wheel();
  QVERIFY(panel && panel->parentWidget());
  // What the panel writes, with whatever it draws under that writing.
  const QList<test::DrawnItem> items = test::drawnItems(panel);
  QList<QRectF> texts;
  for (const test::DrawnItem& d : items) {
    if (d.what.startsWith(QLatin1String("text"))) texts << d.rect;
  }
  QRegion writing;
  for (const test::DrawnItem& d : items) {
    if (d.what == QLatin1String("picture")) continue;
    for (const QRectF& t : texts) {
      if (d.rect.intersects(t)) writing += d.rect.toAlignedRect();
    }
  }
  writing.translate(panel->mapTo(content, QPoint(0, 0)));
  // Everything painted above the panel: its later siblings and their children, each drawn
  // alone where it lies.
  const QObjectList& siblings = panel->parentWidget()->children();
  QImage above(content->size(), QImage::Format_ARGB32_Premultiplied);
  above.fill(Qt::transparent);
  for (qsizetype i = siblings.indexOf(panel) + 1; i < siblings.size(); ++i) {
    auto* sibling = qobject_cast<QWidget*>(siblings[i]);
    if (!sibling || !sibling->isVisible()) continue;
    QList<QWidget*> layer{sibling};
    layer += sibling->findChildren<QWidget*>();
    for (QWidget* w : layer) {
      if (!w->isVisibleTo(content)) continue;
      w->render(&above, w->mapTo(content, QPoint(0, 0)), QRegion(), QWidget::RenderFlags());
    }
  }
  QStringList covered;
  for (const QRect& r : writing) {
    int inked = 0;
    const QRect in = r.intersected(above.rect());
    for (int y = in.top(); y <= in.bottom(); ++y) {
      for (int x = in.left(); x <= in.right(); ++x) inked += qAlpha(above.pixel(x, y)) > 16;
    }
    if (inked > 0) {
      covered << QStringLiteral("[%1,%2 %3x%4]: %5 px covered")
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(inked);
    }
  }
  QVERIFY2(covered.isEmpty(), qPrintable(covered.join('\n')));
}

void CardScreensTest::everyTopBarControlTakesItsClick_data() {
  nothingIsCutAtTheEdgeOfItsWidget_data();
}

// The wheel panels reach up over the top bar (from 0.035 H): the bar's controls, the game tab's
// close above all, still get the clicks aimed at them.
void CardScreensTest::everyTopBarControlTakesItsClick() {
  QFETCH(QString, route);
  QFETCH(QSize, canvas);
  Visit v(route);
  QVERIFY(v.loadAt(canvas));
  QWidget* content = v.screen->content();
  auto* bar = content->findChild<QWidget*>(QStringLiteral("commonGameTopBar"));
  QVERIFY(bar);
  QStringList missed;
  for (const char* name : {"gameTab", "lockIcon", "claimButton", "acButton", "welcomeBox",
                           "refreshBalance", "minimiseButton", "closeButton"}) {
    auto* control = bar->findChild<QWidget*>(QLatin1String(name));
    QVERIFY2(control, name);
    // The game tab takes its clicks on its close control, at the tab's right end.
    const QPoint aim = QString::fromLatin1(name) == QLatin1String("gameTab")
                           ? QPoint(control->width() - control->height() / 2, control->height() / 2)
                           : control->rect().center();
    QWidget* hit = content->childAt(control->mapTo(content, aim));
    if (hit != control && !control->isAncestorOf(hit)) {
      missed << QStringLiteral("%1 is under %2")
                    .arg(QLatin1String(name),
                         hit ? hit->objectName() + " " + hit->metaObject()->className()
                             : QStringLiteral("nothing"));
    }
  }
  QVERIFY2(missed.isEmpty(), qPrintable(missed.join('\n')));
}

void CardScreensTest::atRestTheScreenPaintsNothingButTheClock_data() { bothRoutes(); }

void CardScreensTest::atRestTheScreenPaintsNothingButTheClock() {
  QFETCH(QString, route);
  Visit v(route);
  QVERIFY(v.load());
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  test::PaintRecorder paints(v.f.navigator.get());
  paints.run(v.f.clock, 1000);
  // Only Ruror12's clock line and draw time change within a second, and only they repaint.
  QRegion allowed;
  if (auto* r = qobject_cast<ruror12::Ruror12TestWheelSection*>(v.wheel())) {
    allowed += test::rectIn(r, r->clockRect().adjusted(-12, -4, 12, 4), v.f.navigator.get());
    allowed += test::rectIn(r, r->drawTimeRect(), v.f.navigator.get());
  }
  QVERIFY2((paints.region() - allowed).isEmpty(), qPrintable(paints.describe()));
  QVERIFY2(paints.frames() <= 2, qPrintable(paints.describe()));
}

void CardScreensTest::aStakedCardsBarHidesItsPlayBarWholly_data() {
  QTest::addColumn<QSize>("canvas");
  QTest::newRow("1600x900") << QSize(1600, 900);
  QTest::newRow("1920x1080") << QSize(1920, 1080);
  QTest::newRow("4:3 1024x768") << canvasRectIn(QSize(1024, 768)).size();
}

// A card with stakes of its own, of its row and of its column shows the blue stake bar alone,
// also at the end of QC's bar, which lies under the wheel panel's copy of the board; on screen
// the panel repaints that end. The probe takes only the bar's inside past the card's right side:
// off the chip, the gold rim and the round end, the play bar's red fills it and the stake bar's
// has none of it.
void CardScreensTest::aStakedCardsBarHidesItsPlayBarWholly() {
  QFETCH(QSize, canvas);
  Visit v(kRuror12);
  QVERIFY(v.loadAt(canvas));
  QCoreApplication::processEvents();
  QWidget* window = v.f.navigator.get();
  (void)window->grab();  // everything drawn once, as on screen before the chips
  auto* grid = v.screen->content()->findChild<cards::CardBettingGrid*>();
  QVERIFY(grid);
  const cards::BettingGridStyle& style = ruror12::cardStyles().bettingGrid;
  const double GW = style.gridW * canvas.width(), GH = style.gridH * canvas.height();
  auto inside = [&](const char* spot) {
    const cards::BettingCell* cell = grid->cell(QString::fromLatin1(spot));
    const QRectF card(grid->mapTo(window, QPointF(0, 0)) + cell->layoutBox().topLeft(),
                      cell->layoutBox().size());
    const double barW = style.barW * GW, barH = style.barH.value_or(0.15) * GH;
    const double middle = card.bottom() + style.cardBadgeBelow * GH - barH / 2;
    // The bar's round end has the radius of its pill, 0.38 of its height, and a rim of 0.06.
    return QRectF(QPointF(card.right() + 3, middle - 0.15 * barH),
                  QPointF(card.center().x() + barW / 2 - 0.25 * barH, middle + 0.15 * barH))
        .toAlignedRect();
  };
  const QRect qc = inside("QC");
  const QRect underPanel =
      qc & v.wheel()->geometry().translated(v.wheel()->parentWidget()->mapTo(window, QPoint(0, 0)));
  QVERIFY2(!underPanel.isEmpty(), "QC's bar no longer reaches under the wheel panel");
  QImage shot = window->grab().toImage();
  QVERIFY(countIn(shot, qc, isPlayBarRed) * 10 > qc.width() * qc.height() * 9);  // no stake yet

  test::PaintRecorder paints(window);
  auto& engine = v.f.container.read(ruror12::ruror12Provider);
  engine.setTimer(115, 1);
  for (const auto& [value, spot] : {std::pair{10, "JH"}, {5, "ROW_Q"}, {2, "COL_S"}}) {
    engine.selectChip(0, value);
    engine.addBet(QString::fromLatin1(spot));
  }
  paints.flush();
  const QRegion repainted = paints.region();
  const QString described = paints.describe();
  v.f.clock.advance(100);
  QCoreApplication::processEvents();
  shot = window->grab().toImage();
  if (const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QDir().mkpath(dir);
    shot.save(QStringLiteral("%1/card_screen_ruror12_stakes_%2x%3.png")
                  .arg(dir)
                  .arg(canvas.width())
                  .arg(canvas.height()));
  }
  QVERIFY(grid->cell(QStringLiteral("QC"))->view().betAmount > 0);
  QVERIFY(countIn(shot, inside("KH"), isPlayBarRed) > 0);  // no stake: its play bar
  QVERIFY2(countIn(shot, qc, isPlayBarRed) == 0,
           qPrintable(QStringLiteral("%1 red pixels in QC's bar [%2,%3 %4x%5]")
                          .arg(countIn(shot, qc, isPlayBarRed))
                          .arg(qc.x())
                          .arg(qc.y())
                          .arg(qc.width())
                          .arg(qc.height())));
  QVERIFY2(repainted.contains(underPanel), qPrintable(described));
}

// The wheel panel paints a copy of what lies beneath it: a part placed under the panel that
// changes shows changed through the panel too, in a grab and on screen, whoever changes it.
void CardScreensTest::whatChangesUnderTheWheelPanelShowsThroughIt() {
  Visit v(kRuror12);
  QVERIFY(v.load());
  QWidget* window = v.f.navigator.get();
  cards::CardWheelPanel* wheel = v.wheel();
  auto* grid = v.screen->content()->findChild<cards::CardBettingGrid*>();
  QVERIFY(grid);
  // Over QC's play bar, where the panel shows what lies beneath, half under the panel.
  const cards::BettingCell* qc = grid->cell(QStringLiteral("QC"));
  const QRect bar = qc->geometry().translated(grid->pos());
  auto* swatch = new Swatch(wheel->parentWidget());
  swatch->setGeometry(wheel->x() - 20, bar.bottom() - 16, 40, 12);
  swatch->stackUnder(wheel);
  swatch->show();
  QCoreApplication::processEvents();
  const QRect under = QRect(wheel->x() + 2, swatch->y() + 2, 16, 8)
                          .translated(wheel->parentWidget()->mapTo(window, QPoint(0, 0)));
  auto is = [](QRgb want) {
    return [want](const QImage& shot, const QRect& area) {
      int n = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) n += shot.pixel(x, y) == want;
      }
      return n == area.width() * area.height();
    };
  };
  QVERIFY(is(qRgb(255, 0, 0))(window->grab().toImage(), under));

  test::PaintRecorder paints(window);
  swatch->setColour(Qt::green);
  paints.flush();
  const QRegion repainted = paints.region();
  const QString described = paints.describe();
  // Then at rest again: the panel's repaint asks for no other.
  paints.clear();
  paints.run(v.f.clock, 200);
  QVERIFY2(paints.count() == 0, qPrintable(paints.describe()));
  QVERIFY(is(qRgb(0, 255, 0))(window->grab().toImage(), under));
  QVERIFY2(repainted.contains(under), qPrintable(described));
}

void CardScreensTest::whileTheWheelsTurnOnlyTheyRepaint_data() { bothRoutes(); }

// A turning wheel repaints every frame, and only the wheel (with the panel's running clock):
// the board beneath it, the band and the top bar stay as they are.
void CardScreensTest::whileTheWheelsTurnOnlyTheyRepaint() {
  QFETCH(QString, route);
  Visit v(route);
  QVERIFY(v.load());
  v.spin();
  QVERIFY(v.wheelSpinning());
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  v.f.clock.advance(500);
  test::PaintRecorder paints(v.f.navigator.get());
  paints.run(v.f.clock, 1000);
  QVERIFY(v.wheelSpinning());
  QRegion allowed;
  if (auto* r = qobject_cast<ruror12::Ruror12TestWheelSection*>(v.wheel())) {
    allowed += test::rectIn(r, r->wheelRect(), v.f.navigator.get());
    allowed += test::rectIn(r, r->clockRect().adjusted(-12, -4, 12, 4), v.f.navigator.get());
    allowed += test::rectIn(r, r->drawTimeRect(), v.f.navigator.get());
  } else if (auto* q = qobject_cast<quorlo::QuorloJokerWheelSection*>(v.wheel())) {
    allowed += test::rectIn(q, q->wheelRect(), v.f.navigator.get());
  }
  QVERIFY2((paints.region() - allowed).isEmpty(), qPrintable(paints.describe()));
  QVERIFY2(paints.frames() >= 50, qPrintable(QString::number(paints.frames())));
  // The panel draws what lies beneath it itself: neither the board nor an ancestor nor a part
  // placed under the panel repaints (the parts over its edge do).
  QWidget* board = v.wheel()->parentWidget();
  const QObjectList parts = board->children();
  for (const test::PaintRecorder::Paint& paint : paints.paints()) {
    QVERIFY(paint.widget);
    QVERIFY2(paint.widget == v.wheel() || !paint.widget->isAncestorOf(v.wheel()),
             qPrintable(paints.describe()));
    QWidget* part = paint.widget;
    while (part->parentWidget() && part->parentWidget() != board) part = part->parentWidget();
    QVERIFY2(part->parentWidget() != board || parts.indexOf(part) >= parts.indexOf(v.wheel()),
             qPrintable(paints.describe()));
  }
  // What the panel draws beneath itself is the board: where the panel draws nothing of its own
  // (its corners) its pixels are the board's.
  const QRect g = v.wheel()->geometry() & board->rect();
  QImage alone(g.size(), QImage::Format_RGB32);
  board->render(&alone, QPoint(), QRegion(g), QWidget::RenderFlags());
  const QImage panel = v.wheel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint from = g.topLeft() - v.wheel()->pos();
  int same = 0;
  for (int y = 0; y < g.height(); y += 4) {
    for (int x = 0; x < g.width(); x += 4)
      same += panel.pixel(from + QPoint(x, y)) == alone.pixel(x, y);
  }
  const int all = ((g.height() + 3) / 4) * ((g.width() + 3) / 4);
  QVERIFY2(same * 10 > all, qPrintable(QStringLiteral("%1 of %2").arg(same).arg(all)));
}

QTEST_MAIN(CardScreensTest)
#include "tst_card_screens.moc"
