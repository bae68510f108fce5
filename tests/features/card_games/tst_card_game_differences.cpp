// Every difference between the two card games' in-game widgets, one row each, checked on the
// shared widgets built with each game's configuration: a shared widget can never silently erase
// one.

#include "card_ui_fixture.h"
#include "support/account_fixture.h"

#include "core/assets/fonts.h"
#include "features/card_games/presentation/card_betting_grid.h"
#include "features/card_games/presentation/card_bottom_section.h"
#include "features/card_games/presentation/card_center_displays.h"
#include "features/card_games/presentation/card_chips_buttons.h"
#include "features/card_games/presentation/card_popup_service.h"
#include "features/card_games/presentation/card_top_bar.h"
#include "features/profile/profile_state.h"
#include "features/quorlo_joker/presentation/quorlo_joker_styles.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_top_bar.h"
#include "features/zodir_idiz_12/presentation/ruror12_styles.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_top_bar.h"

#include <QtTest>

#include <functional>

using namespace tamvi;
using namespace tamvi::test;
using namespace tamvi::cards;

namespace {

// Holds references into the style sets, not copies, so those sets must outlive any Config. The
// title is the one member held by value.
struct Config {
  const CardPopupStyle& popup;
  const GameIdStyle& gameId;
  const CenterDisplayStyle& centre;
  const BettingGridStyle& grid;
  const BottomSectionStyle& bottom;
  const ChipsStyle& chips;
  const ActionButtonsStyle& buttons;
  QString title;
};

// Builds both configurations on the first call and returns the same two objects from then on,
// which lets GameUi keep a reference. The initialisers are matched to Config's members by
// position, so the two must keep the same order.
const Config& configOf(bool quorlo) {
  static const Config r{ruror12::cardStyles().cardPopup,     ruror12::cardStyles().gameId,
                        ruror12::cardStyles().centerDisplay, ruror12::cardStyles().bettingGrid,
                        ruror12::cardStyles().bottomSection, ruror12::cardStyles().chips,
                        ruror12::cardStyles().actionButtons, ruror12::Ruror12TopBar::kTitle};
  static const Config q{quorlo::cardStyles().cardPopup,     quorlo::cardStyles().gameId,
                        quorlo::cardStyles().centerDisplay, quorlo::cardStyles().bettingGrid,
                        quorlo::cardStyles().bottomSection, quorlo::cardStyles().chips,
                        quorlo::cardStyles().actionButtons, quorlo::QuorloJokerTopBar::kTitle};
  return quorlo ? q : r;
}

// The shared widgets of one game, laid out on a 1600 x 900 canvas over a scripted round.
struct GameUi : AccountFixture {
  // The popup service gets a function instead of the navigator itself, because the navigator is
  // made only in the body below. The clock, the container and the navigator come from
  // AccountFixture, whose part is built before these members.
  explicit GameUi(const Config& c)
      : config(c), popups(clock, c.popup, [this] { return navigator.get(); }) {
    makeNavigator().pushNamed("/game");
    canvas = makeCanvas();
    grid = new CardBettingGrid(clock, link, c.grid, canvas);
    // The board's box is sized for a 1600 x 900 canvas and put at the origin, so the cells' boxes
    // can be compared with fixed pixel distances.
    grid->setGeometry(QRect(
        QPoint(0, 0), CardBettingGrid::boxSize(c.grid, DesignMetrics(QSizeF(1600, 900))).toSize()));
    bottom = new CardBottomSection(container, clock, link, c.bottom, c.chips, c.buttons, canvas);
    // The section covers the whole canvas, so the geometry of its parts can be read as canvas
    // coordinates.
    bottom->setGeometry(canvas->rect());
    bar = new CardTopBar(container, link, {c.title, {}}, canvas);
    canvas->show();
  }
  // The canvas goes first and takes the grid, the bottom section and the bar with it, while the
  // link, the popups and the base fixture they were built on still exist.
  ~GameUi() { delete canvas; }
  // The spot's layout box in the grid's coordinates, so two spots can be compared directly.
  QRectF cell(const char* spot) { return grid->cell(spot)->layoutBox(); }
  const Config& config;
  ScriptedCardLink link;
  CardPopupService popups;
  QWidget* canvas;
  CardBettingGrid* grid;
  CardBottomSection* bottom;
  CardTopBar* bar;
};

using Probe = std::function<QVariant(GameUi&)>;

// The probes by difference name. The data slot fills this table and the test looks the probe up
// again, so the Qt Test table has to carry only the name. The local static keeps it alive between
// the two slots.
QHash<QString, Probe>& probes() {
  static QHash<QString, Probe> table;
  return table;
}

// Registers one difference: the probe under its name, and a data row with that name and both
// expected values, ruror12 first. Names must be unique, because inserting a second probe under the
// same name replaces the first, and both rows would then run the later one.
void row(const char* name, QVariant ruror12, QVariant quorlo, Probe probe) {
  probes().insert(name, std::move(probe));
  QTest::newRow(name) << QString(name) << ruror12 << quorlo;
}

// Passes the length along with the pointer, so the conversion does not depend on a terminating
// zero.
QString path(const AssetGenImage& image) {
  return QString::fromLatin1(image.path().data(), int(image.path().size()));
}

}  // namespace

