/*
 * Checks the game lobby screen end to end: a fixture saves a session, serves a profile and a game
 * list from a test server, loads both and then opens the screen in a navigator. The tests act on
 * the screen by direct calls or mouse and key events, and read the result from its paging state,
 * the route stack, the toast, the dialogs and the server's request log. Animation and time-outs
 * follow the fixture's clock, which moves only when a test advances it, while network replies and
 * paint events need the real event loop, so several tests use both. Replies must be registered
 * before the load that asks for them.
 */
#include "support/named_pipe.h"
#include "support/paint_recorder.h"
#include "support/screen_fixture.h"

#include "core/utils/session_expired_dialog.h"
#include "core/widgets/app_exit_pop_up.h"
#include "features/dashboard/game_lobby_screen.h"
#include "features/dashboard/network_image_cache.h"
#include "features/profile/profile_notifier.h"
#include "generated/assets.gen.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainterPath>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// Builds the list reply with one main game per count. Sub-game ids run on from 100 across the main
// games, so {23, 4} gives 100 to 122 to the first and 123 to 126 to the second. Main game ids
// start at 1 but their names at 0: "Main 0" has id 1, and its tab is found as tab_game_1.
QByteArray gameList(const QList<int>& subGameCounts, const QString& image = {}) {
  QJsonArray games;
  int id = 100;
  for (int g = 0; g < subGameCounts.size(); ++g) {
    QJsonArray subs;
    for (int i = 0; i < subGameCounts[g]; ++i) {
      // Braced items are evaluated left to right, so the name sees the id already raised: the
      // sub-game with id 100 is called "Game 101". Tests therefore look tiles up by id, not by
      // name.
      QJsonObject game{{"id", id++}, {"sub_game_name", QString("Game %1").arg(id)}};
      if (!image.isEmpty()) game.insert("sub_game_image", image);
      subs.append(game);
    }
    games.append(
        QJsonObject{{"id", g + 1}, {"game_name", QString("Main %1").arg(g)}, {"sub_games", subs}});
  }
  return QJsonDocument(QJsonObject{{"success", true}, {"data", games}}).toJson();
}

struct Fixture : ScreenFixture {
  // The saved token is also the last part of the profile address, which is why the replies are
  // registered under /api/profile/7.
  Fixture() { container.read(userSessionProvider).saveToken("7"); }
  ProfileNotifier& profile() { return container.read(profileProvider); }
  // Loads the profile and the list the way the login does, before the lobby opens.
  void loggedIn(const QList<int>& counts, const QString& image = {}) {
    // The reply carries the device id that local storage holds for this run, so the profile names
    // this very device as the one logged in.
    server.on("GET", "/api/profile/7")
        .reply(200, QStringLiteral(R"({"success":true,"data":{"username":"SHOP","wallet":5,)"
                                   R"("status":1,"device_id":"%1"}})")
                        .arg(container.read(localStorageProvider).getDeviceId())
                        .toUtf8());
    server.on("GET", "/api/main-games-list").reply(200, gameList(counts, image));
    bool done = false;
    // The list is asked for only from the profile's callback, so done turns true after both
    // answers have been handled.
    profile().profileApi([&](const QString&) { profile().gameListApi([&] { done = true; }); });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
    // Forgets the requests of the login, so that a test counting requests sees only what the lobby
    // itself asks for.
    server.clearRequests();
  }
  GameLobbyScreen* lobby() { return open<GameLobbyScreen>("/dashboard"); }
  // Opens and shows the lobby of one tile whose image, a red PNG from the server, the image cache
  // holds once this returns.
  void openWithOneImage(GameLobbyScreen*& opened) {
    // The lobby is handed back through the reference because QVERIFY returns without a value and
    // so needs a void function. A failed check here leaves only this helper, not the test that
    // called it; callers must look at currentTestFailed() before going on.
    QImage red(40, 30, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    // Registered before the lobby opens, since its tile asks for the image on its own. The list
    // gives only the path, while the cache is asked below by the full server address.
    server.on("GET", "/img/tile.png").reply(200, png, "image/png");
    loggedIn({1}, "/img/tile.png");
    opened = lobby();
    navigator->show();
    QVERIFY(QTest::qWaitForWindowExposed(navigator.get()));
    QTRY_VERIFY(
        container.read(networkImageCacheProvider).cached(server.url("/img/tile.png")).has_value());
  }
  int dialogs() { return navigator->findChildren<SessionExpiredDialog*>().size(); }
};

// An empty name leaves subGameName as the struct made it, so routing can be tested for a sub-game
// that has no name.
profile::SubGame sub(qint64 id, const QString& name = {}) {
  profile::SubGame game;
  game.id = id;
  if (!name.isEmpty()) game.subGameName = name;
  return game;
}

// Counts the paint events a widget receives.
struct PaintCounter final : QObject {
  // The filter does not own the widget and the widget does not own the filter. QObject drops an
  // event filter when it is destroyed, so a counter on the stack may go before its widget.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on; true would swallow the paint and the widget would no
    // longer draw.
    return false;
  }
  int paints = 0;
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// it is named after. The tests that need a screen build their own Fixture, so no session, route or
// cached image is handed from one to the next through it.
class GameLobbyScreenTest : public QObject {
  Q_OBJECT

