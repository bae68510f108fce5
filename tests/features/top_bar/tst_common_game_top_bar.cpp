/*
 * Clicks the named parts of the game top bar and checks its texts, callbacks, routes, server
 * requests and window calls. A Fixture puts one bar, in lobby or game mode, on a page of the test
 * navigator and counts what the bar reports back. Click guards, the hover fade and the refresh
 * rotation run on the fixture's clock, so tests step them by exact milliseconds. Network effects
 * pass through the event loop instead, and those checks wait with the QTRY macros.
 */
#include "support/paint_bounds.h"
#include "support/screen_fixture.h"

#include "core/widgets/rerura_zodaru_exit_pop_up.h"
#include "features/profile/change_password_dialog.h"
#include "features/profile/profile_notifier.h"
#include "features/top_bar/common_game_top_bar.h"

#include <QAbstractButton>
#include <QDir>
#include <QEnterEvent>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// The callbacks capture this, so a Fixture must stay where it was built; a copy would leave the
// bar counting into the first one.
struct Fixture : ScreenFixture {
  explicit Fixture(bool lobby) {
    navigator->pushNamed("/host");
    CommonGameTopBar::Fields fields;
    fields.isLobby = lobby;
    fields.title = "QUORLO JOKER";
    fields.onClose = [this] { ++closes; };
    fields.onClaim = [this] { ++claims; };
    fields.onAutoClaimChanged = [this](bool on) { acValues << on; };
    bar = new CommonGameTopBar(container, fields, navigator->topPage());
    bar->setGeometry(0, 0, 1600, 54);
  }
  QWidget* part(const char* name) { return bar->findChild<QWidget*>(name); }
  // A null point means the centre of the part. QPoint(0, 0) counts as null too, so the top left
  // pixel cannot be clicked through this helper. The name must belong to a child of the bar, since
  // w is dereferenced at once.
  void click(const char* name, QPoint at = {}) {
    QWidget* w = part(name);
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
  }
  CommonGameTopBar* bar;
  int closes = 0;
  int claims = 0;
  QList<bool> acValues;
};

// Gives the middle of the close control at the right end of a tab. A tab 200 wide and 40 high has
// d = 20, so x = 200 - 10 - 10 = 180 and y = 20.
QPoint closeControl(QWidget* tab) {
  const int d = tab->height() / 2;
  return QPoint(tab->width() - d / 2 - tab->height() / 4, tab->height() / 2);
}

}  // namespace

class CommonGameTopBarTest : public QObject {
  Q_OBJECT

 private slots:
  void shownBalance_data() {
    QTest::addColumn<QString>("balance");
    QTest::addColumn<double>("pending");
    QTest::addColumn<QString>("shown");
    // 100 less 150 would be negative; the text stops at zero.
    QTest::newRow("stake beyond the balance") << "100" << 150.0 << "0.00";
    QTest::newRow("text with a fraction") << "99.5" << 0.0 << "99.50";
    QTest::newRow("no number") << "lots" << 0.0 << "0.00";
    QTest::newRow("less the stake") << "120" << 20.5 << "99.50";
  }
  void shownBalance() {
    QFETCH(QString, balance);
    QFETCH(double, pending);
    QFETCH(QString, shown);
    QCOMPARE(CommonGameTopBar::shownBalance(balance, pending), shown);
  }

  void lobbyModeHasNoGamePartsAndTheLockOpensThePasswordDialog() {
    Fixture f(true);
    QVERIFY(f.part("claimButton")->isHidden());
    QVERIFY(f.part("acButton")->isHidden());
    QVERIFY(f.part("gameTab")->isHidden());
    f.click("lockIcon");
    QVERIFY(f.navigator->findChild<ChangePasswordDialog*>() != nullptr);
  }