// One data-driven test covers the whole table. Some probes read a style value and others the
// widgets built from it, so a row can pin either the configuration or what a widget makes of it.
class CardGameDifferencesTest : public QObject {
  Q_OBJECT

 private slots:
  // Called once before the data slot and the test, so the fonts are there before the first GameUi
  // is built.
  void initTestCase() { loadFonts(); }

  void eachGameKeepsItsOwn_data() {
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QVariant>("ruror12");
    QTest::addColumn<QVariant>("quorlo");

    // Popups.
    row("popups: a no-more-bets picture", false, true, [](GameUi& g) {
      g.popups.showNoMoreBets();
      return QVariant(g.popups.currentContent().has_value());
    });
    row("popups: debug lines", "", "Quorlo Popup -> ",
        [](GameUi& g) { return QVariant(g.config.popup.logPrefix); });

    // Top bar and game id.
    row("top bar: title", "QUORLO JOKER", "ZODIR IDIZ",
        [](GameUi& g) { return QVariant(g.bar->bar()->fields().title); });
    row("game id: colour", "#33691e", "#aef359",
        [](GameUi& g) { return QVariant(g.config.gameId.color.name()); });
    row("game id: weight of the number", 700, 600,
        [](GameUi& g) { return QVariant(g.config.gameId.numberWeight); });
    row("game id: side padding", 8.0, 10.0,
        [](GameUi& g) { return QVariant(g.config.gameId.padX); });
    row("game id: anchored by its right edge", true, false,
        [](GameUi& g) { return QVariant(g.config.gameId.anchorRight); });

    // Wheel-centre displays.
    row("centre: background picture", "assets/ruror_12/lucky_wheel/ruror_12_center_bg_3.png",
        "assets/quorlo_joker/wheel/blue_wheel_bg.png",
        [](GameUi& g) { return QVariant(path(g.config.centre.background)); });
    // arg() prints a double in its shortest form, so a gap of 4.0 reads "4". Joining the four
    // numbers lets one row pin them together.
    row("centre: final rank / gap / suit / multiplier heights", "0.14 4 0.12 0.09",
        "0.1 2 0.08 0.065", [](GameUi& g) {
          const CenterDisplayStyle& s = g.config.centre;
          return QVariant(QStringLiteral("%1 %2 %3 %4")
                              .arg(s.rankH)
                              .arg(s.rankSuitGap)
                              .arg(s.suitH)
                              .arg(s.multiplierH));
        });
    row("centre: a missing multiplier keeps its place", false, true,
        [](GameUi& g) { return QVariant(g.config.centre.alwaysDrawMultiplier); });
    row("centre: pictures in the running strip", 9, 20,
        [](GameUi& g) { return QVariant(int(g.config.centre.slidingPictures.size())); });

    // Betting grid.
    row("grid: height of the board, of H", 0.61, 0.63,
        [](GameUi& g) { return QVariant(g.config.grid.gridH); });
    row("grid: board picture", "assets/ruror_12/bet_grid_bg.webp",
        "assets/quorlo_joker/bet_grid_bg.png",
        [](GameUi& g) { return QVariant(path(g.config.grid.background)); });
    // Compares the right edge of the J row's spot with the left edge of a card in that row, so it
    // tests the layout and not a setting.
    row("grid: row spots left of the cards", true, false,
        [](GameUi& g) { return QVariant(g.cell("ROW_J").right() < g.cell("JH").left()); });
    row("grid: column spots take equal shares", true, false, [](GameUi& g) {
      // Equal shares put the spots' centres a quarter of the strip apart.
      const double d1 = g.cell("COL_S").center().x() - g.cell("COL_H").center().x();
      const double d2 = g.cell("COL_C").center().x() - g.cell("COL_D").center().x();
      // The strip is 0.76 of a 992 pixel board, 753.92 pixels, so equal shares put neighbouring
      // centres 188.48 apart. The two distances must agree within half a pixel, and the first must
      // be within one pixel of that figure.
      const double strip = 992 * 0.76;
      return QVariant(qAbs(d1 - d2) < 0.5 && qAbs(d1 - strip / 4) < 1);
    });
    // Measured against the right edge of the COL_C spot: the plate has to reach further right than
    // that.
    row("grid: the plate over the top right corner", false, true,
        [](GameUi& g) { return QVariant(g.grid->plateRect().right() > g.cell("COL_C").right()); });
    row("grid: card size, of GW and GH", "0.08 0.2", "0.14 0.23", [](GameUi& g) {
      return QVariant(QStringLiteral("%1 %2").arg(g.config.grid.cardW).arg(g.config.grid.cardH));
    });
    row("grid: a winning card is framed", true, false,
        [](GameUi& g) { return QVariant(g.config.grid.winBorder.has_value()); });
    row("grid: a play bar under unstaked cards", true, false,
        [](GameUi& g) { return QVariant(g.config.grid.playBar.has_value()); });
    row("grid: the badge's bottom below the card's, of GH", 0.039, 0.0,
        [](GameUi& g) { return QVariant(g.config.grid.cardBadgeBelow); });
    // A style without a family of its own is reported as Poppins, so the row compares names in
    // both games.
    row("grid: \"Play\" on rows and columns", "Poppins", "Libre Baskerville", [](GameUi& g) {
      return QVariant(g.config.grid.rowPlay.family.isEmpty() ? QStringLiteral("Poppins")
                                                             : g.config.grid.rowPlay.family);
    });
    row("grid: \"Play\" on columns: colour", "#000000", "#ffffff",
        [](GameUi& g) { return QVariant(g.config.grid.columnPlay.color.name()); });
    // Only the presence of a left offset is checked, not its value.
    row("grid: row and column badges placed from the left", true, false,
        [](GameUi& g) { return QVariant(g.config.grid.rowBadge.left.has_value()); });
    row("grid: chip heights on cards / rows / columns", "0.08 0.09 0.09", "0.12 0.12 0.13",
        [](GameUi& g) {
          const BettingGridStyle& s = g.config.grid;
          return QVariant(QStringLiteral("%1 %2 %3")
                              .arg(s.cardChipH)
                              .arg(s.rowBadge.chipH)
                              .arg(s.columnBadge.chipH));
        });
    // The size is optional. Without one the row reads "fitted", otherwise the number itself, here
    // 0.28.
    row("grid: the stake's size on its chip", "fitted", "0.28", [](GameUi& g) {
      return QVariant(g.config.grid.numberSize ? QString::number(*g.config.grid.numberSize)
                                               : QStringLiteral("fitted"));
    });
    // quorlo has no chip of 2, its values start at 5, and it shows the picture of the 5.
    row("grid: chip picture of a 2", "assets/ruror_12/luck_bet_chips/2.png",
        "assets/quorlo_joker/amount_chip/bet_chip/5_chip.png",
        [](GameUi& g) { return QVariant(g.config.grid.chipPath(2)); });
    row("grid: card pictures", "assets/ruror_12/ruror_12_cards/", "assets/quorlo_joker/card/",
        [](GameUi& g) { return QVariant(g.config.grid.cardPictureDir); });
    // Optional like the stake's size: a set height is a share of GH, an unset one reads
    // "proportional".
    row("grid: the stake bar's height", "0.15 GH", "proportional", [](GameUi& g) {
      return QVariant(g.config.grid.barH ? QStringLiteral("%1 GH").arg(*g.config.grid.barH)
                                         : QStringLiteral("proportional"));
    });

    // Bottom section.
    row("bottom: status boxes", "Balance:|Play:|Win:", "PLAY :|WIN :", [](GameUi& g) {
      QStringList labels;
      for (const auto& b : g.config.bottom.boxes) labels << b.label;
      return QVariant(labels.join('|'));
    });
    row("bottom: the amusement notice", "", "FOR AMUSEMENT ONLY",
        [](GameUi& g) { return QVariant(g.config.bottom.notice); });
    row("bottom: status text colour", "#000000", "#ffffff",
        [](GameUi& g) { return QVariant(g.config.bottom.boxText.name()); });
    // The round is set to 40 first, because the text depends on the time left. The two games
    // differ here only in capitals.
    row("bottom: message with more than 10 s", "Place Your Chips", "PLACE YOUR CHIPS",
        [](GameUi& g) {
          g.link.betting(40);
          return QVariant(BottomTexts::messageText(g.config.bottom, g.link.round(), {}));
        });
    row("bottom: message in a box", true, false,
        [](GameUi& g) { return QVariant(g.config.bottom.messageBoxed); });
    // Beside means that the message starts to the right of the strip and that their vertical
    // centres are at most one pixel apart, which leaves room for whole-pixel rounding.
    row("bottom: message beside the strip", true, false, [](GameUi& g) {
      g.link.betting(40);
      const QRect m = g.bottom->part("message")->geometry();
      const QRect s = g.bottom->part("strip")->geometry();
      return QVariant(m.left() > s.right() && qAbs(m.center().y() - s.center().y()) <= 1);
    });
    row("bottom: timer with a ring", true, false,
        [](GameUi& g) { return QVariant(g.config.bottom.timerRing); });
    row("bottom: timer digits, of H", 0.085, 0.129,
        [](GameUi& g) { return QVariant(g.config.bottom.digitsSize); });
    // The canvas is 1600 wide, so the timer's right edge must lie in the last 100 pixels or so.
    row("bottom: timer at the right edge", true, false,
        [](GameUi& g) { return QVariant(g.bottom->part("timer")->geometry().right() > 1500); });
    // The shares mean something only relative to each other, so their ratio is compared: the first
    // slot is 2.25 or 2.1 times as wide as another.
    row("bottom: the strip's first slot share", 2.25, 2.1, [](GameUi& g) {
      return QVariant(g.config.bottom.firstShare / g.config.bottom.otherShare);
    });
    // Feeds one result with a time into stripSlots() and checks only whether a time text comes
    // out, not how it is written.
    row("bottom: the strip shows times", true, false, [](GameUi& g) {
      CardResults r;
      r.historyList = {CardResultRow{1, 1, 1, "2024-05-01 09:05:30", "", ""}};
      return QVariant(!BottomTexts::stripSlots(g.config.bottom, r)[0].timeText.isEmpty());
    });
    // The third value of the row is the jackpot. A jackpot of 1 has no picture in ruror12, while
    // quorlo shows its N.
    row("bottom: multiplier of a jackpot of 1", "", "assets/quorlo_joker/text_symbol/n_text.png",
        [](GameUi& g) {
          CardResults r;
          r.historyList = {CardResultRow{1, 1, 1, "", "", ""}};
          return QVariant(BottomTexts::stripSlots(g.config.bottom, r)[0].multiplierImage);
        });
    // The same route with 25, above the range of both games: the pictures stop at 10x and 20x.
    row("bottom: multiplier of a jackpot of 25", "assets/ruror_12/lucky_multipl/10x.png",
        "assets/quorlo_joker/text_symbol/20x.png", [](GameUi& g) {
          CardResults r;
          r.historyList = {CardResultRow{1, 1, 25, "", "", ""}};
          return QVariant(BottomTexts::stripSlots(g.config.bottom, r)[0].multiplierImage);
        });
    row("bottom: the strip's frame", "picture", "painted", [](GameUi& g) {
      return QVariant(g.config.bottom.stripLook == BottomSectionStyle::StripLook::paintedFrame
                          ? QStringLiteral("painted")
                          : QStringLiteral("picture"));
    });

    // Chips and buttons.
    row("chips: values", "2 5 10 50 100 500", "5 10 50 100 500", [](GameUi& g) {
      QStringList values;
      for (InteractiveChip* c : g.bottom->chipsRow()->chips())
        values << QString::number(c->value());
      return QVariant(values.join(' '));
    });
    // Both games can start on the 5 and still differ here: it is the first chip in quorlo, but in
    // ruror12 the 2 stands before it.
    row("chips: the first selected at the start", false, true,
        [](GameUi& g) { return QVariant(g.bottom->chipsRow()->chips().front()->isSelected()); });
    row("chips: size, of H", 0.115, 0.135, [](GameUi& g) { return QVariant(g.config.chips.size); });
    row("chips: the selected one's lift", 5.0, 8.0,
        [](GameUi& g) { return QVariant(g.config.chips.liftPx); });
    row("chips: value colour", "#000000", "#ffffff",
        [](GameUi& g) { return QVariant(g.config.chips.valueColor.name()); });
    row("chips: value sizes", "0.018 0.022", "0.022 0.026", [](GameUi& g) {
      return QVariant(QStringLiteral("%1 %2")
                          .arg(g.config.chips.valueSize)
                          .arg(g.config.chips.selectedValueSize));
    });
    row("chips: space on each side", 2.5, 3.5,
        [](GameUi& g) { return QVariant(g.config.chips.sidePx); });
    // Asks the built buttons for the labels they show. The last one differs: DOUBLE against DOUBLE
    // UP.
    row("buttons: labels", "BET CLEAR REPEAT DOUBLE", "BET CLEAR REPEAT DOUBLE UP",
        [](GameUi& g) { return QVariant(g.bottom->actionButtons()->shownLabels().join(' ')); });
    row("buttons: size, of W and H", "0.11 0.04", "0.115 0.055", [](GameUi& g) {
      return QVariant(
          QStringLiteral("%1 %2").arg(g.config.buttons.width).arg(g.config.buttons.height));
    });
    row("buttons: picture", "assets/ruror_12/lucky_btn_bg.webp",
        "assets/quorlo_joker/btn/btn_bg.webp",
        [](GameUi& g) { return QVariant(path(g.config.buttons.background)); });
  }

  // Builds a new GameUi for each game and row, ruror12 first, because some probes change what they
  // look at, by showing a popup or setting the round. The first mismatch ends the slot for that
  // row.
  void eachGameKeepsItsOwn() {
    QFETCH(QString, difference);
    QFETCH(QVariant, ruror12);
    QFETCH(QVariant, quorlo);
    for (bool q : {false, true}) {
      GameUi ui(configOf(q));
      // The name must have been registered by row(): an unknown one would give an empty function,
      // and calling that throws.
      const QVariant got = probes().value(difference)(ui);
      const QVariant want = q ? quorlo : ruror12;
      QVERIFY2(
          got == want || got.toString() == want.toString(),
          qPrintable(QStringLiteral("%1: %2, not %3")
                         .arg(q ? "QuorloJoker" : "Ruror12", got.toString(), want.toString())));
    }
  }
};

// As the Q_OBJECT class is defined in a .cpp, its moc output is included right after this line.
QTEST_MAIN(CardGameDifferencesTest)
#include "tst_card_game_differences.moc"
