#include "features/card_games/presentation/screens/card_game_screen.h"

#include "core/assets/paint_once.h"
#include "core/services/audio/audio_controller.h"
#include "core/widgets/art_release.h"
#include "core/widgets/design_metrics.h"
#include "features/card_games/presentation/card_betting_grid.h"
#include "features/card_games/presentation/card_paint.h"
#include "features/card_games/presentation/card_popup_service.h"
#include "features/card_games/presentation/screens/card_wheel_panel.h"
#include "features/top_bar/common_game_top_bar.h"
#include "generated/assets.gen.h"

#include <QHideEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tamvi::cards {

CardGameScreen::CardGameScreen(ProviderContainer& container, const CardLoadingStyle& loadingStyle,
                               CardLoadingHooks loadingHooks, CardScreenHooks hooks,
                               CardGameLoadingScreen::ContentBuilder content, QWidget* parent)
    : QWidget(parent), container_(container), hooks_(std::move(hooks)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  loading_ = new CardGameLoadingScreen(container, loadingStyle, std::move(loadingHooks),
                                       std::move(content), this);
  connect(&container.read(appLifecycleProvider), &AppLifecycleEvents::changed, this,
          [this](AppLifecycleState state) { onLifecycle(state); });
  if (hooks_.silenceOnOpen) {
    if (hooks_.stopGameSounds) hooks_.stopGameSounds();
    container.read(audioControllerProvider).stopSpinMusic();
  }
}

CardGameScreen::~CardGameScreen() {
  silence();
  // The content and its listeners go before the holders they watch may be reset.
  delete loading_;
  loading_ = nullptr;
  if (hooks_.afterClose) {
    try {
      hooks_.afterClose();
    } catch (...) {
    }
  }
  releaseArt();
}

QWidget* CardGameScreen::content() const { return loading_ ? loading_->content() : nullptr; }

CardWheelPanel* CardGameScreen::wheel() const {
  const auto* board = qobject_cast<const CardGameBoard*>(content());
  return board ? board->wheel() : nullptr;
}

void CardGameScreen::silence() {
  if (hooks_.stopGameSounds) hooks_.stopGameSounds();
  AudioController& audio = container_.read(audioControllerProvider);
  audio.stopSpinMusic();
  if (hooks_.stopTapSounds) audio.stopAudio();
}

void CardGameScreen::onLifecycle(AppLifecycleState state) {
  switch (state) {
    case AppLifecycleState::paused:
    case AppLifecycleState::inactive:
      silence();
      break;
    case AppLifecycleState::resumed:
      try {
        if (hooks_.wheelSoundOnResume && hooks_.wheelSoundOnResume() && hooks_.playWheelRunning) {
          hooks_.playWheelRunning();
        }
      } catch (...) {
      }
      break;
    default:
      break;
  }
}

void CardGameScreen::resizeEvent(QResizeEvent*) {
  if (loading_) loading_->setGeometry(rect());
}

// Its route removed (or covered): the screen that follows comes up and draws before this one is
// deleted, so the game's decoded art and its copies go now. Shown again, it decodes what it draws.
void CardGameScreen::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) releaseArt();
}

void CardGameScreen::releaseArt() {
  dropShadowedTexts();
  if (!hooks_.artPrefix.empty()) releaseArtUnder(hooks_.artPrefix);
}

CardGameBoard::CardGameBoard(const AssetGenImage& background, QWidget* parent)
    : QWidget(parent), backgroundArt_(background) {
  setObjectName("cardGameBoard");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CardGameBoard::place(QWidget* area, Placement placement) {
  area->setParent(this);
  areas_.emplace_back(area, std::move(placement));
  const DesignMetrics m(size());
  if (!size().isEmpty()) area->setGeometry(areas_.back().second(m).toAlignedRect());
  area->show();
  // The wheel panel and the board's column heads reach up over the bar, where they draw
  // nothing: the bar stays on top so its controls (the game tab's close above all) get their
  // clicks.
  if (topBar_) topBar_->raise();
}

void CardGameBoard::placeTopBar(QWidget* bar) {
  topBar_ = bar;
  place(bar, [](const DesignMetrics& m) { return QRectF(0, 0, m.W, m.h(kTopBarStyle.barH)); });
}

void CardGameBoard::placeOverCanvas(QWidget* band) {
  place(band, [](const DesignMetrics& m) { return QRectF(0, 0, m.W, m.H); });
}

void CardGameBoard::placeGrid(CardBettingGrid* grid, QPointF topLeft) {
  place(grid, [grid, topLeft](const DesignMetrics& m) {
    return grid->areaFor(QPointF(m.w(topLeft.x()), m.h(topLeft.y())), m);
  });
}

void CardGameBoard::placeWheel(CardWheelPanel* wheel, CardPopupService& popups, WheelArea area,
                               std::function<void()> openInfo) {
  wheel_ = wheel;
  CardPopupService* shown = &popups;
  wheel->showWinPopup = [shown](const CardNumber& amount) { shown->showWinPopup(amount); };
  wheel->openInfo = std::move(openInfo);
  place(wheel, [area, wheel](const DesignMetrics& m) {
    wheel->setCanvas(QSizeF(m.W, m.H));
    const double w = m.w(area.width);
    return QRectF(area.left ? m.w(*area.left) : m.W - w, m.h(area.top), w,
                  m.H - m.h(area.top) - m.h(area.bottomGap));
  });
}

void CardGameBoard::resizeEvent(QResizeEvent*) {
  background_.invalidate();
  if (size().isEmpty()) return;
  const DesignMetrics m(size());
  for (auto& [area, placement] : areas_) area->setGeometry(placement(m).toAlignedRect());
}

void CardGameBoard::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const bool whole = background_.paint(
      p, *this, event->region(),
      [this](QPainter& layer, const QRect& r) {
        layer.fillRect(r, Qt::black);
        paintOnce(backgroundArt_, layer, r, fitted(ImageFit::fill));  // the layer holds it
      },
      [this](const QSize& pixels) { return opaqueImageAt(backgroundArt_, pixels); });
  if (!whole || trimQueued_) return;
  // Once the paints in hand have run, the wheel panel holds what lies beneath it.
  trimQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        trimQueued_ = false;
        // Also where parts under the panel reach: the panel draws its copy there anew when
        // they change, over this background.
        background_.keepOnly(uncoveredRegion(*this) +
                             (wheel_ ? wheel_->partsBeneath() : QRegion()));
        returnFreedMemorySoon();
      },
      Qt::QueuedConnection);
}

}  // namespace tamvi::cards
