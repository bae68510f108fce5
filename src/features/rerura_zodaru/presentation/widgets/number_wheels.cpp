/*
 * Spins a number wheel, lands it on a chosen segment and then shows its win badge, all timed by
 * one clock. A start from the engine sets the free spin going; a stop only records the target, and
 * the next tick turns that into a landing whose end angle is worked out once. Painting derives the
 * angle from elapsed time, so a late frame still shows the right position. A generation counter
 * rises at each start and each landing, and the delayed steps of a landing compare it, so those of
 * an abandoned one do nothing.
 */
#include "features/rerura_zodaru/presentation/widgets/number_wheels.h"

#include "core/assets/fonts.h"
#include "core/services/audio/audio_controller.h"
#include "core/utils/clock_provider.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "generated/assets.gen.h"

#include <QPainter>
#include <QPointer>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace tamvi::rerura {

namespace rz = assets::rerura_zodaru;

namespace {

constexpr double kTurn = 2 * M_PI;

// x mod 1 in [0, 1), also for negative x.
double frac(double x) { return x - std::floor(x); }

// The first wheel is the struct's defaults unchanged. The second turns anticlockwise; the third
// alone plays its beep whole and ends the spin music, and any n other than 1 or 2 gets its look.
WheelStyle wheel(int n) {
  WheelStyle s{.image = n == 1 ? rz::firstWheel : (n == 2 ? rz::secondWheel : rz::thirdWheel)};
  s.wheel = n;
  if (n == 1) return s;
  s.diameter = n == 2 ? 0.2065 : 0.147;
  s.clockwise = n != 2;
  s.landingMs = 3700;
  s.badgeH = 0.064;
  s.badgeW = n == 2 ? 0.063 : 0.044;
  s.badgeDigit = 0.019;
  if (n == 3) {
    s.beepMs = std::nullopt;
    s.stopsSpinMusic = true;
  }
  return s;
}

}  // namespace

const WheelStyle kFirstWheelStyle = wheel(1);
const WheelStyle kSecondWheelStyle = wheel(2);
const WheelStyle kThirdWheelStyle = wheel(3);

// The style is kept by reference and must outlive the wheel, as the namespace constants passed by
// the subclasses do.
WheelSpin::WheelSpin(ProviderContainer& container, const WheelStyle& style, QWidget* parent)
    : QWidget(parent),
      container_(container),
      clock_(container.read(clockProvider)),
      engine_(container.read(reruraZodaruProvider)),
      audio_(container.read(audioControllerProvider)),
      style_(style),
      finish_{0, 1, 0, style.landingMs, QEasingCurve::OutQuad},
      ticker_(clock_, [this] { tick(); }) {
  // Clicks on the wheel's rectangle pass through to whatever lies under it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  assignWheelCallbacks();
  stopIndex_ = [&] {
    const ReruraZodaruState& s = engine_.state();
    return style_.wheel == 1 ? s.firstStopNo : (style_.wheel == 2 ? s.secondStopNo : s.thirdStopNo);
  }();
  // The wheel first rests on the last stop index, without its badge.
  clock_.singleShot(100, this, [this] {
    if (isDisposed_) return;
    targetIndex_ = stopIndex_;
    angle_ = angleOf(stopIndex_);
    repaintArea(rect());
  });
}

WheelSpin::~WheelSpin() {
  isDisposed_ = true;
  // The engine may still call the slots: they do nothing now.
  auto noStart = [] {};
  auto noStop = [](int) {};
  if (style_.wheel == 1) {
    engine_.onFirstWheelStart = noStart;
    engine_.onFirstWheelStop = noStop;
  } else if (style_.wheel == 2) {
    engine_.onSecondWheelStart = noStart;
    engine_.onSecondWheelStop = noStop;
  } else {
    engine_.onThirdWheelStart = noStart;
    engine_.onThirdWheelStop = noStop;
  }
}

