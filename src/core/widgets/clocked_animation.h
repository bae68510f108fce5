#pragma once

#include "core/widgets/clocked_widget.h"
#include "generated/asset_gen_image.h"

#include <QImage>
#include <QList>

namespace tamvi {

// The frames of an animated image asset with their delays, decoded once per process.
class AnimationFrames final {
 public:
  static const AnimationFrames& of(const AssetGenImage& image);
  // Drops the decoded frames of the images whose path starts with `prefix`, and tells their
  // decoded size before.
  static void evictUnder(std::string_view prefix);
  static qint64 cachedBytes(std::string_view prefix = {});
  // The frame shown `ms` after the start, looping; a null image when there is none.
  const QImage& frameAt(qint64 ms) const;
  // The same frame ready to blend (32-bit premultiplied): an indexed frame is converted once each
  // time the frame shown changes, for what draws it at the loop rate.
  const QImage& drawableAt(qint64 ms) const;
  int frameCount() const { return int(frames_.size()); }
  int loopMs() const { return loopMs_; }

 private:
  QList<QImage> frames_;
  QList<int> ends_;  // cumulative end time of each frame
  int loopMs_ = 0;
  mutable QImage drawable_;
  mutable qint64 drawableKey_ = 0;
};

// Plays an animated image asset on the injected clock, from its first frame at restart(),
// covering the widget (proportions kept). Takes no pointer events.
class ClockedAnimation final : public ClockedWidget {
  Q_OBJECT

 public:
  ClockedAnimation(Clock& clock, AssetGenImage image, QWidget* parent = nullptr);
  void restart();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AssetGenImage image_;
  const QImage* shownFrame_ = nullptr;
};

}  // namespace tamvi
