#pragma once

#include "core/state/provider.h"
#include "core/utils/tween.h"
#include "core/widgets/layer_cache.h"
#include "core/widgets/turned_disc.h"

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <tuple>

class QPainter;

namespace tamvi {
class Clock;
}

namespace tamvi::rerura {

class ReruraZodaruNotifier;
class ReruraZodaruResultNotifier;
class WheelSpin;
struct ReruraZodaruState;
struct ReruraZodaruResultState;

// What the phase timer shows.
struct TimerFace {
  QString digits;  // "07", "120", "00"
  QString colour;  // "red", "orange" or "yellow"
  double scale = 1.0;
  bool operator==(const TimerFace&) const = default;
};

// What the centre of the wheels shows.
enum class CentreMode { result, slider, logo };

TimerFace timerFaceOf(const ReruraZodaruState& state);
CentreMode centreModeOf(const ReruraZodaruState& state, const ReruraZodaruResultState& results);
// The jackpot multiplier text ("5X") when the latest result carries one from 2 to 10, else "".
QString jackpotTextOf(const ReruraZodaruResultState& results);

// Texts' outlines, laid out once for each text, size and weight: a pulse draws them every frame.
class TextOutlines final {
 public:
  struct Outline {
    QPainterPath path;
    double advance = 0;  // the text's advance width
  };
  const Outline& of(const QString& text, double px, int weight);

 private:
  // A few texts show at once (a row, its multiplier, the slider's labels).
  static constexpr std::size_t kKept = 8;
  using Key = std::tuple<QString, double, int>;
  std::map<Key, Outline> outlines_;
};

// The multiplier slider's items, each drawn once through its horizontal blur into a picture cut
// to its drawn pixels: a frame of the slider only copies them, and blurs nothing.
class SliderItems final {
 public:
  // The blur's standard deviation in design pixels: of the timer emblem, of the labels.
  static constexpr double kTimerSigma = 1.0;
  static constexpr double kLabelSigma = 1.5;
  struct Picture {
    QPixmap pixmap;
    QPoint offset;  // its top left from the item box's
  };
  // The item showing `label` (the timer emblem when `timerType`) in a box of `item`'s size, on
  // a canvas `W` wide at `ratio` device pixels a pixel; drawn when first asked for at that size.
  const Picture& of(const QString& label, bool timerType, QSizeF item, double W, qreal ratio);
  // The picture drawn for `label` ("" for the timer emblem), if any.
  const Picture* drawn(const QString& label) const {
    const auto hit = pictures_.find(label);
    return hit == pictures_.end() ? nullptr : &hit->second;
  }

 private:
  bool timerType_ = false;
  QSize item_;
  double W_ = 0;
  qreal ratio_ = 0;
  std::map<QString, Picture> pictures_;
};

// Over the wheels: the ring frame, the centre display (result, multiplier slider or logo,
// switched with a scale transition), the seconds label with the phase timer, and the diamond.
// It repaints only what changes: the counter when its face changes, the centre while it
// switches or slides (every frame) or pulses (at the loop rate), the diamond when its frame
// changes; its tickers run only then.
//
// It also draws the three wheels under its frame, so that the whole stack is one opaque widget
// (within its mask, the ring and what rises above it): a turning wheel repaints only its disc's
// square here, over the still layer of what lies beneath (the background and the boards' edges,
// cached once), and nothing under the stack repaints. With every wheel at rest the whole stack,
// its looks drawn over the still wheels and frame, is kept composed in memory: a frame copies it,
// and a change of a look (the counter, the sparkle, the pulse) draws only its rectangle again.
class CenterOverlay final : public QWidget {
 public:
  static constexpr int kSwitchMs = 300;
  // Of a wheel's diameter, the disc within which its art is opaque.
  static constexpr double kOpaqueCore = 0.92;
  // Paints what lies under the stack into `rect` of the overlay's own coordinates.
  using Beneath = std::function<void(QPainter& painter, const QRect& rect)>;

  CenterOverlay(ProviderContainer& container, QList<WheelSpin*> wheels, Beneath beneath,
                QWidget* parent);
  // The stack's square within this widget (it reaches above for the label).
  QRectF stack() const { return QRectF(0, height() - width(), width(), width()); }
  CentreMode mode() const { return mode_; }
  // The phase timer's digits (the widest face, three digits, fits in it).
  QRect counterRect() const;
  // The centre display, with room for the switch's overshoot.
  QRect centreRect() const;
  QRectF diamondBox() const;
  QRect diamondRect() const { return diamondBox().toAlignedRect(); }
  // What of the diamond's box its frames draw on: the rest of the picture is clear in every
  // frame, so the sparkle repaints only this.
  QRect sparkleRect() const;
  // What a frame of the jackpot's pulse changes: its two texts' drawn pixels.
  QRect pulseRect() const;
  const SliderItems& sliderItems() const { return sliderItems_; }

  // After the game's layout: what it covers (the ring and what rises above it) and the still
  // layers at the new place.
  void layoutStack();