  void theNoticeReadsBetweenTheTabsAndTheButtons_data() {
    QTest::addColumn<int>("width");
    for (int w : {1024, 1280, 1366, 1600, 1920}) QTest::addRow("%d", w) << w;
  }
  // "FOR AMUSEMENT ONLY" stands in the room between the last tab and the lock icon at every
  // width, and a game's bar shows it at no less than four fifths of the lobby's size.
  void theNoticeReadsBetweenTheTabsAndTheButtons() {
    QFETCH(int, width);
    double lobbyHeight = 0;
    // The lobby goes first because its notice height is the measure for the game bar in the second
    // pass.
    for (bool lobby : {true, false}) {
      Fixture f(lobby);
      // The height keeps the ratio of the fixture's 1600 by 54 bar: a width of 1024 gives 34.56,
      // rounded to 35.
      f.bar->setGeometry(0, 0, width, qRound(width * 900.0 / 1600.0 * 0.06));
      QCoreApplication::processEvents();
      std::optional<QRectF> notice;
      for (const DrawnItem& d : drawnItems(f.bar)) {
        if (d.what.contains(QLatin1String("FOR AMUSEMENT ONLY"))) notice = d.rect;
      }
      QVERIFY(notice);
      if (const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        f.bar->grab().save(
            QStringLiteral("%1/top_bar_%2_%3.png").arg(dir, lobby ? "lobby" : "game").arg(width));
      }
      const QRect tab = f.part(lobby ? "lobbyTab" : "gameTab")->geometry();
      const QRect lock = f.part("lockIcon")->geometry();
      // QRect::right() is the last pixel inside the tab, so the notice must begin beyond it, while
      // it may touch the lock's left edge.
      QVERIFY2(notice->left() > tab.right() && notice->right() <= lock.left(),
               qPrintable(QStringLiteral("%1: notice %2..%3, tab ends %4, lock starts %5")
                              .arg(lobby ? "lobby" : "game")
                              .arg(notice->left())
                              .arg(notice->right())
                              .arg(tab.right())
                              .arg(lock.left())));
      if (lobby) {
        lobbyHeight = notice->height();
      } else {
        QVERIFY2(notice->height() >= 0.8 * lobbyHeight,
                 qPrintable(QStringLiteral("%1 px high, %2 in the lobby")
                                .arg(notice->height())
                                .arg(lobbyHeight)));
      }
    }
  }

  void gameModeLockDoesNothing() {
    Fixture f(false);
    QVERIFY(!f.part("claimButton")->isHidden());
    QVERIFY(!f.part("acButton")->isHidden());
    f.click("lockIcon");
    QVERIFY(f.navigator->findChild<ChangePasswordDialog*>() == nullptr);
  }

  void theWelcomeHasThreeBlanksAndTheBalanceFollowsTheProfile() {
    Fixture f(true);
    f.container.read(profileProvider).addBalance(30);
    QCOMPARE(f.bar->welcomeText(), QString("Welcome,   "));
    QCOMPARE(f.bar->balanceText(), QString("30.00"));
    // setFields() takes a whole Fields value, so the present one is copied first; a fresh one
    // would lose the title and the callbacks. 30 less the 12.5 pending leaves 17.50.
    auto fields = f.bar->fields();
    fields.pendingAmount = 12.5;
    f.bar->setFields(fields);
    QCOMPARE(f.bar->balanceText(), QString("17.50"));
  }

  // Close and claim share one guard. Had the disabled close taken it, the claim clicked straight
  // afterwards would be refused.
  void aDisabledCloseIsInertAndLeavesTheGuardAlone() {
    Fixture f(false);
    auto fields = f.bar->fields();
    fields.closeDisabled = true;
    f.bar->setFields(fields);
    QWidget* tab = f.part("gameTab");
    QTest::mouseClick(tab, Qt::LeftButton, {}, closeControl(tab));
    QCOMPARE(f.closes, 0);
    f.click("claimButton");  // the guard was not touched: accepted
    QCOMPARE(f.claims, 1);
    fields.closeDisabled = false;
    f.bar->setFields(fields);
    // The accepted claim now holds the guard, so 500 ms must pass before a close can count.
    f.clock.advance(500);
    QTest::mouseClick(tab, Qt::LeftButton, {}, closeControl(tab));
    QCOMPARE(f.closes, 1);
  }

