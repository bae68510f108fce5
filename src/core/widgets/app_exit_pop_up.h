#pragma once

#include "core/state/provider.h"
#include "core/widgets/modal_overlay.h"

#include <functional>

namespace tamvi {

class PopupButton;
class Utils;

struct AppExitPopUpStyle {
  int width = 420;
  QColor body{28, 16, 48};
  QColor header{60, 28, 96};
  QColor frame{255, 196, 0};
  DialogHeadingStyle heading{.message{255, 255, 255, 190}, .messagePx = 15};
  QColor logout{245, 124, 0};
  QColor close{211, 47, 47};
  QColor cancel = Qt::white;
  QColor cancelText{40, 40, 40};
  qreal radius = 16;
};
inline const AppExitPopUpStyle kAppExitPopUpStyle;

// The "Confirmation" dialog of the lobby and the game screen: "Logout", "Close Application" or
// "Cancel". The owner feeds it the authentication state's loading flag through setLoading:
// while loading, the logout button shows a spinner and no button answers.
class AppExitPopUp final : public ModalOverlay {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> logout;  // AuthNotifier.logoutApi; the popup stays open
    std::function<void()> onCloseApplication;
  };

  AppExitPopUp(ProviderContainer& container, Actions actions, QWidget* parent = nullptr);

  void setLoading(bool loading);
  bool isLoading() const { return loading_; }

 private:
  Utils& utils_;
  Actions actions_;
  bool loading_ = false;
  PopupButton* logout_;
};

}  // namespace tamvi
