#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/tween.h"
#include "core/widgets/layer_cache.h"
#include "core/widgets/turned_disc.h"
#include "generated/asset_gen_image.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tamvi {
class AudioController;
}

namespace tamvi::rerura {

class ReruraZodaruNotifier;

// What sets the three wheels apart (sizes are fractions of the screen width W and height H).
struct WheelStyle {
  AssetGenImage image;
  double diameter = 0.2835;  // of W
  bool clockwise = true;
  int landingMs = 3300;
  int spinMs = 1200;
  int landedBeepDelayMs = 150;
  std::optional<int> beepMs = 700;  // the beep is cut off after this; none: played whole
  bool stopsSpinMusic = false;
  double badgeH = 0.081, badgeW = 0.083, badgeDigit = 0.02;
  int wheel = 1;
};

extern const WheelStyle kFirstWheelStyle;
extern const WheelStyle kSecondWheelStyle;
extern const WheelStyle kThirdWheelStyle;

// One number wheel: it spins freely when the engine starts it and lands on the segment the
// engine stops it at, then beeps and shows its win badge. It installs its own start and stop
// operations in the engine's slots and leaves do-nothing ones behind when it goes.
class WheelSpin : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kBeep = "assets/sound/wheel_beep_sound.mpeg";
  static constexpr int kSegments = 10;
  // Below this rim movement a frame, a turned wheel is drawn filtered.
  static constexpr double kSharpRimPixels = 2.0;

  WheelSpin(ProviderContainer& container, const WheelStyle& style, QWidget* parent = nullptr);
  ~WheelSpin() override;

  // The stop index the screen passes at each build (the state's stop number of this wheel).
  void setStopIndex(int index);
  void setScreenSize(double W, double H);

  void startWheel();
  void stopWheel(int index);

  // The angle drawn now, radians, clockwise.
  double displayedAngle() const;
  // How fast it turns now, radians a millisecond.
  double speed() const;
  double restingAngle() const { return angle_; }
  bool isSpinning() const { return isSpinning_; }
  // Its frame ticker runs (only while it turns).
  bool isTicking() const { return ticker_.isRunning(); }
  bool showsBadge() const { return !isSpinning_ && stopRequested_; }
  int spinPhase() const { return spinPhase_; }
  // The landing's start and end angles.
  double landingFrom() const { return finish_.from; }
  double landingTo() const { return finish_.to; }
  QString badgeText() const;
  // The wheel's square within the widget (the badge reaches above it).
  QRectF squareRect() const;
  QSize wantedSize() const;
  const WheelStyle& style() const { return style_; }
  // The win badge above the wheel, in the widget's coordinates.
  QRect badgeRect() const;
  // Repaints the badge when what it shows has changed.
  void refreshBadge();

  // Draws the wheel (its turned art and its badge) in this widget's coordinates.
  void paintWheel(QPainter& painter);
  // The two halves of paintWheel: the turned art, and the badge once landed.
  void paintDisc(QPainter& painter);
  // Lays the turned art over `frame`, an opaque frame being composed whose pixel (0, 0) is at
  // `origin` of this widget, leaving out `hole` (in the frame's pixels).
  void composeDisc(QImage& frame, const QPoint& origin, const Disc& hole);
  void paintBadge(QPainter& painter);
  // Lets go of what its turns were composed from (the filtered picture of the disc), which a
  // wheel that landed before the others made again while they turned.
  void releaseTurn() { turned_.clear(); }
  // Hands the wheel's painting to the widget that draws the wheel stack: the wheel hides itself
  // and asks `repaint` (with a rectangle in its own coordinates) for every change instead.
  void paintThrough(std::function<void(const QRect&)> repaint);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void assignWheelCallbacks();
  void tick();
  void beginLanding();
  void landed();
  double spinValue() const;
  double finishValue() const;
  double angleOf(int index) const;
  // Repaints `area` (in this widget's coordinates) here or through the stack's painter.
  void repaintArea(const QRect& area);
  // What a turn of the wheel changes: its disc's square.
  QRect discRect() const { return squareRect().toAlignedRect().adjusted(-1, -1, 1, 1); }
  // The art scaled once to the wheel's size; a frame only turns it.
  const QPixmap& art();
  // Its rim moves fast enough now for a turn without filtering.
  bool turnsSharp() const;

  ProviderContainer& container_;
  Clock& clock_;
  ReruraZodaruNotifier& engine_;
  AudioController& audio_;
  const WheelStyle& style_;
  double W_ = 1600, H_ = 900;
  int stopIndex_ = 0;
  bool isDisposed_ = false;
  int spinPhase_ = 0;
  bool stopRequested_ = false;
  int targetIndex_ = 0;
  double angle_ = 0;
  bool isSpinning_ = false;
  qint64 spinStartMs_ = 0;
  bool freeSpinRunning_ = false;
  bool landingRunning_ = false;
  int generation_ = 0;
  Tween finish_;
  QString shownBadge_;
  LayerCache art_;
  TurnedDisc turned_;
  double paintedAngle_ = 0;  // the angle last drawn
  std::function<void(const QRect&)> repaintThrough_;
  FrameTicker ticker_;
};

class FirstWheelSpin final : public WheelSpin {
  Q_OBJECT
 public:
  explicit FirstWheelSpin(ProviderContainer& c, QWidget* parent = nullptr)
      : WheelSpin(c, kFirstWheelStyle, parent) {}
};
class SecondWheelSpin final : public WheelSpin {
  Q_OBJECT
 public:
  explicit SecondWheelSpin(ProviderContainer& c, QWidget* parent = nullptr)
      : WheelSpin(c, kSecondWheelStyle, parent) {}
};
class ThirdWheelSpin final : public WheelSpin {
  Q_OBJECT
 public:
  explicit ThirdWheelSpin(ProviderContainer& c, QWidget* parent = nullptr)
      : WheelSpin(c, kThirdWheelStyle, parent) {}
};

}  // namespace tamvi::rerura
