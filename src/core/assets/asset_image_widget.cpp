#include "core/assets/asset_image_widget.h"

#include <QPainter>

#include <cmath>

namespace tamvi {

AssetImageWidget::AssetImageWidget(AssetGenImage image, ImageOptions options, QWidget* parent)
    : QWidget(parent), image_(image), options_(std::move(options)) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void AssetImageWidget::setImage(AssetGenImage image) {
  if (image == image_) return;
  image_ = image;
  updateGeometry();
  update();
}

void AssetImageWidget::setOptions(const ImageOptions& options) {
  options_ = options;
  updateGeometry();
  update();
}

QSize AssetImageWidget::sizeHint() const {
  const QSizeF own = image_.size(options_.scale);
  return QSize(static_cast<int>(std::ceil(own.width())), static_cast<int>(std::ceil(own.height())));
}

void AssetImageWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  image_.paint(painter, rect(), options_);
}

}  // namespace tamvi
