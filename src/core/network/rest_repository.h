#pragma once

#include "core/app_config.h"
#include "core/network/network_api_services.h"
#include "core/state/provider.h"

#include <memory>

namespace tamvi {

// The recipe of a repository on the REST server: an `Impl` made of the network service and the
// configured API base, as `Provider<Interface>{"name", restRepository<Impl>}`.
template <typename Impl>
std::unique_ptr<Impl> restRepository(ProviderRef& ref) {
  return std::make_unique<Impl>(ref.read(networkApiServiceProvider),
                                ref.read(appConfigProvider).apiBase);
}

}  // namespace tamvi
