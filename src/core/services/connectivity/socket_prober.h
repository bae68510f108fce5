#pragma once

#include "core/services/connectivity/connectivity_prober.h"

namespace tamvi {

// Probes with a real TCP connection and a real name lookup.
class SocketProber final : public ConnectivityProber {
 public:
  explicit SocketProber(ProbeSettings settings) : settings_(std::move(settings)) {}
  std::unique_ptr<PendingProbe> connect(Done done) override;
  std::unique_ptr<PendingProbe> lookup(Done done) override;

 private:
  ProbeSettings settings_;
};

}  // namespace tamvi
