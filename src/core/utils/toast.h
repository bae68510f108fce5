#pragma once

#include "core/state/provider.h"

#include <QDebug>
#include <QString>

namespace tamvi {

// Where messages for the user go (Utils.show). The window's toast overlay replaces the default,
// which only logs, so services can toast before any window exists and in tests.
class Toaster {
 public:
  virtual ~Toaster() = default;
  virtual void show(const QString& message) = 0;
};

class LogToaster final : public Toaster {
 public:
  void show(const QString& message) override { qInfo().noquote() << "Toast:" << message; }
};

inline const Provider<Toaster> toasterProvider{
    "toaster", [](ProviderRef&) { return std::make_unique<LogToaster>(); }};

}  // namespace tamvi
