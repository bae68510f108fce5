#pragma once

#include "core/services/connectivity/connectivity_notifier.h"
#include "core/services/connectivity/connectivity_prober.h"
#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/clock_provider.h"
#include "core/utils/manual_clock.h"

#include <memory>

namespace tamvi::test {

// A connectivity prober whose answers are scripted and come on the given (manual) clock, so the
// monitor's rules run in virtual time. By default every probe connects at once (on the next
// advance of the clock).
class ScriptedProber final : public ConnectivityProber {
 public:
  enum class Answer { Ok, Fail, Never };

  explicit ScriptedProber(Clock& clock) : clock_(clock) {}

  // How the following steps answer, and after how many virtual milliseconds.
  void setConnect(Answer answer, int afterMs = 0) { connect_ = {answer, afterMs}; }
  void setLookup(Answer answer, int afterMs = 0) { lookup_ = {answer, afterMs}; }

  int connectsStarted() const { return connects_; }
  int lookupsStarted() const { return lookups_; }
  // Steps started and neither answered nor abandoned.
  int running() const { return *running_; }

  std::unique_ptr<PendingProbe> connect(Done done) override;
  std::unique_ptr<PendingProbe> lookup(Done done) override;

 private:
  struct Script {
    Answer answer = Answer::Ok;
    int afterMs = 0;
  };
  std::unique_ptr<PendingProbe> start(const Script& script, Done done);

  Clock& clock_;
  Script connect_;
  Script lookup_{Answer::Fail, 0};
  int connects_ = 0;
  int lookups_ = 0;
  std::shared_ptr<int> running_ = std::make_shared<int>(0);
};

// A container in virtual time whose connectivity monitor asks the scripted prober: what the
// monitor's tests and those of what shows its state start from.
struct ProbedContainer {
  ProbedContainer() {
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
    container.overrideWithValue(connectivityProberProvider,
                                static_cast<ConnectivityProber&>(prober));
  }

  ManualClock clock;
  ScriptedProber prober{clock};
  ProviderContainer container;
};

}  // namespace tamvi::test
