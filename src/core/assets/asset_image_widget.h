#pragma once

#include <QWidget>

#include "generated/asset_gen_image.h"

namespace tamvi {

// The image component of an asset: draws it over the widget's area as its options say, and
// asks for the image's own size.
class AssetImageWidget final : public QWidget {
  Q_OBJECT

 public:
  AssetImageWidget(AssetGenImage image, ImageOptions options, QWidget* parent = nullptr);

  void setImage(AssetGenImage image);
  void setOptions(const ImageOptions& options);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applySize();

  AssetGenImage image_;
  ImageOptions options_;
};

}  // namespace tamvi
