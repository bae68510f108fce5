#include "core/utils/utils.h"

#include "core/routing/navigator.h"
#include "core/utils/session_expired_dialog.h"
#include "core/utils/toast.h"
#include "core/utils/toast_view.h"

namespace tamvi {

Utils::Utils(Clock& clock) : clock_(clock) {
  toastTimer_ = clock_.createTimer([this] { removeToast(); });
}

Utils::~Utils() { removeToast(); }

void Utils::removeToast() {
  if (toast_) {
    toast_->hide();
    toast_->deleteLater();
  }
  toast_.clear();
}

void Utils::show(const QString& message, QWidget* context, std::optional<QColor> color) {
  removeToast();
  toastTimer_->stop();
  Navigator* host = enclosingNavigator(context);
  if (host == nullptr) return;
  toast_ = new ToastView(message, color.value_or(kDefaultToastColor), host);
  toast_->show();
  toast_->raise();
  // A route that comes up after it (a page replaced, a visit given up) stays beneath it.
  ToastView* shown = toast_;
  QObject::connect(host, &Navigator::routesChanged, shown, [shown] { shown->raise(); });
  toastTimer_->start(kToastMs);
}

QWidget* Utils::currentToast() const { return toast_.data(); }

bool Utils::isRedundantClick() {
  const qint64 now = clock_.elapsedMs();
  if (lastAcceptedClickMs_ && now - *lastAcceptedClickMs_ < kRedundantClickMs) return true;
  lastAcceptedClickMs_ = now;
  return false;
}

ModalOverlay* Utils::showSessionExpiredDialog(QWidget* context, const QString& title,
                                              const QString& message, std::function<void()> onOk) {
  if (context == nullptr) return nullptr;
  auto* dialog = new SessionExpiredDialog(title, message, std::move(onOk));
  dialog->open(context);
  return dialog;
}

namespace {

// The application's toaster: the message goes to the log and, once the current event has been
// handled, on screen over the root navigator; before the window exists only to the log.
class ScreenToaster final : public Toaster {
 public:
  explicit ScreenToaster(Utils& utils) : utils_(utils) {}
  void show(const QString& message) override { showColoured(message, std::nullopt); }
  void showColoured(const QString& message, std::optional<QColor> color) override {
    qInfo().noquote() << "Toast:" << message;
    QMetaObject::invokeMethod(
        &guard_,
        [this, message, color] {
          if (Navigator* navigator = rootNavigator()) utils_.show(message, navigator, color);
        },
        Qt::QueuedConnection);
  }

 private:
  Utils& utils_;
  QObject guard_;  // drops a pending toast when the toaster goes
};

}  // namespace

std::unique_ptr<Toaster> makeScreenToaster(ProviderRef& ref) {
  return std::make_unique<ScreenToaster>(ref.read(utilsProvider));
}

}  // namespace tamvi
