#include "features/rerura_zodaru/presentation/widgets/center_overlay.h"

#include "core/assets/fonts.h"
#include "core/utils/clock_provider.h"
#include "core/widgets/clocked_animation.h"
#include "core/widgets/design_metrics.h"
#include "core/widgets/horizontal_blur.h"
#include "features/rerura_zodaru/domain/random_source.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"
#include "features/rerura_zodaru/presentation/widgets/number_wheels.h"
#include "generated/assets.gen.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tamvi::rerura {

namespace rz = assets::rerura_zodaru;

namespace {

QString digitText(const std::optional<int>& value) {
  return value ? QString::number(*value) : QString();
}

QString resultRow(const ResultReruraZodaru& r) {
  return digitText(r.wheel1Result) + digitText(r.wheel2Result) + digitText(r.wheel3Result);
}

const AssetGenImage& timerDigit(const QString& colour, int digit) {
  const auto& set =
      colour == QLatin1String("red")
          ? rz::timer::red
          : (colour == QLatin1String("orange") ? rz::timer::orange : rz::timer::yellow);
  return set[std::clamp(digit, 0, 9)];
}

double digitStretch(QChar digit, const QString& colour) {
  switch (digit.toLatin1()) {
    case '4':
      return colour == QLatin1String("orange") ? 0.95 : 1.2;
    case '0':
      return 1.25;
    case '5':
      return 1.1;
    case '1':
      return 0.95;
    default:
      return 1.0;
  }
}

// Text in the jackpot look: heavy, white to purple to black from top to bottom, a pink glow.
void paintJackpotText(QPainter& p, const QRectF& box, const TextOutlines::Outline& text) {
  const QPainterPath& path = text.path;
  const double scale = std::min(1.0, box.width() / std::max(1.0, text.advance));
  const QRectF bounds = path.boundingRect();
  p.save();
  p.translate(box.center());
  p.scale(scale, scale);
  p.translate(-bounds.center());
  for (int i = 3; i >= 1; --i) {
    p.setPen(QPen(QColor(255, 80, 200, 40), i * 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
  }
  p.fillPath(path.translated(1.5, 2), QColor(0, 0, 0, 120));
  QLinearGradient g(bounds.topLeft(), bounds.bottomLeft());
  g.setColorAt(0, Qt::white);
  g.setColorAt(0.45, QColor(200, 150, 255));
  g.setColorAt(0.75, QColor(110, 30, 170));
  g.setColorAt(1, Qt::black);
  p.fillPath(path, g);
  p.restore();
}

// The result row: black with a white outline, stretched to 1.4 times its height.
void paintResultRow(QPainter& p, const QRectF& box, const TextOutlines::Outline& row) {
  const QPainterPath& path = row.path;
  const QRectF bounds = path.boundingRect();
  const double scale = std::min(1.0, box.width() / std::max(1.0, bounds.width()));
  p.save();
  p.translate(box.center());
  p.scale(scale, scale * 1.4);
  p.translate(-bounds.center());
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.fillPath(path, Qt::black);
  p.restore();
}

const QStringList& sliderLabels() {
  static const QStringList labels{"2X", "3X", "4X", "2X", "5X", "2X", "3X", "4X", "2X",
                                  "2X", "5X", "3X", "4X", "2X", "4X", "3X", "5X"};
  return labels;
}

}  // namespace

const TextOutlines::Outline& TextOutlines::of(const QString& text, double px, int weight) {
  const Key key{text, px, weight};
  const auto hit = outlines_.find(key);
  if (hit != outlines_.end()) return hit->second;
  if (outlines_.size() >= kKept) outlines_.clear();  // the rows of rounds gone by
  const QFont font = Fonts::poppinsFont(px, weight);
  Outline outline;
  outline.path.addText(0, 0, font, text);
  outline.advance = QFontMetricsF(font).horizontalAdvance(text);
  return outlines_.emplace(key, std::move(outline)).first->second;
}

TimerFace timerFaceOf(const ReruraZodaruState& s) {
  const int value = s.timerStatus == 1 ? std::min(s.timerBetTime, 999) : 0;
  QString colour = QStringLiteral("yellow");
  if (s.timerStatus == 2 || (s.timerStatus == 1 && s.timerBetTime <= 10)) {
    colour = QStringLiteral("red");
  } else if (s.timerBetTime >= 11 && s.timerBetTime <= 15) {
    colour = QStringLiteral("orange");
  }
  const int shown = std::max(0, value);
  if (shown > 99) return {QString::number(shown), colour, 0.85};
  return {QStringLiteral("%1").arg(shown, 2, 10, QLatin1Char('0')), colour, 1.0};
}

CentreMode centreModeOf(const ReruraZodaruState& s, const ReruraZodaruResultState& r) {
  const bool showing =
      s.resultShowTime || s.timerStatus == 1 || (s.timerStatus == 2 && s.timerBetTime >= 20);
  if (showing && !s.gridWinTriple.isEmpty() && r.latestResult) return CentreMode::result;
  if (s.showSliderTime && s.timerStatus == 2 &&
      (s.timerBetTime <= 19 || s.gridWinTriple.isEmpty())) {
    return CentreMode::slider;
  }
  return CentreMode::logo;
}

QString jackpotTextOf(const ReruraZodaruResultState& r) {
  if (!r.latestResult) return {};
  const int jackpot = r.latestResult->jackpotMultiplier();
  return jackpot > 1 ? QStringLiteral("%1X").arg(jackpot) : QString();
}

CenterOverlay::CenterOverlay(ProviderContainer& container, QList<WheelSpin*> wheels,
                             Beneath beneath, QWidget* parent)
    : QWidget(parent),
      container_(container),
      clock_(container.read(clockProvider)),
      engine_(container.read(reruraZodaruProvider)),
      results_(container.read(reruraZodaruResultProvider)),
      wheels_(std::move(wheels)),
      beneath_(std::move(beneath)),
      ticker_(clock_, [this] { frame(); }),
      pulse_(
          clock_, [this] { pulse(); }, FrameTicker::kLoopFrameMs) {
  setObjectName("centerSection");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  for (WheelSpin* wheel : wheels_) {
    wheel->paintThrough([this, wheel](const QRect& area) {
      dropFace();
      update(area.translated(wheel->pos() - pos()));
    });
  }
  engine_.listen(this, [this](const ReruraZodaruState&) { refresh(); });
  results_.listen(this, [this](const ReruraZodaruResultState&) { refresh(); });
  mode_ = centreModeOf(engine_.state(), results_.state());
  shown_ = mode_;
  face_ = timerFaceOf(engine_.state());
  diamond_ = showsDiamond();
  if (moves()) ticker_.start();
  startLoops();
}
QRect CenterOverlay::counterRect() const {
  const double W = screenW();
  const QRectF s = stack();
  const double dw = 0.019 * W, dh = 0.026 * W * 1.25, gap = 0.0005 * W;
  const double total = 3 * dw + 2 * gap;
  const double bottom = s.bottom() - 0.33 * W;
  return QRectF(s.center().x() - total / 2, bottom - dh, total, dh)
      .toAlignedRect()
      .adjusted(-1, -1, 1, 1);
}
QRect CenterOverlay::centreRect() const {
  const double d = 0.097 * screenW() * 1.15;
  return QRectF(stack().center() - QPointF(d, d) / 2, QSizeF(d, d)).toAlignedRect();
}
QRectF CenterOverlay::diamondBox() const {
  const double W = screenW();
  const QRectF s = stack();
  const QSizeF size(0.105 * W, 0.116 * W);
  return QRectF(QPointF(s.center().x() - size.width() / 2, s.top() + 0.037 * W), size);
}
QRect CenterOverlay::sparkleRect() const {
  const AnimationFrames& frames = AnimationFrames::of(rz::diamondWGif);
  const int frameMs = sparkleFrameMs();
  const QSizeF size = frames.frameAt(0).deviceIndependentSize();
  if (size.isEmpty()) return diamondRect();
  if (sparkleInk_.isNull()) {
    // Once: the picture is the same for the screen's life, whatever size it is drawn at.
    QRect ink;
    for (int i = 0; i < frames.frameCount(); ++i) {
      const QImage frame =
          frames.frameAt(qint64(i) * frameMs + frameMs / 2).convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < frame.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        int left = 0, right = frame.width() - 1;
        while (left <= right && qAlpha(row[left]) == 0) ++left;
        while (right >= left && qAlpha(row[right]) == 0) --right;
        if (left <= right) ink |= QRect(left, y, right - left + 1, 1);
      }
    }
    sparkleInk_ = ink.isNull() ? QRect(0, 0, 1, 1) : ink;
  }
  const QRectF box = diamondBox();
  if (sparkleDrawnWhole(size))
    return sparkleInk_.translated(box.topLeft().toPoint()) & diamondRect();
  // Scaled to the box, a filtered edge reaches a pixel further.
  const double sx = box.width() / size.width(), sy = box.height() / size.height();
  const QRectF ink(box.left() + sparkleInk_.left() * sx, box.top() + sparkleInk_.top() * sy,
                   sparkleInk_.width() * sx, sparkleInk_.height() * sy);
  return ink.toAlignedRect().adjusted(-1, -1, 1, 1) & diamondRect();
}
void CenterOverlay::layoutStack() {
  // No mask: what shows round the ring (the background, the boards' frames; no cell reaches under
  // the stack) never changes and is in the still layer, so the stack is an opaque rectangle and
  // the clips of what lies round it stay rectangles (under a round mask every row of a blit
  // there was a span, and each paint of a neighbour subtracted the mask's hundreds of rects).
  shownAreas_.clear();
  coveredAreas_.clear();
  under_.invalidate();
  dropFace();
  update();
}

QRectF CenterOverlay::labelBox() const {
  const double W = screenW();
  const QRectF s = stack();
  const QSizeF label(0.12 * W, 0.014 * W);
  return QRectF(QPointF(s.center().x() - label.width() / 2, s.bottom() - 0.36 * W - label.height()),
                label);
}
QString CenterOverlay::resultShown() const {
  const auto& latest = results_.state().latestResult;
  return (latest ? resultRow(*latest) : QString()) + QLatin1Char('|') +
         jackpotTextOf(results_.state());
}
bool CenterOverlay::wheelsResting() const {
  return std::none_of(wheels_.begin(), wheels_.end(),
                      [](const WheelSpin* wheel) { return wheel->isSpinning(); });
}
QRect CenterOverlay::inscribed(const QPointF& centre, double diameter) {
  const double side = diameter / M_SQRT2 * 0.95;
  return QRectF(centre - QPointF(side, side) / 2, QSizeF(side, side))
      .toAlignedRect()
      .adjusted(1, 1, -1, -1);
}
Disc CenterOverlay::coreDisc(int i) const {
  const WheelSpin* wheel = wheels_[i];
  const QRectF square = wheel->squareRect().translated(wheel->pos() - pos());
  return Disc{square.center(), square.width() * kOpaqueCore / 2 - 1};
}
QRegion CenterOverlay::wheelCore(int i) const {
  const Disc core = coreDisc(i);
  const QPointF half(core.radius, core.radius);
  return QRegion(QRectF(core.centre - half, core.centre + half).toAlignedRect(), QRegion::Ellipse);
}
QRegion CenterOverlay::centreCore() const {
  const double d = 0.097 * screenW() * kOpaqueCore;
  return QRegion(QRectF(stack().center() - QPointF(d, d) / 2, QSizeF(d, d)).toAlignedRect(),
                 QRegion::Ellipse);
}
const QRegion& CenterOverlay::shownArea(int i, bool centreCovered) {
  if (shownAreas_.isEmpty()) {
    for (int n = 0; n < wheels_.size(); ++n) {
      const WheelSpin* wheel = wheels_[n];
      // The art is clear outside its disc.
      QRegion shown(wheel->squareRect()
                        .translated(wheel->pos() - pos())
                        .toAlignedRect()
                        .adjusted(-1, -1, 1, 1),
                    QRegion::Ellipse);
      if (n + 1 < wheels_.size()) shown -= wheelCore(n + 1);
      shownAreas_ << shown;
    }
    shownAreas_ << (QRegion(rect()) - wheelCore(0));
    const QRegion centre = centreCore();
    for (const QRegion& shown : std::as_const(shownAreas_)) coveredAreas_ << shown - centre;
  }
  return centreCovered ? coveredAreas_[i] : shownAreas_[i];
}
void CenterOverlay::paintStill(QPainter& p, bool centreCovered) {
  const QRegion all(rect());
  p.save();
  p.setClipRegion(shownArea(int(wheels_.size())), Qt::IntersectClip);
  under_.paint(p, *this, [this](QPainter& layer, const QRect& r) { beneath_(layer, r); });
  p.restore();
  for (int i = 0; i < wheels_.size(); ++i) {
    WheelSpin* wheel = wheels_[i];
    p.save();
    p.setClipRegion(shownArea(i, centreCovered), Qt::IntersectClip);
    p.translate(wheel->pos() - pos());
    wheel->paintDisc(p);
    p.restore();
  }
  // The badges rise above the discs, clear of the next wheel.
  for (WheelSpin* wheel : wheels_) {
    p.save();
    p.translate(wheel->pos() - pos());
    wheel->paintBadge(p);
    p.restore();
  }
  // The frame is clear inside its ring.
  p.save();
  p.setClipRegion(all - frameHole(), Qt::IntersectClip);
  blitPixmap(p, QPointF(0, 0), ringFrame());
  p.restore();
}

const QPixmap& CenterOverlay::ringFrame() {
  return frame_.pixmap(size(), devicePixelRatioF(), [this](QPainter& layer, const QRect&) {
    rz::circleBg1.paint(layer, stack(), fitted(ImageFit::fill));
    rz::secondsText.paint(layer, labelBox());
  });
}

QRect CenterOverlay::frameHole() const {
  return inscribed(stack().center(), stack().width() * 0.8);
}

bool CenterOverlay::composeTurning(QPainter& p, const QRect& dirty) {
  if (p.deviceTransform().type() > QTransform::TxTranslate || devicePixelRatioF() != 1 ||
      dirty.isEmpty()) {
    return false;
  }
  // A landed wheel's badge lies over the frame: the layered path draws it.
  for (const WheelSpin* wheel : std::as_const(wheels_)) {
    if (wheel->showsBadge() &&
        wheel->badgeRect().translated(wheel->pos() - pos()).intersects(dirty))
      return false;
  }
  if (turning_.size() != dirty.size()) turning_ = QImage(dirty.size(), QImage::Format_RGB32);
  const QImage under =
      under_.pixmap(size(), 1, [this](QPainter& layer, const QRect& r) { beneath_(layer, r); })
          .toImage();
  // Once switched, the centre display covers the middle of the wheels.
  const bool covered = !switching(clock_.elapsedMs());
  // The ground shows only round the first wheel's opaque core; within it each pixel is laid
  // opaque by a wheel or the centre display.
  Disc ground = coreDisc(0);
  ground.centre -= dirty.topLeft();
  copyAround(turning_, under, -dirty.topLeft(), ground);
  for (int i = 0; i < wheels_.size(); ++i) {
    WheelSpin* wheel = wheels_[i];
    // What lies over the disc's middle (the next wheel's core, or the centre display's) is
    // laid over it later: the disc leaves it out.
    Disc hole;
    if (i + 1 < wheels_.size()) {
      hole = coreDisc(i + 1);
    } else if (covered) {
      hole = Disc{stack().center(), 0.097 * screenW() * kOpaqueCore / 2};
    }
    hole.centre -= dirty.topLeft();
    wheel->composeDisc(turning_, dirty.topLeft() - (wheel->pos() - pos()), hole);
  }
  frameRuns_.composeOver(turning_, ringFrame().toImage(), -dirty.topLeft());
  // The centre display, the counter and the diamond are drawn into the frame too: in the paint
  // event the stack's round mask would make every blit there a span fill.
  {
    QPainter looks(&turning_);
    looks.setRenderHints(p.renderHints());
    looks.translate(-dirty.topLeft());
    paintLooks(looks, dirty);
  }
  blitRows(p, dirty.topLeft(), turning_, dirty);
  return true;
}

bool CenterOverlay::showsDiamond() const {
  const ReruraZodaruState& st = engine_.state();
  return (st.resultShowTime || st.timerStatus == 1 ||
          (st.timerStatus == 2 && st.timerBetTime >= 19)) &&
         !st.gridWinTriple.isEmpty();
}
bool CenterOverlay::slides() const { return mode_ == CentreMode::slider; }
bool CenterOverlay::pulses() const {
  return mode_ == CentreMode::result && !jackpotTextOf(results_.state()).isEmpty();
}
bool CenterOverlay::moves() const { return switching(clock_.elapsedMs()) || slides(); }
bool CenterOverlay::sparkles() const {
  return diamond_ && AnimationFrames::of(rz::diamondWGif).frameCount() > 1;
}

int CenterOverlay::sparkleFrameMs() const {
  // The picture's frames last alike.
  const AnimationFrames& frames = AnimationFrames::of(rz::diamondWGif);
  return std::max(FrameTicker::kLoopFrameMs, frames.loopMs() / std::max(1, frames.frameCount()));
}

const QImage& CenterOverlay::sparkleFrame(qint64 step) const {
  // The middle of the step's frame.
  return AnimationFrames::of(rz::diamondWGif)
      .drawableAt(step * sparkleFrameMs() + sparkleFrameMs() / 2);
}

bool CenterOverlay::sparkleDrawnWhole(const QSizeF& size) const {
  const QRectF box = diamondBox();
  return std::abs(size.width() - box.width()) < 1 && std::abs(size.height() - box.height()) < 1;
}

bool CenterOverlay::loopsSeen() const {
  return isVisible() && visibleRegion().intersects(centreRect() | diamondRect());
}

void CenterOverlay::startLoops() {
  if (!loopsSeen()) return;
  if (pulses()) {
    pulse_.start();  // it steps the sparkle too: one wakeup and one frame for both
    if (sparkle_) sparkle_->stop();
  } else if (sparkles()) {
    // One step a frame at the picture's own pace shows each frame once whatever the ticker's
    // phase, with half the wakeups of the loop rate.
    if (!sparkle_)
      sparkle_ = std::make_unique<FrameTicker>(
          clock_, [this] { sparkle(); }, sparkleFrameMs());
    sparkle_->start();
  }
}

void CenterOverlay::refresh() {
  const CentreMode next = centreModeOf(engine_.state(), results_.state());
  if (next != mode_) {
    // 300 ms: the old display shrinks (ease-in), then the new one grows with an overshoot.
    shown_ = mode_;
    mode_ = next;
    switchMs_ = clock_.elapsedMs();
    if (next == CentreMode::slider) {
      items_ = sliderLabels();
      container_.read(reruraZodaruRandomProvider).shuffle(items_);
      sliderStartMs_ = switchMs_;
    }
    if (next == CentreMode::result) pulseStartMs_ = switchMs_;
    shownResult_ = resultShown();
    repaintLook(centreRect());
  } else if (mode_ == CentreMode::result && resultShown() != shownResult_) {
    shownResult_ = resultShown();
    repaintLook(centreRect());
  }
  const TimerFace face = timerFaceOf(engine_.state());
  if (face != face_) {
    face_ = face;
    repaintLook(counterRect());
  }
  const bool diamond = showsDiamond();
  if (diamond != diamond_) {
    diamond_ = diamond;
    repaintLook(sparkleRect());
  }
  if (moves()) ticker_.start();
  startLoops();
}

void CenterOverlay::frame() {
  const qint64 now = clock_.elapsedMs();
  if (switching(now) || slides()) repaintLook(centreRect());
  if (!moves()) ticker_.stop();
}

void CenterOverlay::sparkle() {
  if (!sparkles() || pulses() || !loopsSeen()) {
    sparkle_->stop();
    return;
  }
  ++diamondStep_;
  const QRect rect = sparkleRect();
  if (!wheelsResting() || ticker_.isRunning()) {
    repaintLook(rect);  // into the frame of what moves
    return;
  }
  // At rest, painted now rather than through a posted update request: the sparkle wakes the
  // terminal 12.5 times a second, and a trip round the event loop costs more than its drawing.
  if (!resting_.isNull()) restingStale_ += rect;
  repaint(rect);
}

void CenterOverlay::pulse() {
  if (!pulses() || !loopsSeen()) {
    pulse_.stop();
    startLoops();
    return;
  }
  // The jackpot's pulse takes 3 s: the loop rate is smooth for it. A switch under way repaints
  // the centre each frame already.
  if (!switching(clock_.elapsedMs())) repaintLook(pulseRect());
  if (sparkles() &&
      ++pulseTicks_ % std::max(1, sparkleFrameMs() / FrameTicker::kLoopFrameMs) == 0) {
    ++diamondStep_;
    repaintLook(sparkleRect());
  }
}

void CenterOverlay::resizeEvent(QResizeEvent*) {
  shownAreas_.clear();
  coveredAreas_.clear();
  frame_.invalidate();
  under_.invalidate();
  dropFace();
}

void CenterOverlay::paintEvent(QPaintEvent* event) {
  // A turning wheel repaints its square every frame: draw only what is reached.
  const QRect dirty = event->rect();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  bool composed = false;
  if (wheelsResting()) {
    if (!turning_.isNull()) {  // a spin's memory is given back
      turning_ = QImage();
      frameRuns_.clear();
      for (WheelSpin* wheel : wheels_) wheel->releaseTurn();
    }
    paintResting(p, dirty);
    return;
  }
  if (!resting_.isNull()) dropFace();
  if (composeTurning(p, dirty)) {
    composed = true;
  } else {
    // Qt's raster engine hands a fill of more than about 90 lines to its thread pool, whose
    // hand-offs cost more than a turned wheel's drawing; strips of 40 lines stay in this
    // thread.
    constexpr int kStrip = 40;
    // Once switched, the centre display covers the middle of the wheels.
    const bool covered = !switching(clock_.elapsedMs());
    for (int y = dirty.top(); y <= dirty.bottom(); y += kStrip) {
      p.save();
      p.setClipRect(QRect(dirty.left(), y, dirty.width(), kStrip), Qt::IntersectClip);
      paintStill(p, covered);
      p.restore();
    }
  }
  if (!composed) paintLooks(p, dirty);
}

void CenterOverlay::repaintLook(const QRect& rect) {
  if (!resting_.isNull()) restingStale_ += rect;
  update(rect);
}

QRect CenterOverlay::looksRect() const { return centreRect() | counterRect() | diamondRect(); }

void CenterOverlay::dropFace() {
  resting_ = QImage();
  ground_ = QImage();
  restingStale_ = QRegion();
  rest_.invalidate();
}

QRect CenterOverlay::pulseRect() const {
  if (jackpotPicture_.image.isNull() || rowPicture_.image.isNull()) return centreRect();
  // The row grows from its box's centre; a filtered edge reaches a pixel further.
  const QRect grows(rowPicture_.box.center().toPoint(), QSize(1, 1));
  return (jackpotPicture_.inked | rowPicture_.inked | grows).adjusted(-2, -2, 2, 2) & centreRect();
}

void CenterOverlay::paintResting(QPainter& p, const QRect& dirty) {
  const qreal ratio = devicePixelRatioF();
  const auto prepare = [&p](QPainter& layer) { layer.setRenderHints(p.renderHints()); };
  if (resting_.isNull() || resting_.devicePixelRatio() != ratio ||
      resting_.deviceIndependentSize().toSize() != size()) {
    // The still stack is drawn as a layer (its art lets go of its decoded pixels), then owned
    // here alone: the looks are drawn straight into it.
    resting_ =
        rest_.pixmap(size(), ratio, [this](QPainter& layer, const QRect&) { paintStill(layer); })
            .toImage();
    rest_.invalidate();
    groundRect_ = looksRect() & rect();
    ground_ = resting_.copy(
        QRectF(QPointF(groundRect_.topLeft()) * ratio, QSizeF(groundRect_.size()) * ratio)
            .toAlignedRect());
    ground_.setDevicePixelRatio(ratio);
    QPainter layer(&resting_);
    prepare(layer);
    paintLooks(layer, rect());
    restingStale_ = QRegion();
  } else if (!restingStale_.isEmpty()) {
    // Each stale look alone (a tick's counter and a sparkle lie apart): their bounds together
    // would draw the stack between them again.
    const QRegion stale = restingStale_ & groundRect_;
    restingStale_ = QRegion();
    QPainter layer(&resting_);
    prepare(layer);
    for (const QRect& r : stale) {
      layer.setClipRect(r);
      layer.setCompositionMode(QPainter::CompositionMode_Source);
      layer.drawImage(groundRect_.topLeft(), ground_);
      layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
      paintLooks(layer, r);
    }
  }
  blitRows(p, QPoint(0, 0), resting_, dirty);
}

void CenterOverlay::paintLooks(QPainter& p, const QRect& dirty) {
  const double W = screenW();
  const QRectF s = stack();
  const qint64 now = clock_.elapsedMs();
  const double t = double(now - switchMs_) / kSwitchMs;
  const double d = 0.097 * W;
  const QRectF circle(s.center() - QPointF(d, d) / 2, QSizeF(d, d));
  if (centreRect().intersects(dirty)) {
    const bool shrinking = t < 0.5;
    const double k =
        shrinking
            ? 1 - QEasingCurve(QEasingCurve::InQuad).valueForProgress(std::clamp(t * 2, 0.0, 1.0))
            : QEasingCurve(QEasingCurve::OutBack).valueForProgress(std::clamp(t * 2 - 1, 0.0, 1.0));
    // Scaled (a switch, the pulse) it is filled span by span: in strips, in this thread.
    inRowStrips(p, centreRect() & dirty,
                [&] { paintCentre(p, circle, shrinking ? shown_ : mode_, k, W); });
  }
  if (counterRect().intersects(dirty)) paintCounter(p);
  if (showsDiamond() && diamondRect().intersects(dirty)) {
    const QImage& frame = sparkleFrame(diamondStep_);
    const QRectF box = diamondBox();
    // Its frames are drawn at the box's size: copied whole, not filtered to a fraction of a pixel.
    if (sparkleDrawnWhole(frame.deviceIndependentSize())) {
      blitRows(p, box.topLeft().toPoint(), frame, dirty);
    } else if (!frame.isNull()) {
      p.drawImage(box, frame);
    }
  }
}

void CenterOverlay::paintCounter(QPainter& p) {
  const double W = screenW();
  const QRectF s = stack();
  const TimerFace face = timerFaceOf(engine_.state());
  const double dw = 0.019 * W * face.scale, dh = 0.026 * W * face.scale, gap = 0.0005 * W;
  const double total = face.digits.size() * dw + (face.digits.size() - 1) * gap;
  double x = s.center().x() - total / 2;
  const double bottom = s.bottom() - 0.33 * W;
  for (QChar c : face.digits) {
    const double stretch = digitStretch(c, face.colour);
    const QRectF box(x, bottom - dh * stretch, dw, dh * stretch);
    timerDigit(face.colour, c.digitValue()).paint(p, box, fitted(ImageFit::fill));
    x += dw + gap;
  }
}

void CenterOverlay::paintCentre(QPainter& p, const QRectF& circle, CentreMode mode, double k,
                                double W) {
  if (k <= 0.001) return;
  p.save();
  p.translate(circle.center());
  p.scale(k, k);
  p.translate(-circle.center());
  const qint64 now = clock_.elapsedMs();
  if (mode == CentreMode::logo) {
    rz::tCenterCircle.paint(p, circle, fitted(ImageFit::fill));
    const double w = 0.06 * W;
    rz::tripleTimerText.paint(p, QRectF(circle.center() - QPointF(w / 2, w / 2), QSizeF(w, w)));
  } else if (mode == CentreMode::result) {
    rz::wheelCenterBg.paint(p, circle, fitted(ImageFit::fill));
    const auto& latest = results_.state().latestResult;
    const QString row = latest ? resultRow(*latest) : QString();
    const QRectF box(circle.center().x() - 0.06 * W, circle.center().y() - 0.029 * W, 0.12 * W,
                     0.058 * W);
    const QString jackpot = jackpotTextOf(results_.state());
    const QRectF rowBox = box.adjusted(0.02 * W, 0, -0.02 * W, 0);
    auto drawRow = [&](QPainter& q) {
      paintResultRow(q, rowBox, outlines_.of(row, 0.029 * W, 800));
    };
    if (jackpot.isEmpty()) {
      paintPicture(p, rowPicture_, row, box, drawRow);
    } else {
      // The pulse: 1.5 s each way, ease-in-out cubic; the digits grow as the multiplier fades.
      const qint64 t = (now - pulseStartMs_) % 3000;
      const double half = t < 1500 ? t / 1500.0 : 2.0 - t / 1500.0;
      const double v = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(half);
      p.setOpacity(std::clamp(1 - v, 0.0, 1.0));
      paintPicture(p, jackpotPicture_, jackpot, box, [&](QPainter& q) {
        paintJackpotText(q, box, outlines_.of(jackpot, 0.04 * W, 900));
      });
      p.setOpacity(std::clamp(v, 0.0, 1.0));
      p.translate(box.center());
      p.scale(0.1 + 0.9 * v, 0.1 + 0.9 * v);
      p.translate(-box.center());
      paintPicture(p, rowPicture_, row, box, drawRow);
      p.setOpacity(1);
    }
  } else {
    rz::wheelCenterBg.paint(p, circle, fitted(ImageFit::fill));
    paintSlider(p, circle, W, now);
  }
  p.restore();
}

void CenterOverlay::paintPicture(QPainter& p, Picture& picture, const QString& key,
                                 const QRectF& box, const std::function<void(QPainter&)>& draw) {
  const qreal ratio = devicePixelRatioF();
  if (picture.image.isNull() || picture.key != key || picture.box != box ||
      picture.image.devicePixelRatio() != ratio) {
    // Room for the glow and the outline round the box; whole pixels, so that at full size the
    // picture is blitted as it was drawn.
    constexpr int kPad = 10;
    const QPoint at(int(std::floor(box.left())) - kPad, int(std::floor(box.top())) - kPad);
    const QSize size(int(std::ceil(box.right())) + kPad - at.x(),
                     int(std::ceil(box.bottom())) + kPad - at.y());
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter layer(&image);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.translate(-QPointF(at));
    draw(layer);
    layer.end();
    // Its drawn pixels' bounds: a pulse repaints only them.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    const QImage& drawn = image;
    for (int y = 0; y < drawn.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
      for (int x = 0; x < drawn.width(); ++x) {
        if (qAlpha(row[x]) == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    const QRect inked =
        right < 0 ? QRect()
                  : QRectF(QPointF(left, top) / ratio, QPointF(right + 1, bottom + 1) / ratio)
                        .toAlignedRect()
                        .translated(at);
    picture = Picture{key, box, at, std::move(image), inked};
  }
  p.save();
  // 1:1 it is copied; scaled (a switch, the pulse) it is filtered. Its edges are clear: drawn
  // without antialiasing, a row of it is one span, and a strip stays off Qt's thread pool.
  p.setRenderHint(QPainter::SmoothPixmapTransform, p.transform().type() > QTransform::TxTranslate);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawImage(QPointF(picture.at), picture.image);
  p.restore();
}

void CenterOverlay::paintSlider(QPainter& p, const QRectF& circle, double W, qint64 now) {
  const bool timerType = engine_.state().type == QLatin1String(kTypeTimer);
  const QRectF window(circle.center().x() - 0.035 * W, circle.center().y() - 0.025 * W, 0.07 * W,
                      0.05 * W);
  const double step = (timerType ? 0.06 : 0.16) * W;
  const double margin = (timerType ? 0.02 : 0.04) * W;
  const double v = double((now - sliderStartMs_) % 8000) / 8000.0;
  p.save();
  p.setClipRect(window);
  double x = window.left() - v * 17 * step;
  for (const QString& label : items_) {
    const QRectF item(x + margin, window.top(), 0.08 * W, window.height());
    if (item.right() >= window.left() && item.left() <= window.right()) {
      const SliderItems::Picture& picture =
          sliderItems_.of(label, timerType, item.size(), W, devicePixelRatioF());
      // Whole pixels: the strip slides 9 pixels a frame, half a pixel of it is not seen.
      blitPixmap(p, (item.topLeft() + QPointF(picture.offset)).toPoint(), picture.pixmap);
    }
    x += 0.08 * W + 2 * margin;
  }
  p.restore();
}

const SliderItems::Picture& SliderItems::of(const QString& label, bool timerType, QSizeF item,
                                            double W, qreal ratio) {
  const QSize box = item.toSize();
  if (timerType != timerType_ || box != item_ || W != W_ || ratio != ratio_) {
    pictures_.clear();
    timerType_ = timerType;
    item_ = box;
    W_ = W;
    ratio_ = ratio;
  }
  const QString key = timerType ? QString() : label;  // one emblem for every timer item
  if (const auto hit = pictures_.find(key); hit != pictures_.end()) return hit->second;

  // The blur is of design pixels, scaled with the canvas, in device pixels.
  const double sigma =
      (timerType ? kTimerSigma : kLabelSigma) * W / DesignMetrics::designWidth * ratio;
  const int glow = int(std::ceil(0.006 * W));  // room for the label's glow and shadow
  const QPoint pad(glow + int(std::ceil(blurReach(sigma) / ratio)), glow);
  QImage image((box + QSize(2 * pad.x(), 2 * pad.y())) * ratio,
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    QPainter layer(&image);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF at{QPointF(pad), QSizeF(box)};
    if (timerType) {
      const double w = 0.06 * W;
      rz::tripleTimerText.paint(layer,
                                QRectF(at.center() - QPointF(w / 2, w / 4), QSizeF(w, w / 2)));
    } else {
      TextOutlines outlines;
      paintJackpotText(layer, at, outlines.of(label, 0.045 * W, 900));
    }
  }
  blurHorizontally(image, sigma);
  // Cut to its drawn pixels, in whole pixels: the clear rest would be blended every frame.
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  Picture picture;
  if (right >= 0) {
    const QRect inked =
        QRectF(QPointF(left, top) / ratio, QPointF(right + 1, bottom + 1) / ratio).toAlignedRect();
    const QRect device(
        QPoint(qFloor(inked.left() * ratio), qFloor(inked.top() * ratio)),
        QPoint(qCeil((inked.right() + 1) * ratio) - 1, qCeil((inked.bottom() + 1) * ratio) - 1));
    QImage cut = image.copy(device & image.rect());
    cut.setDevicePixelRatio(ratio);
    picture = Picture{QPixmap::fromImage(std::move(cut)), inked.topLeft() - pad};
  }
  return pictures_.emplace(key, std::move(picture)).first->second;
}

}  // namespace tamvi::rerura
