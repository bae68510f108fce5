#pragma once

#include "core/services/connectivity/connectivity_state.h"
#include "core/state/provider.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tamvi {

class ConnectivityNotifier;
class Clock;

// The cover laid over the whole window while the connection is down or the REST server fails.
// It fills its parent, takes every click while shown, and navigates through the root
// navigator: back to the lobby when the connection returns, back to login when a server error
// stays for 5 seconds. The login screen is never covered.
class ConnectionOverlay final : public QWidget {
  Q_OBJECT

 public:
  enum class Panel { None, Server, NoConnection };
  static constexpr int kServerErrorReturnMs = 5000;

  ConnectionOverlay(QWidget* parent, ProviderContainer& container);

  Panel panel() const { return panel_; }
  bool okShown() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Box;
  class Icon;
  void rebuild(const ConnectivityState& state);
  void connectionBack();
  void serverErrorRaised();
  void okClicked();

  ConnectivityNotifier& connectivity_;
  Clock& clock_;
  Panel panel_ = Panel::None;
  Box* box_;
  Icon* icon_;
  QLabel* title_;
  QWidget* loader_;
  QLabel* message_;
  QPushButton* ok_;
  QPointer<QWidget> focusBefore_;  // had the keyboard before the cover showed
};

}  // namespace tamvi
