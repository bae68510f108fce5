#pragma once

#include "core/services/connectivity/connectivity_state.h"
#include "core/state/provider.h"
#include "core/widgets/modal_overlay.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace tamvi {

class ConnectivityNotifier;
class Clock;

// The cover laid over the whole window while the connection is down or the REST server fails.
// It fills its parent and takes every click while shown (the screen beneath must not be usable),
// and navigates through the root navigator: back to the lobby when the connection returns, back to
// login when a server error stays for 5 seconds. The login screen is never covered.
class ConnectionOverlay final : public ScreenCover {
  Q_OBJECT

 public:
  enum class Panel { None, Server, NoConnection };
  static constexpr int kServerErrorReturnMs = 5000;

  ConnectionOverlay(QWidget* parent, ProviderContainer& container);

  Panel panel() const { return panel_; }
  bool okShown() const;

 private:
  class Icon;
  void makeCard();
  void rebuild(const ConnectivityState& state);
  void connectionBack();
  void serverErrorRaised();
  void okClicked();

  ConnectivityNotifier& connectivity_;
  Clock& clock_;
  Panel panel_ = Panel::None;
  // Made by the first showing (makeCard).
  Icon* icon_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* loader_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPointer<QWidget> focusBefore_;  // had the keyboard before the cover showed
};

}  // namespace tamvi
