/*
 * Draws two card games' widgets on one 1600 by 900 canvas and saves them as pictures: bets open,
 * result shown, then two popups painted over the result. Styles picks a game's look, Scene builds
 * the widgets over a scripted link and a virtual clock, and the test sets a round on the link,
 * advances the clock, lets the event loop run and saves. Files are written when
 * TAMVI_SCREENSHOT_DIR is set. No picture is compared with a stored one, so someone has to look at
 * them.
 */
#include "card_ui_fixture.h"
#include "support/ruror12_harness.h"

#include "core/assets/fonts.h"
#include "features/card_games/presentation/card_betting_grid.h"
#include "features/card_games/presentation/card_bottom_section.h"
#include "features/card_games/presentation/card_center_displays.h"
#include "features/card_games/presentation/card_popup_service.h"
#include "features/card_games/presentation/card_top_bar.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;
using namespace tamvi::cards;

namespace {

// One game's widgets on its background, as a screen lays them out, over a scripted round.
struct Styles {
  const char* name;
  AssetGenImage background;
  // The style members are references, so the objects behind cardStyles() must outlive every Styles
  // made from them.
  const BettingGridStyle& grid;
  const BottomSectionStyle& bottom;
  const ChipsStyle& chips;
  const ActionButtonsStyle& buttons;
  const CenterDisplayStyle& centre;
  const GameIdStyle& gameId;
  const CardPopupStyle& popup;
  QString title;
};

Styles ruror12Styles() {
  return {"ruror12",
          AssetGenImage("assets/ruror_12/lucky_game_bg.webp"),
          ruror12::cardStyles().bettingGrid,
          ruror12::cardStyles().bottomSection,
          ruror12::cardStyles().chips,
          ruror12::cardStyles().actionButtons,
          ruror12::cardStyles().centerDisplay,
          ruror12::cardStyles().gameId,
          ruror12::cardStyles().cardPopup,
          "QUORLO JOKER"};
}
Styles quorloStyles() {
  return {"quorlo_joker",
          AssetGenImage("assets/quorlo_joker/quorlo_background.jpg"),
          quorlo::cardStyles().bettingGrid,
          quorlo::cardStyles().bottomSection,
          quorlo::cardStyles().chips,
          quorlo::cardStyles().actionButtons,
          quorlo::cardStyles().centerDisplay,
          quorlo::cardStyles().gameId,
          quorlo::cardStyles().cardPopup,
          "ZODIR IDIZ"};
}

class Backdrop final : public QWidget {
 public:
  Backdrop(AssetGenImage image, QWidget* parent) : QWidget(parent), image_(image) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    image_.paint(p, rect(), fitted(ImageFit::fill));
  }

 private:
  AssetGenImage image_;
};

struct Scene : Ruror12Harness {
  explicit Scene(const Styles& s) {
    loadProfile();
    canvas = new QWidget;
    canvas->resize(1600, 900);
    new Backdrop(s.background, canvas);
    // The backdrop is the canvas's one child at this moment, so findChild returns it. A widget
    // created earlier would be stretched in its place, and would lie under the backdrop because
    // later siblings stack on top.
    canvas->findChild<QWidget*>()->setGeometry(canvas->rect());
    bar = new CardTopBar(container, link, {s.title, {}}, canvas);
    bar->setGeometry(QRect(QPoint(0, 0), QSize(1600, bar->sizeHint().height())));
    grid = new CardBettingGrid(clock, link, s.grid, canvas);
    const bool right = s.grid.rowsFirst;  // the twelve-card board stands left
    // With rowsFirst the grid spans x 24 to 1024 and the hub starts at 1180; otherwise the hub
    // spans 160 to 400 and the grid starts at 640, so the two do not overlap.
    grid->setGeometry(right ? 24 : 640, 72, 1000, 600);
    hub = new CenterResult(clock, s.centre, canvas);
    hub->setGeometry(right ? 1180 : 160, 220, 240, 240);
    id = new CardGameIdDisplay(link, s.gameId, canvas);
    bottom = new CardBottomSection(container, clock, link, s.bottom, s.chips, s.buttons, canvas);
    bottom->setGeometry(canvas->rect());
    canvas->show();
  }
  // This body runs before the members and the base are destroyed, so the widgets go while the
  // link, clock and container they were given still exist.
  ~Scene() { delete canvas; }
  void save(const QString& file) {
    const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    // QVERIFY returns from save alone: a failed write fails the test, but the caller carries on.
    QVERIFY(canvas->grab().save(dir + "/" + file));
  }
  ScriptedCardLink link;
  QWidget* canvas;
  CardTopBar* bar;
  CardBettingGrid* grid;
  CenterResult* hub;
  CardGameIdDisplay* id;
  CardBottomSection* bottom;
};

