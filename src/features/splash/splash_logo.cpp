#include "features/splash/splash_logo.h"

#include "features/splash/splash_screen.h"
#include "generated/assets.gen.h"

#include <future>

namespace tamvi {
namespace {

std::future<PreparedSplashLogo>& pending() {
  static std::future<PreparedSplashLogo> logo;
  return logo;
}

}  // namespace

QRectF splashLogoBox(QSizeF window) {
  const SplashStyle& s = kSplashStyle;
  const double W = window.width(), H = window.height();
  return QRectF((W - s.logoW * W) / 2, H * 0.16, s.logoW * W, s.logoH * H);
}

void prepareSplashLogo(QSize window, qreal devicePixelRatio) {
  pending() = std::async(std::launch::async, [window, devicePixelRatio] {
    PreparedSplashLogo prepared{window, {}, {}};
    const QImage art = assets::logo::tqLogo.toImage();
    if (art.isNull() || window.isEmpty()) return prepared;
    // Contained and centred in its box, as the splash would draw the art itself.
    const QRectF box = splashLogoBox(QSizeF(window));
    const QSizeF drawn = QSizeF(art.size()).scaled(box.size(), Qt::KeepAspectRatio);
    prepared.at = QRectF(box.center() - QPointF(drawn.width(), drawn.height()) / 2, drawn).toRect();
    prepared.image = art.scaled(prepared.at.size() * devicePixelRatio, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    prepared.image.setDevicePixelRatio(devicePixelRatio);
    return prepared;
  });
}

PreparedSplashLogo takePreparedSplashLogo() {
  if (!pending().valid()) return {};
  return pending().get();
}

}  // namespace tamvi