 private slots:
  // Once its entrance has played, the lobby at rest paints nothing; a hover repaints its tile.
  void theLobbyAtRestPaintsNothing() {
    Fixture f;
    f.loggedIn({2, 3});
    GameLobbyScreen* lobby = f.lobby();
    QVERIFY(lobby);
    f.navigator->show();
    PaintRecorder paints(f.navigator.get());
    paints.run(f.clock, 3000);
    // The first three seconds hold the entrance and its paints are thrown away; only the following
    // second is judged.
    paints.clear();
    paints.run(f.clock, 1000);
    QVERIFY2(paints.count() == 0, qPrintable(paints.describe()));
  }

  // Hidden under a game, the lobby keeps none of its full-screen backgrounds decoded; shown
  // again, it draws them as before.
  void underAGameTheLobbyLetsGoOfItsBackgrounds() {
    Fixture f;
    f.loggedIn({1});
    GameLobbyScreen* lobby = f.lobby();
    f.navigator->show();
    PaintRecorder paints(f.navigator.get());
    paints.run(f.clock, 500);
    const auto decoded = [] {
      return AssetGenImage::cachedBytes(assets::authBg.path()) +
             AssetGenImage::cachedBytes(assets::dasboardGridBg.path());
    };
    // Without this check the zero below would also hold if the backgrounds had never been decoded
    // at all.
    QVERIFY(decoded() > 0);
    lobby->onSubGameTap(sub(11, "Rerura Zodaru"));
    QVERIFY(!lobby->isVisible());
    QCOMPARE(decoded(), qint64(0));
    f.navigator->pop();
    paints.run(f.clock, 500);
    QVERIFY(lobby->isVisible());
    QVERIFY(decoded() > 0);
  }

