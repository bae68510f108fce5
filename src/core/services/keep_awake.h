#pragma once

#include <memory>

class QDBusPendingCallWatcher;

namespace tamvi {

// Keeps the display on while the terminal runs: the desktop's screensaver-inhibit service on
// Linux, the execution-state call on Windows. Failures are silent; the terminal runs regardless.
class KeepAwake final {
 public:
  KeepAwake();
  ~KeepAwake();
  KeepAwake(const KeepAwake&) = delete;
  KeepAwake& operator=(const KeepAwake&) = delete;
  void enable(bool on);
  bool isEnabled() const { return enabled_; }

 private:
  void release(unsigned cookie);

  bool enabled_ = false;
  unsigned cookie_ = 0;
  bool asking_ = false;
  std::unique_ptr<QDBusPendingCallWatcher> pending_;  // the last inhibit asked for
};

}  // namespace tamvi
