/*
 * Assembles the game's screen by handing the shared CardGameScreen a loading style, loading hooks,
 * sound hooks and a function that builds the board. The hooks look up the audio service and the
 * round state through the container when they run, so they see the state of that moment. They hold
 * the container by reference, which means it must outlive the screen.
 */
#include "features/zodir_idiz_12/presentation/screens/ruror12_screen.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_info_dialog.h"

#include "core/widgets/design_metrics.h"
#include "features/card_games/presentation/screens/card_game_links.h"
#include "features/top_bar/common_game_top_bar.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"
#include "features/zodir_idiz_12/presentation/services/ruror_12_popup_service.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_test_wheel_section.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_betting_grid.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_bottom_section.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_top_bar.h"
#include "generated/assets.gen.h"

namespace tamvi::ruror12 {

namespace {

// The layout of the twelve-card game's screen, as fractions of the canvas.
struct Ruror12ScreenLayout {
  // The height is what remains between 0.08 H at the top and 0.29 H at the bottom, 0.63 H. On a
  // 1600 x 900 canvas the area starts at (24, 72) and measures 928 x 567.
  QRectF grid{0.015, 0.08, 0.58, 1 - 0.08 - 0.29};
  double wheelTop = 0.035, wheelW = 0.4, wheelBottomGap = 0.14;
};
const Ruror12ScreenLayout kRuror12ScreenLayout{};

const cards::CardLoadingStyle& ruror12LoadingStyle() {
  static const cards::CardLoadingStyle style = [] {
    cards::CardLoadingStyle s;
    s.watchdogText =
        QStringLiteral("Loading taking longer than expected. Please check your network.");
    // The style keeps a pointer, so this must be an object that lives as long as the static style,
    // not a temporary.
    s.backdrop = &assets::ruror_12::luckyGameBg;
    s.title = QStringLiteral("Loading QUORLO JOKER... ");
    return s;
  }();
  return style;
}

cards::CardScreenHooks screenHooks(ProviderContainer& c) {
  cards::CardScreenHooks h;
  h.stopGameSounds = [&c] { c.read(ruror12AudioServiceProvider).stopAll(); };
  h.stopTapSounds = true;
  // The wheel sound may come back only while a started round has timerStatus 2 and its result is
  // not yet shown. Once resultShowTime is set the answer is false, even if the other two
  // conditions still hold.
  h.wheelSoundOnResume = [&c] {
    const Ruror12State& s = c.read(ruror12Provider).state();
    return s.wheelRoundStarted && s.timerStatus == 2 && !s.resultShowTime;
  };
  h.playWheelRunning = [&c] { c.read(ruror12AudioServiceProvider).playWheelRunning(); };
  h.artPrefix = "assets/ruror_12/";
  return h;
}

QWidget* buildContent(ProviderContainer& c, QWidget* parent) {
  const Ruror12ScreenLayout& L = kRuror12ScreenLayout;
  auto* board = new cards::CardGameBoard(assets::ruror_12::luckyGameBg, parent);
  board->placeTopBar(new Ruror12TopBar(c, board));
  auto* grid = new Ruror12BettingGrid(c, board);
  grid->setObjectName(QStringLiteral("Ruror12BettingGrid"));
  // The board's box starts at the area's top left corner and is wider than the area (0.62 W
  // against 0.58 W): it is drawn whole, under the wheel panel where they meet.
  board->placeGrid(grid, L.grid.topLeft());
  // Made after the grid on purpose: among sibling widgets Qt puts the later one on top by default,
  // and the wheel panel has to cover the grid's overhang.
  board->placeWheel<Ruror12InfoDialog>(new Ruror12TestWheelSection(c, board), c,
                                       c.read(ruror12PopupServiceProvider),
                                       {std::nullopt, L.wheelTop, L.wheelW, L.wheelBottomGap});
  auto* bottom = new Ruror12BottomSection(c, board);
  bottom->setObjectName(QStringLiteral("Ruror12BottomSection"));
  // The band's parts reach above its 0.25 H (the strip, the message, the buttons).
  board->placeOverCanvas(bottom);
  return board;
}

}  // namespace

// The popup service is read in a loading hook and its value dropped, because making the service is
// what connects the accepted-bet popup to the bet holder. The board is passed as a function, so
// the base class decides when buildContent() runs and under which parent.
Ruror12Screen::Ruror12Screen(ProviderContainer& container, QWidget* parent)
    : cards::CardGameScreen(
          container, ruror12LoadingStyle(),
          cards::loadingHooksFor(
              container, cards::readerOf<cards::CardRoundEngine>(container, ruror12Provider),
              ruror12Holders.results,
              [&container] { container.read(ruror12PopupServiceProvider); }),
          screenHooks(container), [&container](QWidget* p) { return buildContent(container, p); },
          parent) {
  setObjectName("ruror12Screen");
}

}  // namespace tamvi::ruror12
