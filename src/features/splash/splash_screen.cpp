#include "features/splash/splash_screen.h"

#include "core/utils/clock_provider.h"
#include "features/splash/splash_logo.h"
#include "generated/assets.gen.h"

#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>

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
  // Once the first frame is up, and only while the splash is still there.
  QMetaObject::invokeMethod(
      this, [this] { services_.checkAuthentication(this); }, Qt::QueuedConnection);
}

double SplashScreen::progress() const { return bar_.value(clock_.elapsedMs()); }

void SplashScreen::paintEvent(QPaintEvent*) {
  const SplashStyle& s = kSplashStyle;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), s.background);
  const double W = width(), H = height();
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
  const QRectF track((W - s.barW * W) / 2, box.bottom() + H * 0.05, s.barW * W, s.barH * H);
  QPainterPath trackPath;
  trackPath.addRoundedRect(track, track.height() / 2, track.height() / 2);
  p.fillPath(trackPath, s.track);
  QRectF filled = track;
  filled.setWidth(track.width() * progress());
  p.save();
  p.setClipPath(trackPath);
  p.fillRect(filled, s.fill);
  p.restore();
  QFont font = this->font();
  font.setPixelSize(qMax(10, int(H * 0.03)));
  font.setBold(true);
  p.setFont(font);
  p.setPen(s.fill);
  p.drawText(QRectF(0, track.bottom() + H * 0.02, W, H * 0.06), Qt::AlignHCenter | Qt::AlignTop,
             QStringLiteral("LOADING.."));
}

}  // namespace tamvi