  void acHasItsOwn350msGuard() {
    Fixture f(false);
    f.click("acButton");
    f.clock.advance(200);
    f.click("acButton");
    f.clock.advance(149);
    f.click("acButton");  // 349 ms after the first: too soon
    // A refused click does not restart the guard: the click at 400 ms is accepted although the
    // refused one came just 51 ms before it.
    f.clock.advance(51);
    f.click("acButton");                                // 400 ms after the first
    // Nothing writes the flag back into the fields, so both accepted clicks ask for the same
    // value.
    QCOMPARE(f.acValues, (QList<bool>{false, false}));  // asks for the other value of the flag
  }

  // The refresh takes the guard that the claim checks. 499 ms is too early and 500 ms is enough,
  // and the refused claim in between does not extend the wait.
  void claimWithin500msOfARefreshIsIgnored() {
    Fixture f(false);
    f.click("refreshBalance");
    f.clock.advance(499);
    f.click("claimButton");
    QCOMPARE(f.claims, 0);
    f.clock.advance(1);
    f.click("claimButton");
    QCOMPARE(f.claims, 1);
  }

  void theRefreshTurnsWhileTheProfileLoads() {
    Fixture f(true);
    f.container.read(userSessionProvider).saveToken("42");
    // Holding the answer keeps the profile loading, so the button goes on turning until the
    // timeout ends the request.
    f.server.on("GET", "/api/profile/42").hold();
    auto* refresh = f.bar->findChild<CommonRefreshBalanceButton*>();
    f.click("refreshBalance");
    QTRY_VERIFY(refresh->isTurning());
    f.clock.advance(250);
    QCOMPARE(refresh->angle(), 90.0);
    f.clock.advance(25'000);  // the request times out
    QTRY_VERIFY(!refresh->isTurning());
    const double stopped = refresh->angle();
    f.clock.advance(300);
    QCOMPARE(refresh->angle(), stopped);  // stops where it is
  }

  void minimiseHidesLeavesFullScreenAndMinimises() {
    Fixture f(true);
    f.click("minimiseButton");
    QCOMPARE(f.window.calls, (QStringList{"opacity 0", "fullScreen 0", "minimize"}));
  }

  void hoverButtonsGrowAndFadeOver150ms() {
    Fixture f(true);
    auto* button = qobject_cast<HoverIconButton*>(f.part("minimiseButton"));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(button, &enter);
    QVERIFY(button->isHovered());
    f.clock.advance(75);
    // Half of the 150 ms has passed, so the value stands at half.
    QCOMPARE(button->hoverValue(), 0.5);
    f.clock.advance(75);
    QCOMPARE(button->hoverValue(), 1.0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    QVERIFY(!button->isHovered());
    f.clock.advance(150);
    QCOMPARE(button->hoverValue(), 0.0);
  }

  void closeAsksThenLogsOut() {
    Fixture f(true);
    f.container.read(userSessionProvider).saveToken("42");
    f.click("closeButton");
    auto* popup = f.navigator->findChild<ReruraZodaruExitPopUp*>();
    QVERIFY(popup);
    QAbstractButton* yes = nullptr;
    for (auto* b : popup->findChildren<QAbstractButton*>()) {
      if (b->text() == "YES") yes = b;
    }
    QVERIFY(yes);
    QTest::mouseClick(yes, Qt::LeftButton);
    // The login route replaces the whole stack, /host included, and the session is cleared at
    // once. The logout request reaches the server later, so that check waits.
    QCOMPARE(f.navigator->routeNames(), QStringList{"/login"});
    QCOMPARE(f.container.read(userSessionProvider).sessionValue(), std::nullopt);
    QTRY_COMPARE(f.server.requests("/api/logout").size(), 1);
  }
};

QTEST_MAIN(CommonGameTopBarTest)
#include "tst_common_game_top_bar.moc"
