#include "features/splash/splash_screen.h"

#include "core/utils/clock_provider.h"
#include "features/splash/splash_logo.h"
#include "generated/assets.gen.h"

#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace tamvi {

SplashScreen::SplashScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      clock_(container.read(clockProvider)),
      services_(container.read(splashServiceProvider)),
      ticker_(clock_, [this] {
        update();
        if (bar_.finished(clock_.elapsedMs())) ticker_.stop();
      }) {
  setObjectName("splashScreen");
  bar_ = Tween{0, 1, clock_.elapsedMs(), kSplashStyle.progressMs, QEasingCurve::Linear};
  ticker_.start();
  // From the loop, once the window is shown: only while the splash is still there.
  QMetaObject::invokeMethod(
      this, [this] { checkOnceShown(); }, Qt::QueuedConnection);
}

// The sequence makes the update service, its network thread and the version request: work that
// the first frame does not show, which would come before it, since the window's first exposure
// follows the loop's first turn. A splash that is not on screen has no frame to wait for.
void SplashScreen::checkOnceShown() {
  if (!isVisible() || painted_) return check();
  frameWait_ = clock_.createTimer([this] { check(); });
  frameWait_->start(kFirstFrameWaitMs);
}

void SplashScreen::check() {
  frameWait_.reset();
  if (std::exchange(checked_, true)) return;
  services_.checkAuthentication(this);
}

double SplashScreen::progress() const { return bar_.value(clock_.elapsedMs()); }

void SplashScreen::paintEvent(QPaintEvent*) {
  const SplashStyle& s = kSplashStyle;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), s.background);
  if (!logoTaken_) {
    logo_ = takePreparedSplashLogo();
    logoTaken_ = true;
  }
  const QRectF box = splashLogoBox(size());
  if (logo_.window == size() && !logo_.image.isNull()) {
    p.drawImage(logo_.at.topLeft(), logo_.image);
  } else {
    assets::logo::tqLogo.paint(p, box);
  }
  const QRectF track = splashTrack(size());
  QPainterPath trackPath;
  trackPath.addRoundedRect(track, track.height() / 2, track.height() / 2);
  p.fillPath(trackPath, s.track);
  QRectF filled = track;
  filled.setWidth(track.width() * progress());
  p.save();
  p.setClipPath(trackPath);
  p.fillRect(filled, s.fill);
  p.restore();
  if (logo_.window == size() && !logo_.line.isNull()) {
    p.drawImage(logo_.lineAt.topLeft(), logo_.line);
  } else {
    const SplashLine line = splashLine(size());
    p.setFont(line.font);
    p.setPen(s.fill);
    p.drawText(line.rect, line.flags, line.words);
  }
  painted_ = true;
  // Queued: after the frame is flushed.
  if (frameWait_) {
    QMetaObject::invokeMethod(
        this, [this] { check(); }, Qt::QueuedConnection);
  }
}

}  // namespace tamvi
