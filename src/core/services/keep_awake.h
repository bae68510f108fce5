#pragma once

namespace tamvi {

// Keeps the display on while the terminal runs: the desktop's screensaver-inhibit service on
// Linux, the execution-state call on Windows. Failures are silent; the terminal runs regardless.
class KeepAwake final {
 public:
  KeepAwake() = default;
  ~KeepAwake();
  KeepAwake(const KeepAwake&) = delete;
  KeepAwake& operator=(const KeepAwake&) = delete;
  void enable(bool on);
  bool isEnabled() const { return enabled_; }

 private:
  bool enabled_ = false;
  unsigned cookie_ = 0;
};

}  // namespace tamvi