  // The rows pin the order of the rules as well as the rules. Id 7, or a name with both "joker"
  // and "timer", comes first; then ids 13 and 33 and the other card game names; id 11 comes last.
  // Letter case does not matter.
  void routingTable_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("route");
    QTest::newRow("7 whatever its name") << qint64(7) << "Rerura Zodaru"
                                         << "/quorloJoker";
    QTest::newRow("joker and timer") << qint64(99) << "Quorlo JOKER Timer"
                                     << "/quorloJoker";
    QTest::newRow("13") << qint64(13) << ""
                        << "/ruror12";
    QTest::newRow("33") << qint64(33) << ""
                        << "/ruror12";
    QTest::newRow("joker without timer") << qint64(99) << "Joker"
                                         << "/ruror12";
    QTest::newRow("quorlo 12") << qint64(99) << "QUORLO 12"
                               << "/ruror12";
    QTest::newRow("11") << qint64(11) << "Rerura Zodaru"
                        << "/reruraZodaru";
    // Id 11 alone leads to /reruraZodaru, but a card game name outranks it, so testing the id
    // before the name would break this row and the next.
    QTest::newRow("11 named like a card game") << qint64(11) << "Joker"
                                               << "/ruror12";
    QTest::newRow("11 named joker timer") << qint64(11) << "joker timer"
                                          << "/quorloJoker";
    QTest::newRow("unknown") << qint64(5) << "Bingo"
                             << "";
    QTest::newRow("no name") << qint64(5) << ""
                             << "";
  }
  void routingTable() {
    QFETCH(qint64, id);
    QFETCH(QString, name);
    QFETCH(QString, route);
    // No route comes back as an empty optional; value_or turns it into an empty QString, so one
    // column can hold both outcomes.
    QCOMPARE(GameLobbyScreen::routeFor(sub(id, name)).value_or(QString()), route);
  }

  void pagesOfTen() {
    Fixture f;
    // Twenty-three sub-games make pages at offsets 0, 10 and 20 with 10, 10 and 3 tiles: the first
    // page has only a right arrow, the middle one both, the last only a left arrow.
    f.loggedIn({23, 4});
    GameLobbyScreen* lobby = f.lobby();
    QCOMPARE(f.server.requests().size(), 0);  // loaded already: no request at entry
    QCOMPARE(lobby->page().size(), 10);
    QVERIFY(!lobby->leftArrowShown());
    QVERIFY(lobby->rightArrowShown());
    lobby->nextPage();
    QCOMPARE(lobby->pageOffset(), 10);
    QVERIFY(lobby->leftArrowShown() && lobby->rightArrowShown());
    lobby->nextPage();
    QCOMPARE(lobby->pageOffset(), 20);
    QCOMPARE(lobby->page().size(), 3);
    QVERIFY(lobby->leftArrowShown());
    QVERIFY(!lobby->rightArrowShown());
    // The tiles fill two rows column by column.
    const auto* first = lobby->findChild<QWidget*>("subgame_120");
    // The last page starts at offset 20, so its tiles are ids 120 to 122. The first two share a
    // column, one above the other, and the third begins the next column.
    const auto* second = lobby->findChild<QWidget*>("subgame_121");
    const auto* third = lobby->findChild<QWidget*>("subgame_122");
    QVERIFY(first && second && third);
    QCOMPARE(first->x(), second->x());
    QVERIFY(second->y() > first->y());
    QVERIFY(third->x() > first->x());
    // Another tab shows its first page.
    lobby->selectTab(1);
    QCOMPARE(lobby->pageOffset(), 0);
    QCOMPARE(lobby->page().size(), 4);
    QCOMPARE(lobby->mainGame()->gameName, QString("Main 1"));
    // On the first page a step back stays at offset 0 and does not run to -10.
    lobby->previousPage();
    QCOMPARE(lobby->pageOffset(), 0);
  }

  void aSelectionBeyondTheListShowsTheFirstGame() {
    Fixture f;
    f.loggedIn({2, 3});
    // The selection is kept outside the screen and may outlive the list it was made for. Index 5
    // with two main games must fall back to the first, whose two sub-games are then shown.
    f.container.read(dashboardSelectedIndexProvider).select(5);
    GameLobbyScreen* lobby = f.lobby();
    QCOMPARE(lobby->mainGame()->gameName, QString("Main 0"));
    QCOMPARE(lobby->page().size(), 2);
  }

