#pragma once

#include "core/routing/navigator.h"
#include "core/state/provider.h"

#include <QString>

namespace tamvi {

class Routers final {
 public:
  // The page builder for a route name, compared exactly; any other name gets "No Route Found!".
  static RouteBuilder generateRoute(const QString& name, ProviderContainer& container);
};

}  // namespace tamvi
