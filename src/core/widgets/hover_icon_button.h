#pragma once

#include "core/utils/clock.h"
#include "core/utils/tween.h"
#include "generated/asset_gen_image.h"

#include <QWidget>

#include <functional>

namespace tamvi {

struct HoverIconStyle {
  double hoverOpacity = 0.75;
  double hoverScale = 1.15;
  int animationMs = 150;
};
inline const HoverIconStyle kHoverIconStyle{};

// An image button of the window controls: under the pointer it shows at 75 % opacity and
// 115 % size (150 ms), with the hand cursor; a click runs its action.
class HoverIconButton final : public QWidget {
  Q_OBJECT

 public:
  HoverIconButton(Clock& clock, AssetGenImage image, std::function<void()> onTap, double size,
                  QWidget* parent = nullptr);

  void setImageHeight(double size);
  bool isHovered() const { return hovered_; }
  double hoverValue() const { return hover_.value(clock_.elapsedMs()); }
  QSize sizeHint() const override;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void animateTo(double target);

  Clock& clock_;
  AssetGenImage image_;
  std::function<void()> onTap_;
  double size_;
  bool hovered_ = false;
  Tween hover_;
  FrameTicker ticker_;
};

}  // namespace tamvi
