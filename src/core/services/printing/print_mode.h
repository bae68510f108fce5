#pragma once

#include "core/services/settings/global_settings_notifier.h"
#include "core/state/provider.h"

#include <functional>

namespace tamvi {

// Printing mode: the "AC" (autoClaim) global setting, read afresh for every job.
class PrintMode final {
 public:
  explicit PrintMode(std::function<bool()> autoClaim = {}) : autoClaim_(std::move(autoClaim)) {}
  bool autoClaim() const { return autoClaim_ ? autoClaim_() : true; }

 private:
  std::function<bool()> autoClaim_;
};

inline const Provider<PrintMode> printModeProvider{
    "printMode", [](ProviderRef& ref) {
      GlobalSettingsNotifier* settings = &ref.read(globalSettingsProvider);
      return std::make_unique<PrintMode>([settings] { return settings->state().autoClaim; });
    }};

}  // namespace tamvi
