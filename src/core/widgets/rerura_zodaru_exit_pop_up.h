#pragma once

#include "core/widgets/modal_overlay.h"

#include <functional>

class QLabel;

namespace tamvi {

struct ReruraZodaruExitPopUpStyle {
  double widthFraction = 0.32;  // of the screen's width
  QColor body{24, 14, 6};
  QColor bodyEnd{52, 30, 8};
  QColor goldLight{255, 226, 122};
  QColor gold{214, 160, 32};
  QColor goldDark{140, 96, 12};
  DialogHeadingStyle heading{.title{255, 214, 90}};
  QColor no{44, 40, 36};
  QColor yesText{40, 24, 0};
  int badgePx = 56;
  qreal radius = 18;
  qreal frame = 4;
};
inline const ReruraZodaruExitPopUpStyle kReruraZodaruExitPopUpStyle;

// A gold-framed yes/no question: a badge, the title in capitals, the message centred, "NO" and
// "YES". "NO" closes it; "YES" only runs `onYes`, which closes it if it wants to. Whether a
// click beside it closes it is the caller's choice (setBarrierDismissible).
class ReruraZodaruExitPopUp final : public ModalOverlay {
  Q_OBJECT

 public:
  ReruraZodaruExitPopUp(std::function<void()> onYes, const QString& title, const QString& message,
                        QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void sizeCard();

  std::function<void()> onYes_;
};

}  // namespace tamvi
