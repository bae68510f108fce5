#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tamvi {

struct AppConfig;

// Where the monitor looks. Each is a setting; all default to the REST server's own address so
// the terminal contacts nothing it was not configured for.
struct ProbeSettings {
  QString host;        // TAMVI_PROBE_HOST
  quint16 port = 0;    // TAMVI_PROBE_PORT
  QString lookupName;  // TAMVI_PROBE_LOOKUP: the fallback name lookup

  static ProbeSettings fromEnvironment(const AppConfig& config);
};

// One probe step in flight. Destroying it abandons the step: its callback is never called.
class PendingProbe {
 public:
  virtual ~PendingProbe() = default;
};

// The network side of the connectivity monitor. The monitor owns the time limits and the
// stopwatch; a prober only does the I/O. A callback may come even from inside the call that
// starts the step, and the step may be destroyed from within its callback.
class ConnectivityProber {
 public:
  using Done = std::function<void(bool ok)>;
  virtual ~ConnectivityProber() = default;
  // Opens a TCP connection to the probe target and closes it again; ok once connected.
  virtual std::unique_ptr<PendingProbe> connect(Done done) = 0;
  // Looks up the fallback name; ok when it answers at least one address.
  virtual std::unique_ptr<PendingProbe> lookup(Done done) = 0;
};

}  // namespace tamvi
