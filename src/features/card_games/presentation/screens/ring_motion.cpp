/*
 * Runs the spin of two rings on an injected clock and draws ring pictures, turned or at rest.
 * Starting a spin stores both motions, arms one timer per ring for its end and starts a ticker
 * that asks the owner to repaint; the owner then reads the angles, which are computed from the
 * clock. The timers, not the ticker, decide when a ring counts as stopped. Retargeting changes the
 * motions in place and arms the timers again for the new ends.
 */
#include "features/card_games/presentation/screens/ring_motion.h"

#include "core/assets/fonts.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace tamvi::cards {

TwoRingSpin::TwoRingSpin(Clock& clock, Callbacks callbacks)
    : clock_(clock),
      callbacks_(std::move(callbacks)),
      ticker_(clock, [this] { tick(); }),
      firstTimer_(clock.createTimer()),
      secondTimer_(clock.createTimer()) {
  firstTimer_->setCallback([this] {
    // A callback that arrives after rest(), or after this stop was reported, is dropped here.
    if (!spinning_ || firstDone_) return;
    firstDone_ = true;
    if (callbacks_.frame) callbacks_.frame();
    if (callbacks_.firstStop) callbacks_.firstStop();
  });
  secondTimer_->setCallback([this] {
    if (!spinning_) return;
    firstDone_ = true;
    // Cleared before the callbacks run, so a secondStop that starts the next spin is not undone by
    // this handler.
    spinning_ = false;
    ticker_.stop();
    if (callbacks_.frame) callbacks_.frame();
    if (callbacks_.secondStop) callbacks_.secondStop();
  });
}

void TwoRingSpin::rest(double first, double second) {
  first_ = RingMotion::at(first);
  second_ = RingMotion::at(second);
  spinning_ = false;
  firstDone_ = false;
  ticker_.stop();
  firstTimer_->stop();
  secondTimer_->stop();
  if (callbacks_.frame) callbacks_.frame();
}

void TwoRingSpin::start(const RingMotion& first, const RingMotion& second) {
  first_ = first;
  second_ = second;
  spinning_ = true;
  firstDone_ = false;
  schedule();
  ticker_.start();
  if (callbacks_.frame) callbacks_.frame();
}

void TwoRingSpin::retarget(double first, double second, int minMs) {
  if (!spinning_) return;
  const qint64 now = clock_.elapsedMs();
  // An unchanged target is left alone: retargeting it would restart the blend and could push the
  // end out to now + minMs.
  if (first != first_.target()) {
    first_.retarget(first, now, minMs);
    // A first ring that had stopped turns again, and schedule() arms its timer only while this is
    // false.
    firstDone_ = false;
  }
  if (second != second_.target()) second_.retarget(second, now, minMs);
  schedule();
  ticker_.start();
}

void TwoRingSpin::schedule() {
  const qint64 now = clock_.elapsedMs();
  // The second ring never rests before the first.
  const qint64 firstEnd = first_.endMs();
  // With ends at 3000 and 2500 ms the second timer is set for 3000.
  const qint64 secondEnd = std::max(firstEnd, second_.endMs());
  if (!firstDone_) firstTimer_->start(int(std::max<qint64>(0, firstEnd - now)));
  secondTimer_->start(int(std::max<qint64>(0, secondEnd - now)));
}

void TwoRingSpin::tick() {
  if (callbacks_.frame) callbacks_.frame();
  if (!spinning_) ticker_.stop();
}

void paintTurned(QPainter& p, const QPixmap& ring, const QRectF& box, double angle, bool moving) {
  if (ring.isNull()) return;
  p.save();
  // The picture's square edge is transparent: antialiasing it would only send the turned blit
  // down the raster engine's slow path (several times the cost of the blit itself).
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::SmoothPixmapTransform, !moving);
  p.translate(box.center());
  p.rotate(qRadiansToDegrees(angle));
  const QSizeF own = ring.deviceIndependentSize();
  // The width alone sets the scale, as the picture is square: 400 device pixels at ratio 2 are 200
  // wide, so a 300 wide box gives k = 1.5.
  const double k = box.width() / std::max(1.0, own.width());
  p.scale(k, k);
  // The origin now lies on the box's centre, so starting at minus half the size makes the picture
  // turn about its own middle.
  p.drawPixmap(QPointF(-own.width() / 2, -own.height() / 2), ring);
  p.restore();
}

QPixmap ringPicture(QSizeF size, qreal dpr,
                    const std::function<void(QPainter&, const QRectF&)>& paint) {
  const QSize px = (size * dpr).toSize();
  // A size that rounds to nothing gives a null pixmap, which paintTurned() skips.
  if (px.isEmpty()) return {};
  QPixmap pix(px);
  pix.setDevicePixelRatio(dpr);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  paint(p, QRectF(QPointF(0, 0), size));
  return pix;
}

bool onDisc(const QRectF& disc, QPointF at) {
  const QPointF d = at - disc.center();
  return std::hypot(d.x(), d.y()) <= disc.width() / 2;
}

void paintInfoLetter(QPainter& p, const QRectF& disc, const QColor& ink, double fontPx) {
  p.setPen(ink);
  p.setFont(Fonts::poppinsFont(fontPx, 900));
  p.drawText(disc, Qt::AlignCenter, QStringLiteral("i"));
}

}  // namespace tamvi::cards
