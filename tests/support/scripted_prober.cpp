/*
 * Answers connectivity probes from a script: each step counts itself as running, and a clock
 * callback ends it and reports the result. An abandoned step is destroyed by its holder, which
 * must silence that callback.
 */
#include "scripted_prober.h"

namespace tamvi::test {
namespace {

class ScriptedStep final : public PendingProbe {
 public:
  explicit ScriptedStep(std::shared_ptr<int> running) : running_(std::move(running)) {
    ++*running_;
  }
  ~ScriptedStep() override { end(); }
  void end() {
    // The flag makes end() count down once, though both the callback and the destructor call it.
    if (*alive_) --*running_;
    *alive_ = false;
  }
  std::shared_ptr<bool> alive() const { return alive_; }

 private:
  std::shared_ptr<int> running_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<PendingProbe> ScriptedProber::connect(Done done) {
  ++connects_;
  return start(connect_, std::move(done));
}

std::unique_ptr<PendingProbe> ScriptedProber::lookup(Done done) {
  ++lookups_;
  return start(lookup_, std::move(done));
}

std::unique_ptr<PendingProbe> ScriptedProber::start(const Script& script, Done done) {
  auto step = std::make_unique<ScriptedStep>(running_);
  if (script.answer == Answer::Never) return step;
  const bool ok = script.answer == Answer::Ok;
  std::weak_ptr<bool> alive = step->alive();
  ScriptedStep* raw = step.get();
  clock_.singleShot(script.afterMs, nullptr, [alive, raw, ok, done = std::move(done)] {
    auto flag = alive.lock();
    if (!flag || !*flag) return;  // abandoned
    // The step ends before done runs, since done may destroy it; raw is not touched afterwards.
    raw->end();
    done(ok);
  });
  return step;
}

}  // namespace tamvi::test
