#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/clock_provider.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tamvi {

class ModalOverlay;
class ToastView;

// What every screen uses: the one toast at a time, the application-wide double-click guard and
// the session-expired dialog. One per container, which is one per application.
class Utils final {
 public:
  static constexpr int kToastMs = 5000;
  static constexpr int kRedundantClickMs = 500;
  static inline const QColor kDefaultToastColor{0, 0, 0, 204};  // black at 80 %

  explicit Utils(Clock& clock);
  ~Utils();

  // Replaces any toast shown with `message`, for 5 seconds, over the navigator that holds
  // `context`. Without such a navigator nothing is shown. Clicks pass through the toast.
  void show(const QString& message, QWidget* context, std::optional<QColor> color = std::nullopt);
  // True when the click is to be ignored: it comes less than 500 ms after the last accepted
  // guarded click anywhere in the application. Measured on the monotonic clock, so a change of
  // the system time can neither block the buttons nor let a double click through.
  bool isRedundantClick();
  // Opens the modal "session expired" dialog; "OK" closes it and then runs `onOk`. The dialog
  // says closed() when it has closed. Null when `context` is null.
  ModalOverlay* showSessionExpiredDialog(QWidget* context, const QString& title,
                                         const QString& message, std::function<void()> onOk);

  // The toast on screen, or null.
  QWidget* currentToast() const;

 private:
  void removeToast();

  Clock& clock_;
  QPointer<ToastView> toast_;
  std::unique_ptr<Timer> toastTimer_;
  std::optional<qint64> lastAcceptedClickMs_;
};

inline const Provider<Utils> utilsProvider{
    "utils", [](ProviderRef& ref) { return std::make_unique<Utils>(ref.read(clockProvider)); }};

}  // namespace tamvi
