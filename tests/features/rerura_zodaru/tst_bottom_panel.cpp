/*
 * Drives the bottom control panel with real mouse events and checks the outcome in the shared
 * round state, the recorded sounds and the requests that reach the fixture's server. Each test
 * builds its own Panel, so no bets or sounds carry over between tests. Bets are staged either by
 * tapping or directly through the engine, which adds no tap sound, and time is moved by hand with
 * tick, second and clock().advance. Tests that need the betting lock first call connect, then tick
 * to 9 and advance 600 ms.
 */
#include "support/rerura_screen_fixture.h"

#include "features/rerura_zodaru/presentation/widgets/info/info_dialog.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_bottom.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_result.h"
#include "features/rerura_zodaru/presentation/widgets/single_bet_grid.h"

#include <QJsonArray>

using namespace tamvi;
using namespace tamvi::rerura;
using namespace tamvi::test;

namespace {

const QString kClick = "assets/sound/click_sound.wav";

struct Panel : ReruraScreenFixture {
  explicit Panel(bool printing = true) : ReruraScreenFixture(printing) {
    recorder.balance = 1000000;
    profile().addBalance(1000000);
    bottom = new ReruraZodaruBottom(container(), host());
    bottom->setScreenSize(1600, 900);
    // The height is asked for only after the panel has been given its 1600 by 900 screen.
    bottom->setGeometry(0, 600, 1600, int(bottom->wantedHeight()));
    bottom->show();
  }
  void tap(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
  // Sums selectedValue over the staged lines, so lines of 4 and 6 give 10 and an empty round gives
  // 0.
  int staked() const {
    int total = 0;
    for (const TcBetModel& line : engineState().addReruraZodaruBets) total += line.selectedValue;
    return total;
  }
  // The cast lets the const staked() reach state(); the result is a const reference, so the round
  // can't be altered through it.
  const ReruraZodaruState& engineState() const { return const_cast<Panel*>(this)->state(); }
  ReruraZodaruBottom* bottom;
};

}  // namespace

class BottomPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void whileBettingIsLockedEveryControlIsInertAndSilent() {
    Panel f;
    // Stages 10 on number 4 of wheel 1, so that double and clear would have something to change if
    // they did act.
    f.engine().singleAddBet(4, 10, 1);
    f.connect();
    f.tick(9, 1);
    f.clock().advance(600);
    QVERIFY(f.state().noMoreBet);
    f.audio.clear();
    // auto makes a copy here; a reference would compare the list with itself and hide any change.
    const auto before = f.state().addReruraZodaruBets;
    for (GreenBtnWidget* b :
         {f.bottom->doubleUp(), f.bottom->betOrRepeat(), f.bottom->info(), f.bottom->clear()}) {
      QVERIFY(!b->isActive());
      f.tap(b);
    }
    for (const auto* list :
         {&f.bottom->chips(), &f.bottom->randomDoubles(), &f.bottom->randomTriples()}) {
      for (PickButton* p : *list) f.tap(p);
    }
    QVERIFY(f.taps().isEmpty());
    QCOMPARE(f.state().addReruraZodaruBets, before);
  }

  // A chip or a random pick acts only on a release of a press that began on it while betting
  // was open. A press held from the lock into the next round, or a release with no press on it
  // (the pointer let go over it after a cover it was pressed on went away), places nothing.
  void aPickActsOnlyForAPressMadeOnItWhileBettingWasOpen() {
    Panel f;
    f.connect();
    f.tick(9, 1);
    f.clock().advance(600);
    QVERIFY(f.state().noMoreBet);
    PickButton* triple = f.bottom->randomTriples()[0];
    // The press falls inside the lock and its release comes after the next round has opened.
    QTest::mousePress(triple, Qt::LeftButton, {}, triple->rect().center());
    f.second(100, 1);
    f.clock().advance(2000);
    QVERIFY(!f.state().noMoreBet);
    f.audio.clear();
    QTest::mouseRelease(triple, Qt::LeftButton, {}, triple->rect().center());
    // This chip sets selectedValue to 20 when properly tapped, so any other value below shows the
    // lone release was ignored.
    PickButton* chip = f.bottom->chips()[3];
    QTest::mouseRelease(chip, Qt::LeftButton, {}, chip->rect().center());
    QVERIFY(f.state().w3Bets.isEmpty());
    QVERIFY(f.state().selectedValue != 20);
    QVERIFY(f.taps().isEmpty());
    // A full click on the same button places its 5 triples, which shows that the button works and
    // only the stale press was refused.
    f.tap(triple);
    QCOMPARE(f.state().w3Bets.size(), 5);
  }

