/*
 * Runs overlapping network probes and turns their outcomes into connectivity state. Each probe is
 * an entry in attempts_: it tries a connect, falls back to a name lookup when that fails or times
 * out, and is erased once an outcome is known. Callbacks and limit timers carry only the entry's
 * id, and the finish methods check id and stage, so a late answer is ignored.
 */
#include "core/services/connectivity/connectivity_notifier.h"

namespace tamvi {

ConnectivityNotifier::ConnectivityNotifier(Clock& clock, ConnectivityProber& prober)
    : clock_(clock), prober_(prober) {
  pulseTimer_ = clock_.createTimer([this] {
    if (state().wasDisconnected) setState(state().copyWith({}, false));
  });
  // Comes after pulseTimer_ is made, since a probe's success may start that timer.
  startMonitoring();
}

ConnectivityNotifier::~ConnectivityNotifier() {
  probeTimer_.reset();
  attempts_.clear();  // abandons probes in flight
}

void ConnectivityNotifier::setServerError() {
  if (!state().isServerError) setState(state().copyWith({}, {}, {}, {}, true));
}

void ConnectivityNotifier::clearServerError() {
  if (state().isServerError) setState(state().copyWith({}, {}, {}, {}, false));
}

void ConnectivityNotifier::startMonitoring() {
  probeTimer_ = clock_.createTimer([this] { probe(); }, true);
  probeTimer_->start(kProbePeriodMs);
  probe();
}

void ConnectivityNotifier::probe() {
  const quint64 id = nextAttempt_++;
  Attempt& attempt = attempts_[id];
  attempt.startedAt = clock_.elapsedMs();
  attempt.limit = clock_.createTimer([this, id] { connectFinished(id, false); });
  attempt.limit->start(kConnectLimitMs);
  // The limit is already running because the prober may answer inside this call and erase the
  // entry; attempt must not be used from here on.
  auto io = prober_.connect([this, id](bool ok) { connectFinished(id, ok); });
  // The prober may already have answered; keep the step only while it is still the one running.
  if (auto it = attempts_.find(id); it != attempts_.end() && it->second.stage == Stage::Connect) {
    it->second.io = std::move(io);
  }
}

void ConnectivityNotifier::connectFinished(quint64 id, bool ok) {
  auto it = attempts_.find(id);
  if (it == attempts_.end() || it->second.stage != Stage::Connect) return;
  Attempt& attempt = it->second;
  if (!ok) {
    attempt.stage = Stage::Lookup;
    attempt.io.reset();
    attempt.limit = clock_.createTimer([this, id] { lookupFinished(id, false); });
    attempt.limit->start(kLookupLimitMs);
    auto io = prober_.lookup([this, id](bool found) { lookupFinished(id, found); });
    if (auto again = attempts_.find(id); again != attempts_.end()) again->second.io = std::move(io);
    return;
  }
  // Read before the erase, which leaves attempt dangling.
  const qint64 took = clock_.elapsedMs() - attempt.startedAt;
  attempts_.erase(it);
  slowCount_ = took > kSlowProbeMs ? slowCount_ + 1 : 0;
  const bool back = !state().isConnected;
  setState(state().copyWith(true, back, slowCount_ >= kSlowProbesForSlow, static_cast<int>(took)));
  if (back) pulseTimer_->start(kReconnectPulseMs);
}

void ConnectivityNotifier::lookupFinished(quint64 id, bool found) {
  auto it = attempts_.find(id);
  if (it == attempts_.end() || it->second.stage != Stage::Lookup) return;
  attempts_.erase(it);
  // After a loss this already sets isConnected, so the next successful connect sees no change and
  // gives no pulse either.
  if (found) {
    // The network answers names, so count it as up, but without the reconnection pulse.
    setState(state().copyWith(true, {}, false, kLookupPing));
  } else {
    markDisconnected();
  }
}

void ConnectivityNotifier::markDisconnected() {
  // Repeated failures while down publish nothing.
  if (!state().isConnected) return;
  setState(state().copyWith(false, {}, false, 0));
}

}  // namespace tamvi
