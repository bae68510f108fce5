#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"

namespace tamvi {

// Tests override it with a ManualClock.
inline const Provider<Clock> clockProvider{
    "clock", [](ProviderRef&) { return std::make_unique<SystemClock>(); }};

}  // namespace tamvi