  void anEmptyListShowsNothingAndIsFetchedOnce() {
    Fixture f;
    // Nothing is loaded beforehand here, so the lobby has to fetch by itself, and a refused
    // profile must not keep it from asking for the list.
    f.server.on("GET", "/api/profile/7").reply(200, R"({"success":false})");
    f.server.on("GET", "/api/main-games-list").reply(200, R"({"success":true,"data":[]})");
    GameLobbyScreen* lobby = f.lobby();
    QTRY_COMPARE(f.server.requests("/api/main-games-list").size(), 1);
    // A plain compare, without waiting: by the time the list request has arrived, the profile
    // request must already have been made, once.
    QCOMPARE(f.server.requests("/api/profile/7").size(), 1);
    QVERIFY(lobby->mainGame() == nullptr);
    QVERIFY(lobby->page().isEmpty());
    QVERIFY(lobby->findChildren<QWidget*>(QRegularExpression("^tab_game_")).isEmpty());
  }

  void tapsOpenTheGameOverTheLobbyOnce() {
    Fixture f;
    f.loggedIn({1});
    GameLobbyScreen* lobby = f.lobby();
    lobby->onSubGameTap(sub(11, "Rerura Zodaru"));
    QCOMPARE(f.navigator->routeNames(), (QStringList{"/dashboard", "/reruraZodaru"}));
    QVERIFY(lobby->isNavigating());
    QVERIFY(f.teardown.contains("setReruraZodaruType"));
    f.clock.advance(600);
    // This tap must not restart the 500 ms guard. The clock does not move between it and the tap
    // after the pop, so if it counted as an accepted click, that later tap would be dropped.
    lobby->onSubGameTap(sub(7));  // a game screen is opening: nothing
    QCOMPARE(f.navigator->routeNames().size(), 2);
    f.navigator->pop();
    QVERIFY(!lobby->isNavigating());
    lobby->onSubGameTap(sub(7));  // within 500 ms of the last accepted guarded click? no: 600
    QCOMPARE(f.navigator->topRouteName(), QString("/quorloJoker"));
    f.navigator->pop();
    // Id 13 has a route of its own, so staying on the dashboard can only come from the guard: no
    // time has passed since the tap on id 7.
    lobby->onSubGameTap(sub(13));  // at once: the shared guard drops it
    QCOMPARE(f.navigator->topRouteName(), QString("/dashboard"));
  }