  void betInPrintingModeRepeatOtherwiseSwappedAtOnce() {
    Panel f;
    QCOMPARE(f.bottom->betOrRepeat()->label(), QString("BET"));
    QVERIFY(!f.bottom->betOrRepeat()->isActive());  // nothing staged
    f.engine().singleAddBet(4, 10, 1);
    QVERIFY(f.bottom->betOrRepeat()->isActive());
    // A staged bet is not enough: the button also goes inactive while a bet is loading.
    f.bets().setLoading(true);
    QVERIFY(!f.bottom->betOrRepeat()->isActive());
    f.bets().setLoading(false);
    f.settings().setAutoClaim(false);
    QCOMPARE(f.bottom->betOrRepeat()->label(), QString("REPEAT"));
    QVERIFY(!f.bottom->betOrRepeat()->isActive());  // nothing to repeat
    // Saves the line staged above as the last bets, which is what makes REPEAT active.
    f.engine().saveLastBetsForRepeat();
    QVERIFY(f.bottom->betOrRepeat()->isActive());
    f.settings().setAutoClaim(true);
    QCOMPARE(f.bottom->betOrRepeat()->label(), QString("BET"));
  }

  void betSendsThePendingLinesWithThePrintingFlag() {
    Panel f;
    f.server().on("POST", "/api/rerura_zodaru/bet").hold();
    f.engine().singleAddBet(4, 10, 1);
    f.engine().singleAddBet(42, 5, 2);
    f.tap(f.bottom->betOrRepeat());
    // The request arrives through the event loop, so this polls; first() below relies on one
    // request being there.
    QTRY_COMPARE(f.server().requests("/api/rerura_zodaru/bet").size(), 1);
    const QJsonObject body =
        f.server().requests("/api/rerura_zodaru/bet").first().json().toObject();
    QCOMPARE(body.value("isprinter").toBool(), true);
    QCOMPARE(f.state().lastReruraZodaruBets.size(), 2);
    QCOMPARE(f.taps(), QStringList{kClick});
  }

  void anActionButtonDropsARepeatWithinTenMilliseconds() {
    Panel f;
    f.engine().singleAddBet(1, 2, 1);
    GreenBtnWidget* up = f.bottom->doubleUp();
    f.tap(up);
    QCOMPARE(f.state().w1Bets.value(1), 4);
    f.clock().advance(5);
    f.tap(up);
    QCOMPARE(f.state().w1Bets.value(1), 4);
    // This is only 6 ms after the dropped tap, so it would fail if a dropped tap restarted the ten
    // millisecond window.
    f.clock().advance(6);  // 11 ms after the accepted one
    f.tap(up);
    QCOMPARE(f.state().w1Bets.value(1), 8);
    QCOMPARE(f.taps(), (QStringList{kClick, kClick}));
  }

  void infoOpensTheInfoDialog() {
    Panel f;
    f.tap(f.bottom->info());
    QVERIFY(f.navigator->findChild<InfoDialog*>() != nullptr);
    QCOMPARE(f.taps(), QStringList{kClick});
  }