// Needs n of at least 1, because the latest result is the first row.
CardResults someResults(int n) {
  CardResults r;
  for (int i = 0; i < n; ++i) {
    CardResultRow row;
    row.periodNo = 1200 - i;
    // Steps of 5 modulo 12 reach all twelve numbers before one repeats; seven rows give 1, 6, 11,
    // 4, 9, 2, 7.
    row.winNumber = 1 + (i * 5) % 12;
    row.jackpot = i % 3 == 0 ? 1 + i : 1;
    row.time = QStringLiteral("2026-01-01 09:%1:30").arg(55 - i * 2, 2, 10, QLatin1Char('0'));
    r.historyList << row;
  }
  r.latestRoundResult = r.historyList.first();
  r.winAmount = QStringLiteral("150.00");
  return r;
}

}  // namespace

class CardUiScreenshotsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { loadFonts(); }

  void theWidgetsAreDrawn_data() {
    QTest::addColumn<bool>("quorlo");
    QTest::newRow("ruror12") << false;
    QTest::newRow("quorlo_joker") << true;
  }
  void theWidgetsAreDrawn() {
    QFETCH(bool, quorlo);
    const Styles s = quorlo ? quorloStyles() : ruror12Styles();
    Scene scene(s);
    scene.link.setResults(someResults(7));
    CardRound r;
    r.timerStatus = 1;
    r.timerBetTime = 45;
    r.selectedValue = 10;
    // KD's 60 equals ROW_K's 50 plus COL_D's 10. It has no last chip and is left out of totalBet:
    // 15 + 100 + 50 + 10 = 175.
    r.activeBets = {{"JH", 15}, {"QS", 100}, {"ROW_K", 50}, {"COL_D", 10}, {"KD", 60}};
    r.cardLastChip = {{"JH", 5}, {"QS", 100}, {"ROW_K", 50}, {"COL_D", 10}};
    r.totalBet = 175;
    scene.link.setRound(r);
    CenterInput in;
    in.size = 400;
    in.rankImage = s.bottom.rankList[1];
    in.suitImage = s.bottom.suitList[2];
    in.multiplierImage = s.bottom.multiplierList[3];
    scene.hub->setInput(in);
    scene.clock.advance(1000);
    // The clock moves virtual time only; repaints and queued events need the real event loop,
    // which this wait runs.
    QTest::qWait(50);
    scene.save(QString("card_ui_%1_betting.png").arg(s.name));

    // The draw, the result shown: the winning card and the win.
    r.timerStatus = 2;
    r.timerBetTime = 15;
    r.noMoreBet = true;
    r.resultShowTime = true;
    r.winCard = "KD";
    scene.link.setRound(r);
    scene.clock.advance(1000);
    QTest::qWait(50);
    scene.save(QString("card_ui_%1_result.png").arg(s.name));

    // Popups over it.
    CardPopupService popups(scene.clock, s.popup, [] { return nullptr; });
    // Taken once, so each popup is painted on its own copy of the result screen and not over the
    // popup before it.
    const QImage base = scene.canvas->grab().toImage();
    for (auto [file, content] : {std::pair{"win", CardPopupContent{std::nullopt, "150.0"}},
                                 std::pair{"bet", CardPopupContent{s.popup.betSuccess, {}}}}) {
      QImage shot = base;
      QPainter p(&shot);
      CardPopupPainter(s.popup, content).paint(p, shot.size());
      p.end();
      const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR");
      if (!dir.isEmpty()) shot.save(QString("%1/card_ui_%2_popup_%3.png").arg(dir, s.name, file));
    }
  }
};

QTEST_MAIN(CardUiScreenshotsTest)
#include "tst_card_ui_screenshots.moc"
