#pragma once

#include "core/state/provider.h"

#include <QColor>
#include <QDebug>
#include <QString>

#include <memory>
#include <optional>

namespace tamvi {

// The colour of error toasts (failed requests, printing errors).
inline const QColor kErrorToastColor{139, 0, 0};

// Where messages for the user go (Utils.show over the root navigator). Services toast through
// it without a screen of their own; tests record the messages instead.
class Toaster {
 public:
  virtual ~Toaster() = default;
  virtual void show(const QString& message) = 0;
  // With the pill's colour; the default colour when none is given.
  virtual void showColoured(const QString& message, std::optional<QColor> color) {
    (void)color;
    show(message);
  }
};

class LogToaster final : public Toaster {
 public:
  void show(const QString& message) override { qInfo().noquote() << "Toast:" << message; }
};

// The application's toaster (defined with Utils): logs every message and shows it over the root
// navigator once one exists.
std::unique_ptr<Toaster> makeScreenToaster(ProviderRef& ref);

inline const Provider<Toaster> toasterProvider{
    "toaster", [](ProviderRef& ref) { return makeScreenToaster(ref); }};

}  // namespace tamvi
