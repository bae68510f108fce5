#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tamvi {

// The marquee flag the game screens set; true at start. No screen draws a marquee.
class ShowMarqueeNotifier final : public Notifier<bool> {
 public:
  ShowMarqueeNotifier() : Notifier<bool>(true) {}
  void set(bool show) { setState(show); }
};

inline const Provider<ShowMarqueeNotifier> showMarqueeProvider{
    "showMarquee", [](ProviderRef&) { return std::make_unique<ShowMarqueeNotifier>(); }};

}  // namespace tamvi