// The slots hold a guarded pointer, so a call after the widget is gone does nothing. Which pair of
// slots is taken depends on the wheel number alone.
void WheelSpin::assignWheelCallbacks() {
  QPointer<WheelSpin> self(this);
  auto start = [self] {
    if (self) self->startWheel();
  };
  auto stop = [self](int index) {
    if (self) self->stopWheel(index);
  };
  if (style_.wheel == 1) {
    engine_.onFirstWheelStart = start;
    engine_.onFirstWheelStop = stop;
  } else if (style_.wheel == 2) {
    engine_.onSecondWheelStart = start;
    engine_.onSecondWheelStop = stop;
  } else {
    engine_.onThirdWheelStart = start;
    engine_.onThirdWheelStop = stop;
  }
}

// Segment 3 of 10 gives 0.3 of a turn, about 1.885 radians; an index of 10 wraps to 0.
double WheelSpin::angleOf(int index) const { return frac(double(index) / kSegments + 0.0) * kTurn; }

void WheelSpin::setScreenSize(double W, double H) {
  if (W == W_ && H == H_) return;
  W_ = W;
  H_ = H;
  // The art is scaled to a diameter derived from W, so a new size makes the cached pixmap stale.
  art_.invalidate();
  repaintArea(rect());
}

void WheelSpin::repaintArea(const QRect& area) {
  if (repaintThrough_) {
    repaintThrough_(area);
  } else {
    update(area);
  }
}

void WheelSpin::paintThrough(std::function<void(const QRect&)> repaint) {
  repaintThrough_ = std::move(repaint);
  // An empty function gives the painting back to the widget and shows it again.
  setVisible(!repaintThrough_);
}

// The badge is centred on the top edge of the wheel's square, half above it and half over the
// disc.
QRect WheelSpin::badgeRect() const {
  const QRectF square = squareRect();
  const QSizeF badge(style_.badgeW * W_, style_.badgeH * H_);
  return QRectF(QPointF(square.center().x() - badge.width() / 2, square.top() - badge.height() / 2),
                badge)
      .toAlignedRect();
}

void WheelSpin::refreshBadge() {
  // A hidden badge counts as empty text, so its appearing, its vanishing and a new number each
  // repaint it once.
  const QString badge = showsBadge() ? badgeText() : QString();
  if (badge == shownBadge_) return;
  shownBadge_ = badge;
  repaintArea(badgeRect());
}

// Half the badge stands above the square, so only half its height is added. For the first wheel on
// 1600 by 900 that is 453.6 + 36.45, rounded up to 491 high, and 454 wide.
QSize WheelSpin::wantedSize() const {
  const double d = style_.diameter * W_;
  return QSize(qCeil(std::max(d, style_.badgeW * W_)), qCeil(d + style_.badgeH * H_ / 2));
}

QRectF WheelSpin::squareRect() const {
  const double d = style_.diameter * W_;
  return QRectF((width() - d) / 2, style_.badgeH * H_ / 2, d, d);
}

void WheelSpin::setStopIndex(int index) {
  if (index == stopIndex_) return;
  stopIndex_ = index;
  if (isSpinning_) return;  // the stop operation has already acted
  // Outside a spin the wheel jumps to the index without a landing, on a later turn of the event
  // loop. Setting stopRequested_ while isSpinning_ is false is what makes the badge show.
  clock_.singleShot(0, this, [this, index] {
    if (isDisposed_) return;
    targetIndex_ = index;
    angle_ = angleOf(index);
    stopRequested_ = true;
    repaintArea(rect());
  });
}

void WheelSpin::startWheel() {
  if (isDisposed_) return;
  freeSpinRunning_ = false;
  landingRunning_ = false;
  ++generation_;  // a landing under way ends here
  isSpinning_ = true;
  stopRequested_ = false;
  spinPhase_ = 0;
  // Whole turns left from earlier spins are dropped; the drawn position stays the same.
  angle_ = std::fmod(angle_, kTurn);
  spinStartMs_ = clock_.elapsedMs();
  freeSpinRunning_ = true;
  ticker_.start();
  repaintArea(rect());
}

void WheelSpin::stopWheel(int index) {
  if (isDisposed_) return;
  targetIndex_ = index;
  // The landing is not begun here: tick() sees the request and starts it from the angle reached by
  // then.
  stopRequested_ = true;
}

