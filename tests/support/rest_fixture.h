#pragma once

#include "http_test_server.h"
#include "recording_toaster.h"
#include "scripted_prober.h"

#include "core/network/network_api_services.h"
#include "core/services/connectivity/connectivity_notifier.h"
#include "core/state/provider.h"
#include "core/utils/manual_clock.h"

#include <optional>

namespace tamvi::test {

// A state container wired for REST tests: a manual clock, a scripted prober (the connectivity
// monitor never touches the network), a recording toaster and a scriptable server.
struct RestFixture {
  RestFixture();

  BaseApiServices& api() { return container.read(networkApiServiceProvider); }
  ConnectivityNotifier& connectivity() { return container.read(connectivityProvider); }
  bool serverErrorFlag() { return connectivity().state().isServerError; }

  // Sends one request and waits (real time, a few seconds at most) for its result.
  std::optional<ApiResult> get(const QString& url);
  std::optional<ApiResult> post(const QString& url, const JsonBody& body);
  // Drops what the fixture has recorded (requests, toasts): a long run keeps no history.
  void forgetRecords() {
    server.clearRequests();
    toaster.messages.clear();
    toaster.colors.clear();
  }

  ManualClock clock;
  ScriptedProber prober{clock};
  RecordingToaster toaster;
  HttpTestServer server;
  ProviderContainer container;
};

}  // namespace tamvi::test
