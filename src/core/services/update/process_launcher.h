#pragma once

#include "core/state/provider.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <memory>

namespace tamvi {

// Starting another program and ending this one, narrow so that tests never run anything.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts `program` without arguments; false when it could not be started.
  virtual bool startDetached(const QString& program) = 0;
  virtual void exitApplication(int code) = 0;
};

class QtProcessLauncher final : public ProcessLauncher {
 public:
  bool startDetached(const QString& program) override {
    return QProcess::startDetached(program, {});
  }
  void exitApplication(int code) override { QCoreApplication::exit(code); }
};

inline const Provider<ProcessLauncher> processLauncherProvider{
    "processLauncher", [](ProviderRef&) { return std::make_unique<QtProcessLauncher>(); }};

}  // namespace tamvi