  // A click is the left button pressed and released on one item: another button, or a press
  // dragged off the item, does nothing.
  void onlyALeftClickOnTheSameItemActs_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("releasedInside");
    QTest::addColumn<bool>("acts");
    // Tile 100 belongs to no known game, so a click on it shows a toast and leaves the lobby in
    // place. The list used below has 23 and 4 sub-games, which gives pageRight a second page to
    // open and tab_game_2 a tab to select.
    QTest::newRow("tile, left click") << "subgame_100" << int(Qt::LeftButton) << true << true;
    QTest::newRow("tile, right click") << "subgame_100" << int(Qt::RightButton) << true << false;
    QTest::newRow("tile, dragged off") << "subgame_100" << int(Qt::LeftButton) << false << false;
    QTest::newRow("arrow, left click") << "pageRight" << int(Qt::LeftButton) << true << true;
    QTest::newRow("arrow, middle click") << "pageRight" << int(Qt::MiddleButton) << true << false;
    QTest::newRow("arrow, dragged off") << "pageRight" << int(Qt::LeftButton) << false << false;
    QTest::newRow("tab, left click") << "tab_game_2" << int(Qt::LeftButton) << true << true;
    QTest::newRow("tab, right click") << "tab_game_2" << int(Qt::RightButton) << true << false;
    QTest::newRow("tab, dragged off") << "tab_game_2" << int(Qt::LeftButton) << false << false;
  }

  void onlyALeftClickOnTheSameItemActs() {
    QFETCH(QString, item);
    QFETCH(int, button);
    QFETCH(bool, releasedInside);
    QFETCH(bool, acts);
    Fixture f;
    f.loggedIn({23, 4});
    GameLobbyScreen* lobby = f.lobby();
    f.navigator->show();  // laid out at its size
    QVERIFY(QTest::qWaitForWindowExposed(f.navigator.get()));
    auto* target = lobby->findChild<QWidget*>(item);
    // An item that is hidden or has no size would make the rows expecting no action pass for the
    // wrong reason.
    QVERIFY(target && target->isVisible() && !target->rect().isEmpty());
    const auto b = Qt::MouseButton(button);
    const QPoint inside = target->rect().center();
    QTest::mousePress(target, b, {}, inside);
    // The release goes to the item that took the press even when it happens elsewhere, as Qt does
    // while a button is held. (-5, -5) is in the item's own coordinates and lies outside its
    // rectangle.
    QTest::mouseRelease(target, b, {}, releasedInside ? inside : QPoint(-5, -5));
    // Each item shows what it did: a toast (no game behind these tiles), the next page, a tab.
    const bool acted = !f.toast().isEmpty() || lobby->pageOffset() != 0 ||
                       lobby->mainGame()->gameName != QString("Main 0");
    QCOMPARE(acted, acts);
  }

  void reselectingTheSelectedTabKeepsThePage() {
    Fixture f;
    f.loggedIn({23, 4});
    GameLobbyScreen* lobby = f.lobby();
    lobby->nextPage();
    // tab_game_1 is the tab at index 0, already selected. The click and the direct call are both
    // tried, since either could throw the page back to offset 0.
    QTest::mouseClick(lobby->findChild<QWidget*>("tab_game_1"), Qt::LeftButton);
    QCOMPARE(lobby->pageOffset(), 10);
    lobby->selectTab(0);
    QCOMPARE(lobby->pageOffset(), 10);
    QTest::mouseClick(lobby->findChild<QWidget*>("tab_game_2"), Qt::LeftButton);
    QCOMPARE(lobby->pageOffset(), 0);
    QCOMPARE(lobby->mainGame()->gameName, QString("Main 1"));
  }

  // While a game hides the lobby its tiles' images are let go, decoded nowhere; shown again, the
  // lobby reads them back from the image cache's disk at once, without asking the server.
  void aHiddenLobbyLetsGoOfItsImagesAndShowsThemAgainAtOnce() {
    Fixture f;
    GameLobbyScreen* lobby = nullptr;
    f.openWithOneImage(lobby);
    // The helper's checks end only the helper, so without this the test would go on with a lobby
    // that may be null or an image that never came.
    if (QTest::currentTestFailed()) return;
    NetworkImageCache& images = f.container.read(networkImageCacheProvider);
    const QString url = f.server.url("/img/tile.png");
    auto* tile = lobby->findChild<QWidget*>("subgame_100");
    QVERIFY(tile);
    // Draws the tile afresh and counts pure red among every fourth pixel in both directions,
    // enough to compare two drawings without visiting each pixel.
    const auto redPixels = [tile] {
      const QImage shot = tile->grab().toImage();
      int n = 0;
      for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4) n += shot.pixelColor(x, y) == QColor(Qt::red);
      return n;
    };
    f.clock.advance(3000);  // the tile's entrance
    QTRY_VERIFY(redPixels() > 0);
    const int shown = redPixels();

    lobby->hide();
    QVERIFY(!images.cached(url));
    lobby->show();
    // Checked straight after show(), with no waiting: the read from disk has to finish inside that
    // call.
    QVERIFY(images.cached(url).has_value());
    // The clock has not moved since the lobby was shown, so an equal count also means that the
    // tile does not start its entrance again from nothing.
    QCOMPARE(redPixels(), shown);
    QCOMPARE(f.server.requests("/img/tile.png").size(), 1);
  }

  // An image kept on disk whose file turned into something that never answers a read (a named
  // pipe) holds nothing: the lobby shows again at once, and the image comes from the server anew.
  void aNamedPipeInTheImageCacheHoldsNoLobby() {
    Fixture f;
    GameLobbyScreen* lobby = nullptr;
    f.openWithOneImage(lobby);
    if (QTest::currentTestFailed()) return;
    NetworkImageCache& images = f.container.read(networkImageCacheProvider);
    const QString url = f.server.url("/img/tile.png");
    lobby->hide();  // lets go of the decoded image: the next show reads the disk
    QString entry;  // the image's file in the cache
    // Looks for the cache's data files, which end in .d, and passes over those under /prepared/.
    // One image was loaded, so one entry is expected.
    for (QDirIterator it(f.config.dataDir + "/image_cache", {"*.d"}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
      if (const QString path = it.next(); !path.contains("/prepared/")) entry = path;
    }
    // Removing fails on an empty path too, so this also proves that an entry was found. The file
    // must go first to free its path for the pipe.
    QVERIFY(QFile::remove(entry));
    NamedPipe pipe(entry);
    QVERIFY(pipe.made());
    // Measures real time, because a read stuck on the pipe would block the thread whatever the
    // fixture's clock says.
    QElapsedTimer took;
    took.start();
    lobby->show();
    QVERIFY2(took.elapsed() < 2000, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(pipe.released(), 0);
    auto* tile = lobby->findChild<QWidget*>("subgame_100");
    QVERIFY(tile && tile->isVisible());
    f.clock.advance(3000);  // the tile's entrance
    QTRY_VERIFY(images.cached(url).has_value());
    // One request from the first load and one to replace the entry that could not be read.
    QCOMPARE(f.server.requests("/img/tile.png").size(), 2);
    QTRY_COMPARE(tile->grab().toImage().pixelColor(tile->width() / 2, tile->height() / 2),
                 QColor(Qt::red));
  }

  // A tile whose image server hangs: its spinner turns on the clock, not from its own paint, and
  // the image cache's time-out ends the wait with the failure look, after which it is still.
  void aTileWaitingForItsImageRepaintsOnlyOnTheClock() {
    Fixture f;
    f.server.on("GET", "/img/tile.png").hold();
    f.loggedIn({1}, "/img/tile.png");
    GameLobbyScreen* lobby = f.lobby();
    f.navigator->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.navigator.get()));
    auto* tile = lobby->findChild<QWidget*>("subgame_100");
    QVERIFY(tile && tile->isVisible());
    PaintCounter counter(tile);
    QTest::qWait(100);  // the first paint after showing
    // Paints caused by showing the window are not the spinner's, so counting starts over once they
    // are through.
    counter.paints = 0;
    QTest::qWait(200);  // the clock stands still: nothing moves
    QCOMPARE(counter.paints, 0);
    f.clock.advance(1000);  // the entrance and the spinner
    QTRY_VERIFY(counter.paints > 0);
    // Together with the second already advanced, this carries the clock past the time-out. The
    // real wait after it lets the failure reach the tile and be painted before the count is reset.
    f.clock.advance(NetworkImageCache::kTransferTimeoutMs);
    QTest::qWait(100);
    counter.paints = 0;
    f.clock.advance(1000);
    QTest::qWait(100);
    QCOMPARE(counter.paints, 0);
  }

  void disabledGamesOnlyToast_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("name");
    // The name alone would lead to /quorloJoker, so this row shows that id 10 is refused before
    // the name is looked at.
    QTest::newRow("id 10 whatever its name") << qint64(10) << "Quorlo Joker Timer";
    QTest::newRow("no game") << qint64(4) << "Bingo";
  }
  void disabledGamesOnlyToast() {
    QFETCH(qint64, id);
    QFETCH(QString, name);
    Fixture f;
    f.loggedIn({1});
    GameLobbyScreen* lobby = f.lobby();
    lobby->onSubGameTap(sub(id, name));
    QCOMPARE(f.navigator->routeNames(), QStringList{"/dashboard"});
    QCOMPARE(f.toast(), QString("This game is currently disabled."));
    QVERIFY(!lobby->isNavigating());
  }

  void sessionErrorsShowOnceAndTheirOkLogsOut() {
    Fixture f;
    f.loggedIn({1});
    f.lobby();
    // Two colons on purpose: the title is the text before the first and the message the text after
    // the last, so "Someone else" in between is not tested for.
    f.profile().setSessionError("Session Expired: Someone else: logged in");
    QCOMPARE(f.dialogs(), 1);
    auto* dialog = f.navigator->findChild<SessionExpiredDialog*>();
    QStringList texts;
    for (auto* label : dialog->findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains("Session Expired"));  // before the first colon
    QVERIFY(texts.contains("logged in"));        // after the last
    f.profile().setSessionError("Session Expired: Someone else: logged in");  // the same again
    QCOMPARE(f.dialogs(), 1);
    QAbstractButton* ok = nullptr;
    for (auto* b : dialog->findChildren<QAbstractButton*>()) {
      if (b->text() == "OK") ok = b;
    }
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    // The whole stack is compared: the dashboard must be gone, not merely covered by the login.
    // The error and the saved session are cleared as well.
    QCOMPARE(f.navigator->routeNames(), QStringList{"/login"});
    QCOMPARE(f.profile().state().sessionError, std::nullopt);
    QCOMPARE(f.container.read(userSessionProvider).sessionValue(), std::nullopt);
  }

  void aSessionErrorPendingOnArrivalIsShown() {
    Fixture f;
    f.loggedIn({1});
    // Set before the lobby exists, so a screen that only listened for later changes would never
    // show it.
    f.profile().setSessionError(ProfileNotifier::kBlocked);
    f.lobby();
    QCOMPARE(f.dialogs(), 1);
  }

  void backOpensTheExitPopup() {
    Fixture f;
    f.loggedIn({1});
    GameLobbyScreen* lobby = f.lobby();
    QTest::keyClick(lobby, Qt::Key_Escape);
    QVERIFY(f.navigator->findChild<AppExitPopUp*>() != nullptr);
  }

  void enteringSilencesEverything() {
    Fixture f;
    f.loggedIn({1});
    f.lobby();
    // Comparing the full list fixes the order of the three calls and rules out a repeated or
    // additional one.
    QCOMPARE(f.teardown, (QStringList{"stopAudio", "stopSpinMusic", "disconnectReruraZodaru"}));
  }

  // With W = 1600 a tab is s = 220 wide. Two tabs start at (1600 - 440) / 2 = 580, which puts the
  // centres at 580 + 110 - 80 = 610 and 580 + 330 - 80 = 830. The 80 taken off is 0.05 * W, the
  // left edge of the panel below, so the result counts from the panel and not from the screen.
  void theTongueFollowsTheSelectedTab() {
    const double W = 1600;
    const double s = 0.1 * W + 60;
    QCOMPARE(GamePanelPainter(0, 2, W).tongueCentre(), (W - 2 * s) / 2 + 0.5 * s - 0.05 * W);
    QCOMPARE(GamePanelPainter(1, 2, W).tongueCentre(), (W - 2 * s) / 2 + 1.5 * s - 0.05 * W);
    // No tabs are measured as one: 690 + 110 - 80 = 720, the middle of a panel 1440 wide.
    QCOMPARE(GamePanelPainter(0, 0, W).tongueCentre(), (W - s) / 2 + 0.5 * s - 0.05 * W);
    const QRectF panel(80, 126, 1440, 585);
    const QRectF bounds = GamePanelPainter(0, 2, W).outline(panel).boundingRect();
    // The tongue hangs 120 below the panel, from 711 to 831, and nothing of the outline rises
    // above the panel's top at 126.
    QCOMPARE(bounds.bottom(), panel.bottom() + 120);
    QCOMPARE(bounds.top(), panel.top());
  }
};

// Supplies main() with an application object, which the widgets need. The .moc include that
// follows is required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(GameLobbyScreenTest)
#include "tst_game_lobby_screen.moc"
