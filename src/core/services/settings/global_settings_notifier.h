#pragma once

#include "core/app_config.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/clock_provider.h"

#include <optional>

namespace tamvi {

struct GlobalSettingsState {
  bool autoClaim = true;  // on: printing mode

  GlobalSettingsState copyWith(std::optional<bool> autoClaim = {}) const {
    GlobalSettingsState next = *this;
    if (autoClaim) next.autoClaim = *autoClaim;
    return next;
  }
  bool operator==(const GlobalSettingsState&) const = default;
};

// The persisted printing-mode switch ("AC"). Starts with the default and reads the stored value
// on the next turn of the loop.
class GlobalSettingsNotifier final : public Notifier<GlobalSettingsState> {
 public:
  GlobalSettingsNotifier(Clock& clock, QString dataDir);

  void setAutoClaim(bool value);

 private:
  void loadSettings();
  void saveAutoClaim(bool value);

  QString dataDir_;
  bool changedByUser_ = false;
};

inline const Provider<GlobalSettingsNotifier> globalSettingsProvider{
    "globalSettings", [](ProviderRef& ref) {
      return std::make_unique<GlobalSettingsNotifier>(ref.read(clockProvider),
                                                      ref.read(appConfigProvider).dataDir);
    }};

}  // namespace tamvi
