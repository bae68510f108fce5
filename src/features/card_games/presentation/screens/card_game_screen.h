#pragma once

#include "core/services/lifecycle/app_lifecycle.h"
#include "core/state/provider.h"
#include "core/widgets/layer_cache.h"
#include "features/card_games/presentation/card_top_bar.h"
#include "features/card_games/presentation/screens/card_game_loading_screen.h"

#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace tamvi {
class AssetGenImage;
struct DesignMetrics;
}  // namespace tamvi

namespace tamvi::cards {

class CardBettingGrid;
class CardPopupService;
class CardWheelPanel;

// What a card game's screen does around its content; one instance per game.
struct CardScreenHooks {
  std::function<void()> stopGameSounds;
  // Whether the shared tap sounds stop with the game's own on pause and on close.
  bool stopTapSounds = true;
  // Silences the game and the spin music when the screen opens.
  bool silenceOnOpen = false;
  // On resume: whether the wheel sound is to start again, and starting it.
  std::function<bool()> wheelSoundOnResume;
  std::function<void()> playWheelRunning;
  // After the screen's content is gone (disconnecting, resetting holders); failures ignored.
  std::function<void()> afterClose;
  // The folder of the game's own art ("assets/<game>/"), released when the screen closes.
  std::string_view artPrefix;
};

// The screen of a card game's route: the loading screen with the game content inside it, the
// lifecycle handling (silence on pause, the wheel sound again on resume) and the silencing when
// it closes.
class CardGameScreen : public QWidget {
  Q_OBJECT

 public:
  ~CardGameScreen() override;

  CardGameLoadingScreen* loading() const { return loading_; }
  // The game content, once loading has finished; null before.
  QWidget* content() const;
  // The content's wheel panel; null before the content is built.
  CardWheelPanel* wheel() const;

 protected:
  CardGameScreen(ProviderContainer& container, const CardLoadingStyle& loadingStyle,
                 CardLoadingHooks loadingHooks, CardScreenHooks hooks,
                 CardGameLoadingScreen::ContentBuilder content, QWidget* parent);
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  ProviderContainer& container_;

 private:
  void onLifecycle(AppLifecycleState state);
  void silence();
  // The game's decoded art and its texts' pictures go (releaseArtUnder).
  void releaseArt();

  CardScreenHooks hooks_;
  CardGameLoadingScreen* loading_;
};

// The game content: a background picture covering the page and the game's areas on it, each
// placed by its own rule on the canvas, laid out once per resize.
class CardGameBoard final : public QWidget {
  Q_OBJECT

 public:
  using Placement = std::function<QRectF(const DesignMetrics&)>;

  CardGameBoard(const AssetGenImage& background, QWidget* parent = nullptr);
  // Adds `area` over the ones added before.
  void place(QWidget* area, Placement placement);

  // The parts both games have, each over the ones added before but under the top bar, which
  // keeps on top: the top bar across the top; a band that takes the whole canvas (and masks
  // itself to its parts); the betting grid with its box's top left at `topLeft` (fractions of
  // the canvas); the wheel panel in `area`, measured on the canvas, with the win popup of
  // `popups` and the game's info dialog behind its hooks.
  void placeTopBar(QWidget* bar);
  void placeOverCanvas(QWidget* band);
  void placeGrid(CardBettingGrid* grid, QPointF topLeft);
  struct WheelArea {
    std::optional<double> left;  // none: at the right edge
    double top, width, bottomGap;
  };
  template <typename InfoDialog>
  void placeWheel(CardWheelPanel* wheel, ProviderContainer& c, CardPopupService& popups,
                  WheelArea area) {
    placeWheel(wheel, popups, area, [&c, wheel] { openGameDialog<InfoDialog>(c, wheel); });
  }
  CardWheelPanel* wheel() const { return wheel_; }
  // The bytes of the background the board keeps: only where its areas leave it showing.
  qint64 backgroundBytes() const { return background_.bytes(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeWheel(CardWheelPanel* wheel, CardPopupService& popups, WheelArea area,
                  std::function<void()> openInfo);

  const AssetGenImage& backgroundArt_;
  // Drawn whole while the opaque wheel panel takes its copy of what lies beneath it, then kept
  // only where it shows and where the parts under the panel reach.
  BackdropLayer background_;
  bool trimQueued_ = false;
  std::vector<std::pair<QWidget*, Placement>> areas_;
  QWidget* topBar_ = nullptr;
  CardWheelPanel* wheel_ = nullptr;
};

}  // namespace tamvi::cards