double WheelSpin::spinValue() const {
  if (!freeSpinRunning_) return 0;
  // The share of the current turn done: 1500 ms into a spin of 1200 ms a turn gives 300 / 1200 =
  // 0.25.
  return double((clock_.elapsedMs() - spinStartMs_) % style_.spinMs) / style_.spinMs;
}

double WheelSpin::finishValue() const {
  // The decelerate curve: 1 - (1 - t)^2.
  const qint64 now = clock_.elapsedMs();
  const double t = std::clamp(double(now - finish_.startMs) / style_.landingMs, 0.0, 1.0);
  // Half the time covers 1 - 0.25 = 0.75 of the way. Past the end t stays at 1, so the wheel holds
  // its final angle.
  const double eased = 1 - (1 - t) * (1 - t);
  return finish_.from + (finish_.to - finish_.from) * eased;
}

double WheelSpin::displayedAngle() const {
  // From the landing on, the tween alone gives the angle; angle_ and the free spin no longer count
  // until the next start.
  if (spinPhase_ == 1) return finishValue();
  const double sign = style_.clockwise ? 1 : -1;
  return angle_ + sign * spinValue() * kTurn;
}

void WheelSpin::tick() {
  if (isDisposed_) return;
  // This comes before the ticker check: it sets landingRunning_, without which the ticker would
  // stop as the free spin ends.
  if (freeSpinRunning_ && isSpinning_ && stopRequested_ && spinPhase_ == 0) beginLanding();
  if (!freeSpinRunning_ && !landingRunning_) ticker_.stop();
  // At the slow end of a landing a frame whose rim would move less than a pixel shows nothing new.
  const double rimMoved = std::abs(displayedAngle() - paintedAngle_) * squareRect().width() / 2;
  // The skip applies only during a landing, so the tick after it still paints the exact final
  // angle.
  if (landingRunning_ && rimMoved < 1) return;
  // Only the disc turns; the badge shows once the wheel has landed.
  repaintArea(discRect());
}

void WheelSpin::beginLanding() {
  const double sign = style_.clockwise ? 1 : -1;
  // The angle on show is taken before freeSpinRunning_ is cleared, because spinValue() returns 0
  // afterwards and the wheel would jump back.
  const double current = angle_ + sign * spinValue() * kTurn;
  freeSpinRunning_ = false;
  spinPhase_ = 1;
  angle_ = current;
  const double a = angle_;
  const double k = targetIndex_, n = kSegments;
  double end = 0;
  // The landing travels more than one turn and at most two, in the wheel's own direction. From 0.7
  // of a turn to segment 3, t is 0.3 and c is 0.7, so d = -0.4 becomes 0.6 and the end is 0.7 +
  // 1.6 = 2.3 turns, which shows 0.3.
  if (style_.clockwise) {
    double t = frac(k / n + 0.0);
    if (t <= 0) t += 1;
    const double c = frac(a / kTurn);
    double d = t - c;
    if (d <= 0) d += 1;
    end = a + (d + 1) * kTurn;
  } else {
    // The mirror case works in (-1, 0]. From 0.7 of a turn to segment 3, t is -0.7 and c is -0.3,
    // so d = -0.4 and the end is 0.7 - 1.4 = -0.7 turns, the same position as 0.3.
    double t = frac(k / n + 0.0);
    if (t > 0) t -= 1;
    double c = frac(a / kTurn);
    if (c > 0) c -= 1;
    double d = t - c;
    if (d >= 0) d -= 1;
    end = a + (d - 1) * kTurn;
  }
  finish_ = Tween{a, end, clock_.elapsedMs(), style_.landingMs, QEasingCurve::OutQuad};
  landingRunning_ = true;
  const int generation = ++generation_;
  clock_.singleShot(style_.landingMs, this, [this, generation] {
    if (isDisposed_ || generation != generation_ || !landingRunning_) return;
    landingRunning_ = false;
    landed();
  });
}

