#pragma once

#include "core/network/network_api_services.h"
#include "core/state/provider.h"
#include "core/utils/clock_provider.h"

#include <memory>
#include <vector>

namespace tamvi::test {

// The REST client with its running calls in view, so that a harness can wait for what it
// started to end.
class WatchedApi final : public BaseApiServices {
 public:
  WatchedApi(ProviderContainer& container, Clock& clock) : real_(container, clock) {}
  ApiCall getGetApiResponse(const QString& url, QObject* context, Done done) override {
    return kept(real_.getGetApiResponse(url, context, std::move(done)));
  }
  ApiCall getPostApiResponse(const QString& url, const JsonBody& body, QObject* context,
                             Done done) override {
    return kept(real_.getPostApiResponse(url, body, context, std::move(done)));
  }
  bool busy() {
    std::erase_if(calls_, [](const ApiCall& call) { return !call.isRunning(); });
    return !calls_.empty();
  }

 private:
  ApiCall kept(ApiCall call) {
    calls_.push_back(call);
    return call;
  }

  NetworkApiServices real_;
  std::vector<ApiCall> calls_;
};

// Serves the watched client in `container`, unless its client was made already (then none).
inline WatchedApi* watchApi(ProviderContainer& container) {
  if (container.exists(networkApiServiceProvider)) return nullptr;
  container.overrideWith(networkApiServiceProvider, [](ProviderRef& ref) {
    return std::unique_ptr<BaseApiServices>(
        std::make_unique<WatchedApi>(ref.container(), ref.read(clockProvider)));
  });
  return static_cast<WatchedApi*>(&container.read(networkApiServiceProvider));
}

}  // namespace tamvi::test