 private:
  QRectF labelBox() const;
  // What the result display shows: the row and its jackpot.
  QString resultShown() const;
  bool wheelsResting() const;
  // The square inside a disc of `diameter` round `centre` that the disc covers whole.
  static QRect inscribed(const QPointF& centre, double diameter);
  // The part of wheel `i`'s disc (in this widget's coordinates) whose art is opaque: all but the
  // rim, which fades out.
  QRegion wheelCore(int i) const;
  Disc coreDisc(int i) const;
  // Where wheel `i` shows (the ground beneath for i = 3): its disc less the opaque core of the
  // wheel drawn over it, and less the centre display's when `centreCovered`.
  const QRegion& shownArea(int i, bool centreCovered = false);
  // What never moves while the wheels rest: the ground beneath, the wheels, the frame, the label.
  // Each layer leaves out what the next one covers whole (a turned wheel's pixels are the
  // dearest of a frame). With `centreCovered` no wheel is drawn under the centre display's
  // core, which is drawn later.
  void paintStill(QPainter& p, bool centreCovered = false);
  // The ring frame and the seconds label, cached, and the square inside the ring where the
  // frame is clear.
  const QPixmap& ringFrame();
  QRect frameHole() const;
  // A spin frame of `dirty`: the ground beneath, the discs and the frame composed in memory and
  // blitted once. False when the painter or a badge needs the layered path.
  bool composeTurning(QPainter& p, const QRect& dirty);
  // The opaque part of the centre display's disc at its full size.
  QRegion centreCore() const;

  double screenW() const { return parentWidget() ? parentWidget()->width() : 1600; }

  bool showsDiamond() const;
  bool switching(qint64 now) const { return now - switchMs_ < kSwitchMs + FrameTicker::kFrameMs; }
  // The multiplier slider runs (every frame).
  bool slides() const;
  // The jackpot's multiplier and the result row pulse (a look that loops).
  bool pulses() const;
  bool moves() const;
  // The diamond's sparkle, a look that loops while the diamond shows.
  bool sparkles() const;
  // How long each of the sparkle's frames shows.
  int sparkleFrameMs() const;
  // The sparkle's frame at `step`, ready to blend.
  const QImage& sparkleFrame(qint64 step) const;
  // A frame of `size` is drawn at the box's size: copied whole at the box's rounded corner.
  bool sparkleDrawnWhole(const QSizeF& size) const;
  // Whether the looks that loop can be seen: not on a hidden screen, not under an opaque cover
  // (an open INFO's board). Out of sight they do not tick; the next change of state (a tick of
  // the round, every second) starts them again.
  bool loopsSeen() const;
  // Starts the tickers of the looks that loop and show now: the sparkle, the pulse.
  void startLoops();

  void refresh();
  // Repaints `rect`, where a look (the centre, the counter or the diamond) changed.
  void repaintLook(const QRect& rect);
  // Where the looks are drawn: what of the resting stack can go stale.
  QRect looksRect() const;
  // The resting stack composed in memory, its stale looks drawn again first, copied where
  // `dirty` reaches.
  void paintResting(QPainter& p, const QRect& dirty);
  void dropFace();
  void frame();
  void sparkle();
  void pulse();

  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent* event) override;

  void paintCentre(QPainter& p, const QRectF& circle, CentreMode mode, double k, double W);
  // What is drawn over the still stack or a spin frame where `dirty` reaches: the centre
  // display, the counter and the diamond.
  void paintLooks(QPainter& p, const QRect& dirty);
  // The phase timer's digits.
  void paintCounter(QPainter& p);
  // A drawing of the centre that a pulse or a switch only scales and fades: drawn once into a
  // picture at its place (for `key`, in `box`), then copied, or scaled, each frame.
  struct Picture {
    QString key;
    QRectF box;
    QPoint at;
    QImage image;
    QRect inked;  // the bounds of its drawn pixels, in this widget's coordinates
  };
  void paintPicture(QPainter& p, Picture& picture, const QString& key, const QRectF& box,
                    const std::function<void(QPainter&)>& draw);
  // The multiplier slider: 17 items passing right to left, 17 steps every 8 s.
  void paintSlider(QPainter& p, const QRectF& circle, double W, qint64 now);

  ProviderContainer& container_;
  Clock& clock_;
  ReruraZodaruNotifier& engine_;
  ReruraZodaruResultNotifier& results_;
  CentreMode mode_;
  CentreMode shown_;
  qint64 switchMs_ = -100000;
  qint64 sliderStartMs_ = 0;
  qint64 pulseStartMs_ = 0;
  QStringList items_;
  QString shownResult_;
  TimerFace face_;
  bool diamond_ = false;
  qint64 diamondStep_ = 0;    // the sparkle's frame
  mutable QRect sparkleInk_;  // its frames' drawn pixels, in the picture's pixels, once known
  qint64 pulseTicks_ = 0;
  QList<WheelSpin*> wheels_;
  Beneath beneath_;
  SliderItems sliderItems_;
  TextOutlines outlines_;
  Picture rowPicture_;
  Picture jackpotPicture_;
  QList<QRegion> shownAreas_;
  QList<QRegion> coveredAreas_;
  QImage turning_;  // the spin frame being composed
  SparseLayer frameRuns_;
  LayerCache under_;
  LayerCache frame_;
  LayerCache rest_;  // the still stack while it is drawn, handed to resting_
  // At rest: the still stack with the looks over it (opaque), where a look changed since it was
  // drawn, and the still stack alone under the looks, to draw a changed look again over.
  QImage resting_;
  QRegion restingStale_;
  QImage ground_;
  QRect groundRect_;
  FrameTicker ticker_;
  FrameTicker pulse_;
  std::unique_ptr<FrameTicker> sparkle_;  // made at the picture's frame pace when it first shows
};

}  // namespace tamvi::rerura