void WheelSpin::landed() {
  if (style_.stopsSpinMusic) audio_.stopSpinMusic();
  const int generation = generation_;
  clock_.singleShot(style_.landedBeepDelayMs, this, [this, generation] {
    if (isDisposed_ || generation != generation_) return;
    audio_.playTapSound(QString::fromLatin1(kBeep), style_.beepMs);
    // The wheel counts as spinning until the beep, so the badge and the sound come together.
    isSpinning_ = false;
    turned_.clear();
    angle_ = std::fmod(finish_.to, kTurn);
    repaintArea(rect());
  });
}

QString WheelSpin::badgeText() const {
  return style_.wheel == 1 ? engine_.win1stNumber()
                           : (style_.wheel == 2 ? engine_.win2ndNumber() : engine_.win3rdNumber());
}

void WheelSpin::resizeEvent(QResizeEvent*) { art_.invalidate(); }

void WheelSpin::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintWheel(p);
}

void WheelSpin::paintWheel(QPainter& p) {
  paintDisc(p);
  paintBadge(p);
}

double WheelSpin::speed() const {
  // Radians a millisecond without a sign, so both directions compare alike in turnsSharp().
  if (freeSpinRunning_) return kTurn / style_.spinMs;
  if (!landingRunning_) return 0;
  // The decelerate curve's slope: 2 (1 - t) over the landing.
  const double t =
      std::clamp(double(clock_.elapsedMs() - finish_.startMs) / style_.landingMs, 0.0, 1.0);
  return std::abs(finish_.to - finish_.from) * 2 * (1 - t) / style_.landingMs;
}

const QPixmap& WheelSpin::art() {
  return art_.pixmap(squareRect().size().toSize(), devicePixelRatioF(),
                     [this](QPainter& layer, const QRect& r) {
                       ImageOptions cover;
                       cover.fit = ImageFit::cover;
                       style_.image.paint(layer, r, cover);
                     });
}

bool WheelSpin::turnsSharp() const {
  // Filtering a turned wheel costs four times the plain pixel copy; while its rim moves more
  // than a couple of pixels a frame no eye can tell them apart.
  const double rimPixelsPerFrame = speed() * squareRect().width() / 2 * FrameTicker::kFrameMs;
  return rimPixelsPerFrame >= kSharpRimPixels;
}

void WheelSpin::paintDisc(QPainter& p) {
  const QRectF square = squareRect();
  const QPixmap& pixmap = art();
  paintedAngle_ = displayedAngle();
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, !turnsSharp());
  // The origin goes to the wheel's centre, turns, and steps back by half the pixmap, so the art
  // revolves round its own middle.
  p.translate(square.center());
  p.rotate(qRadiansToDegrees(paintedAngle_));
  p.translate(-pixmap.deviceIndependentSize().width() / 2.0,
              -pixmap.deviceIndependentSize().height() / 2.0);
  // The art's disc fades out inside its square, so the square's own edges need no antialiasing,
  // which makes a turned frame much cheaper.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawPixmap(0, 0, pixmap);
  p.restore();
}

void WheelSpin::composeDisc(QImage& frame, const QPoint& origin, const Disc& hole) {
  const QImage image = art().toImage();
  // Recorded here as in paintDisc(), since tick() measures the rim's movement from the angle last
  // drawn by either path.
  paintedAngle_ = displayedAngle();
  turned_.compose(frame, image, squareRect().center() - QPointF(origin), paintedAngle_,
                  turnsSharp(), hole);
}

void WheelSpin::paintBadge(QPainter& p) {
  if (!showsBadge()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF square = squareRect();
  const QSizeF badge(style_.badgeW * W_, style_.badgeH * H_);
  const QRectF box(
      QPointF(square.center().x() - badge.width() / 2, square.top() - badge.height() / 2), badge);
  ImageOptions fill;
  fill.fit = ImageFit::fill;
  rz::win3.paint(p, box, fill);
  p.setFont(Fonts::poppinsFont(style_.badgeDigit * W_, 700));
  p.setPen(Qt::black);
  p.drawText(box, Qt::AlignCenter, badgeText());
  p.restore();
}

}  // namespace tamvi::rerura
