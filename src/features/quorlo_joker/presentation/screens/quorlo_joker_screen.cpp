/*
 * Assembles the game screen from the shared card screen: a loading style, the loading hooks, the
 * screen hooks and a function that builds the board. The board receives the top bar, the wheels,
 * the bet grid and the bottom band in that order. The engine, the results, the sounds and the
 * popups are all reached through the provider container, which must outlive the screen. On
 * closing, the game is disconnected and its round and result state dropped.
 */
#include "features/quorlo_joker/presentation/screens/quorlo_joker_screen.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_info_dialog.h"

#include "core/widgets/design_metrics.h"
#include "features/card_games/presentation/screens/card_game_links.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"
#include "features/quorlo_joker/presentation/services/quorlo_joker_popup_service.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_betting_grid.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_bottom_section.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_top_bar.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_wheel_section.h"
#include "features/top_bar/common_game_top_bar.h"
#include "generated/assets.gen.h"

namespace tamvi::quorlo {

namespace {

// The layout of the card-wheel game's screen, the mirror of the twelve-card game's: wheels on
// the left, grid on the right. Fractions of the canvas.
struct QuorloJokerScreenLayout {
  // The wheel area starts a little outside the left edge and ends at -0.025 + 0.4 = 0.375, while
  // the grid starts at 0.36. The two overlap by 0.015 of the width, about 29 pixels on a canvas
  // 1920 wide.
  double wheelLeft = -0.025, wheelTop = 0.035, wheelW = 0.4, wheelBottomGap = 0.14;
  double gridLeft = 0.36, gridTop = 0.08, gridRightGap = 0.01, gridBottomGap = 0.3;
};
const QuorloJokerScreenLayout kQuorloJokerScreenLayout{};

const cards::CardLoadingStyle& quorloJokerLoadingStyle() {
  static const cards::CardLoadingStyle style = [] {
    cards::CardLoadingStyle s;
    s.clearServerError = false;
    s.hideMarquee = false;
    s.waitForProfile = false;
    s.settleMs = 1500;
    s.finishMs = 0;
    s.barRunMs = 2000;
    s.barRunEnd = 1.0;
    s.barCurve = QEasingCurve::InOutCubic;
    s.watchdogMs = 15000;
    s.watchdogEndsVisit = true;
    // The text announces a return to the dashboard, so it fits only while watchdogEndsVisit is
    // true.
    s.watchdogText = QStringLiteral("Connection slow. Returning to dashboard...");
    s.backdrop = nullptr;
    s.glow = QColor(0x31, 0x1B, 0x92);
    s.title = QStringLiteral("LOADING... ");
    // A share of the width: 20 pixels at 1920, 10 at 960. The decimal point matters, as 20 / 1920
    // in whole numbers is 0.
    s.titleOfW = 20.0 / 1920;
    s.pleaseWaitOfW = 10.0 / 1920;
    s.barBorder = QColor(255, 255, 255, 61);
    s.barRadius = 10;
    s.gapAfterBar = 20;
    return s;
  }();
  return style;
}

QWidget* buildContent(ProviderContainer& c, QWidget* parent) {
  const QuorloJokerScreenLayout& L = kQuorloJokerScreenLayout;
  auto* board = new cards::CardGameBoard(assets::quorlo_joker::quorloBackground, parent);
  board->placeTopBar(new QuorloJokerTopBar(c, board));
  board->placeWheel<QuorloJokerInfoDialog>(new QuorloJokerWheelSection(c, board), c,
                                           c.read(quorloJokerPopupServiceProvider),
                                           {L.wheelLeft, L.wheelTop, L.wheelW, L.wheelBottomGap});
  auto* grid = new QuorloJokerBettingGrid(c, board);
  grid->setObjectName(QStringLiteral("QuorloJokerBettingGrid"));
  // Only the corner is given here; the grid's height comes from its own style, gridH.
  board->placeGrid(grid, QPointF(L.gridLeft, L.gridTop));
  auto* bottom = new QuorloJokerBottomSection(c, board);
  bottom->setObjectName(QStringLiteral("QuorloJokerBottomSection"));
  // The band's parts reach above its 0.25 H (the strip, the message, the buttons).
  board->placeOverCanvas(bottom);
  return board;
}

}  // namespace

// The popup service is read only for its effect: making it connects the engine's and the bet
// holder's popup callbacks. The hooks are built before the base class exists, so the one that
// captures this may run only after construction.
QuorloJokerScreen::QuorloJokerScreen(ProviderContainer& container, QWidget* parent)
    : cards::CardGameScreen(
          container, quorloJokerLoadingStyle(),
          cards::loadingHooksFor(
              container, cards::readerOf<cards::CardRoundEngine>(container, quorloJokerProvider),
              quorloJokerHolders.results,
              [&container] { container.read(quorloJokerPopupServiceProvider); }),
          [this, &container] {
            cards::CardScreenHooks h;
            // The hooks run after this lambda has returned, so they copy this pointer; capturing
            // the local by reference would leave it dangling.
            ProviderContainer* c = &container;
            h.stopGameSounds = [c] { c->read(quorloJokerAudioServiceProvider).stopAll(); };
            h.stopTapSounds = false;
            h.silenceOnOpen = true;
            // Only while the wheels really turn: after they have stopped in the same round the
            // round flag is still set, and the loop would play over a still wheel.
            h.wheelSoundOnResume = [this, c] {
              return c->read(quorloJokerProvider).state().wheelRoundStarted && wheel() &&
                     wheel()->isSpinning();
            };
            h.playWheelRunning = [c] {
              c->read(quorloJokerAudioServiceProvider).playWheelRunning();
            };
            h.afterClose = [c] {
              // The order matters: the disconnect must reach the engine in use, and a read after
              // the invalidation would give a fresh one. The results are dropped as well because
              // an empty reply keeps old rows, which would otherwise show up on the next visit.
              c->read(quorloJokerProvider).disConnectToServer();
              c->invalidate(quorloJokerProvider);
              c->invalidate(quorloJokerHolders.results);
            };
            h.artPrefix = "assets/quorlo_joker/";
            return h;
          }(),
          [&container](QWidget* p) { return buildContent(container, p); }, parent) {
  setObjectName("quorloJokerScreen");
}

}  // namespace tamvi::quorlo
