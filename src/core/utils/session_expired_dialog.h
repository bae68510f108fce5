#pragma once

#include "core/widgets/modal_overlay.h"

#include <functional>

namespace tamvi {

struct SessionExpiredStyle {
  int width = 500;
  int glow = 14;  // room around the card for its red glow
  QColor border{229, 57, 53};
  QColor amber{255, 179, 0};
  QColor okFill{229, 57, 53};
  DialogHeadingStyle heading{.message{255, 255, 255, 204}, .titlePx = 26};
  int iconPx = 64;
  int radius = 18;
};
inline const SessionExpiredStyle kSessionExpiredStyle;

// The session-expired dialog: a warning, the title, the message and "OK". Only "OK" closes it;
// the action runs after it has closed.
class SessionExpiredDialog final : public ModalOverlay {
  Q_OBJECT

 public:
  SessionExpiredDialog(const QString& title, const QString& message, std::function<void()> onOk,
                       QWidget* parent = nullptr);

 private:
  std::function<void()> onOk_;
};

}  // namespace tamvi
