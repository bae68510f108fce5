/*
 * Declares the monitor that publishes ConnectivityState and the providers that build it.
 * connectivityProvider hands the notifier the clock and a SocketProber set up from the app config
 * and environment; the notifier keeps both only by reference, so they must outlive it.
 */
#pragma once

#include "core/app_config.h"
#include "core/services/connectivity/connectivity_prober.h"
#include "core/services/connectivity/connectivity_state.h"
#include "core/services/connectivity/socket_prober.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/clock_provider.h"

#include <map>
#include <memory>

namespace tamvi {

// Probes the network every 3 seconds from the moment it is built, and carries the server-error
// flag that the REST client raises.
class ConnectivityNotifier final : public Notifier<ConnectivityState> {
 public:
  static constexpr int kProbePeriodMs = 3000;
  // A probe whose connect times out at 2000 ms and whose lookup uses its full limit ends at 4000
  // ms, past the next one's start at 3000, so two can be in flight.
  static constexpr int kConnectLimitMs = 2000;
  static constexpr int kLookupLimitMs = 2000;
  static constexpr int kSlowProbeMs = 3000;
  static constexpr int kSlowProbesForSlow = 3;
  static constexpr int kReconnectPulseMs = 500;
  static constexpr int kLookupPing = 100;

  ConnectivityNotifier(Clock& clock, ConnectivityProber& prober);
  ~ConnectivityNotifier() override;

  void setServerError();
  void clearServerError();

 private:
  enum class Stage { Connect, Lookup };
  // An entry leaves the map once its outcome is known; destroying it abandons the step in io.
  struct Attempt {
    Stage stage = Stage::Connect;
    qint64 startedAt = 0;
    std::unique_ptr<PendingProbe> io;
    std::unique_ptr<Timer> limit;
  };

  void startMonitoring();
  void probe();
  void connectFinished(quint64 id, bool ok);
  void lookupFinished(quint64 id, bool found);
  void markDisconnected();

  Clock& clock_;
  ConnectivityProber& prober_;
  std::unique_ptr<Timer> probeTimer_;
  std::unique_ptr<Timer> pulseTimer_;
  // Connects over kSlowProbeMs in a row; one quicker connect sets it back to 0.
  int slowCount_ = 0;
  quint64 nextAttempt_ = 1;
  // Probes may overlap when one takes longer than the period; each ends on its own.
  std::map<quint64, Attempt> attempts_;
};

inline const Provider<ConnectivityProber> connectivityProberProvider{
    "connectivityProber", [](ProviderRef& ref) {
      return std::make_unique<SocketProber>(
          ProbeSettings::fromEnvironment(ref.read(appConfigProvider)));
    }};

inline const Provider<ConnectivityNotifier> connectivityProvider{
    "connectivity", [](ProviderRef& ref) {
      return std::make_unique<ConnectivityNotifier>(ref.read(clockProvider),
                                                    ref.read(connectivityProberProvider));
    }};

}  // namespace tamvi