  void clearAndChips() {
    Panel f;
    f.tap(f.bottom->chips()[3]);
    QCOMPARE(f.state().selectedValue, 20);
    QVERIFY(f.bottom->chips()[3]->isSelected());
    // Tapping a chip only chooses the value; the stake that clear removes has to be added
    // separately.
    f.engine().singleAddBet(1, 20, 1);
    f.tap(f.bottom->clear());
    QVERIFY(f.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(f.taps(), (QStringList{kClick, "assets/sound/Unselect.mp3"}));
  }

  void randomPicksCountAndShowTheirSelection() {
    Panel f;
    QCOMPARE(f.bottom->randomDoubles().last()->label(), QString("75"));
    QCOMPARE(f.bottom->randomTriples().last()->label(), QString("100"));
    f.tap(f.bottom->randomDoubles().last());
    QCOMPARE(f.state().w2Bets.size(), 75);
    QVERIFY(f.bottom->randomDoubles().last()->isSelected());
    f.tap(f.bottom->randomTriples()[0]);
    QCOMPARE(f.state().w3Bets.size(), 5);
    QVERIFY(f.bottom->randomTriples()[0]->isSelected());
    // Turning to triple page 100 drops the highlight of the pick made on the earlier page, and
    // adds no pick sound to the two counted below.
    f.engine().updateGrid(100, 1);
    QCOMPARE(f.bottom->triplePage(), QString("100"));
    QVERIFY(!f.bottom->randomTriples()[0]->isSelected());
    QCOMPARE(f.taps().filter("num_select").size(), 2);
  }

  // The actions are bound once, not on each publish: after a minute of ticks every control
  // still acts once per tap, on the round as it stands.
  void afterManyTicksEachTapActsOnce() {
    Panel f;
    f.connect();
    // Runs 60 ticks, from 90 down to 31, which stays well above the 9 at which other tests reach
    // the lock.
    for (int t = 90; t > 30; --t) f.tick(t, 1);
    f.audio.clear();
    f.tap(f.bottom->chips()[3]);
    QCOMPARE(f.state().selectedValue, 20);
    f.tap(f.bottom->randomDoubles().last());
    QCOMPARE(f.state().w2Bets.size(), 75);
    f.tap(f.bottom->randomTriples()[0]);
    QCOMPARE(f.state().w3Bets.size(), 5);
    // Taken before doubling and compared as a ratio, so the check doesn't depend on what the 80
    // random picks cost.
    const int staked = f.staked();
    f.tap(f.bottom->doubleUp());
    QCOMPARE(f.staked(), 2 * staked);
    // No time passes after the double tap, yet clear still acts: the repeat window of one button
    // does not block another.
    f.tap(f.bottom->clear());
    QVERIFY(f.state().addReruraZodaruBets.isEmpty());
    const QString pick = "assets/sound/num_select.mp3";
    QCOMPARE(f.taps(), (QStringList{kClick, pick, pick, kClick, "assets/sound/Unselect.mp3"}));
  }

  void playBoxAndMessageLine() {
    Panel f;
    QCOMPARE(f.bottom->playText(), QString("0"));
    QCOMPARE(f.bottom->winText(), QString());
    f.results().setWinAmount(50);
    QCOMPARE(f.bottom->winText(), QString("50  "));
    // A message of spaces only counts as blank, so the footer text is shown in its place.
    f.engine().setMessage("   ");
    QCOMPARE(f.bottom->messageText(), QString(ReruraZodaruBottom::kFooter));
    f.engine().setMessage("BETS CLEARED");
    QCOMPARE(f.bottom->messageText(), QString("BETS CLEARED"));
  }

  void theResultStripShowsSixRoundsLatestFirst() {
    Panel f;
    QVERIFY(f.bottom->results()->items().isEmpty());
    QList<ResultReruraZodaru> list;
    for (int i = 0; i < 10; ++i) {
      ResultReruraZodaru r;
      // The offsets give three, two and one digits without padding, so round 0 reads 100, 10, 0
      // and a swapped wheel or round would show.
      r.wheel3winResult = QStringLiteral("%1").arg(100 + i);
      r.wheel2winResult = QStringLiteral("%1").arg(10 + i);
      r.wheel1winResult = QString::number(i);
      list << r;
    }
    // Fewer than six rounds are shown as they are, with no filler entries.
    f.results().setListData(list.mid(0, 3));
    QCOMPARE(f.bottom->results()->items().size(), 3);
    // The second call replaces the first list; ten rounds are cut to six from the front, so the
    // source list must already have the latest round first.
    f.results().setListData(list);
    const auto items = f.bottom->results()->items();
    QCOMPARE(items.size(), 6);
    QCOMPARE(items.first(), (QStringList{"100", "10", "0"}));
  }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it or the
// meta-object code is missing at link time.
QTEST_MAIN(BottomPanelTest)
#include "tst_bottom_panel.moc"
