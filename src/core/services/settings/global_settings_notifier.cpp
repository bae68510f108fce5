#include "core/services/settings/global_settings_notifier.h"

#include "core/storage/preferences.h"
#include "core/storage/stored_values.h"

#include <QLoggingCategory>

namespace tamvi {
namespace {
Q_LOGGING_CATEGORY(lcSettings, "tamvi.settings")
const QString kAutoClaim = QStringLiteral("global_auto_claim_key");
}  // namespace

GlobalSettingsNotifier::GlobalSettingsNotifier(Clock& clock, QString dataDir)
    : dataDir_(std::move(dataDir)) {
  clock.singleShot(0, this, [this] { loadSettings(); });
}

void GlobalSettingsNotifier::setAutoClaim(bool value) {
  changedByUser_ = true;
  setState(state().copyWith(value));
  saveAutoClaim(value);
}

void GlobalSettingsNotifier::loadSettings() {
  // A choice made before the stored value arrived is newer than it.
  if (changedByUser_) return;
  auto prefs = openPreferences(dataDir_);
  if (prefs->status() != QSettings::NoError || !prefs->contains(kAutoClaim)) return;
  // Any other text ("perhaps", "1") would pick the printing mode by accident.
  const std::optional<bool> stored = storedSwitch(prefs->value(kAutoClaim));
  if (!stored) {
    qCWarning(lcSettings).noquote() << "GlobalSettings -> stored" << kAutoClaim
                                    << "is neither true nor false, keeping the default";
    return;
  }
  setState(state().copyWith(*stored));
}

void GlobalSettingsNotifier::saveAutoClaim(bool value) {
  // A failed write leaves the choice in memory; nothing to report.
  auto prefs = openPreferences(dataDir_);
  prefs->setValue(kAutoClaim, value);
  syncPreferences(*prefs);
}

}  // namespace tamvi
