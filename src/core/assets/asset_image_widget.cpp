/*
 * Shows one image over the whole widget and turns the optional width and height into layout
 * limits. Both setters run applySize again before they ask for a new layout and a repaint.
 */
#include "core/assets/asset_image_widget.h"

#include <QPainter>

#include <cmath>

namespace tamvi {

AssetImageWidget::AssetImageWidget(AssetGenImage image, ImageOptions options, QWidget* parent)
    : QWidget(parent), image_(image), options_(std::move(options)) {
  setAttribute(Qt::WA_TranslucentBackground);
  applySize();
}

void AssetImageWidget::applySize() {
  if (options_.width || options_.height) {
    setFixedSize(sizeHint());
  } else {
    // Undoes an earlier setFixedSize, so that a widget whose options lose both sides can stretch
    // again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void AssetImageWidget::setImage(AssetGenImage image) {
  if (image == image_) return;
  image_ = image;
  applySize();
  updateGeometry();
  update();
}

void AssetImageWidget::setOptions(const ImageOptions& options) {
  options_ = options;
  applySize();
  updateGeometry();
  update();
}

QSize AssetImageWidget::sizeHint() const {
  QSizeF own = image_.size(options_.scale);
  const auto& w = options_.width;
  const auto& h = options_.height;
  if (w && h) {
    own = QSizeF(*w, *h);
  } else if (w) {
    // The missing side follows the image's aspect: width 50 for a 200 by 100 image gives 50 * 100
    // / 200 = 25. An image without width gives 0 rather than a division by zero.
    own = QSizeF(*w, own.width() > 0 ? *w * own.height() / own.width() : 0);
  } else if (h) {
    own = QSizeF(own.height() > 0 ? *h * own.width() / own.height() : 0, *h);
  }
  return QSize(static_cast<int>(std::ceil(own.width())), static_cast<int>(std::ceil(own.height())));
}

void AssetImageWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  image_.paint(painter, rect(), options_);
}

}  // namespace tamvi
