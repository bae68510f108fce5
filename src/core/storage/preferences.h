#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace tamvi {

// The terminal's key-value preference store: one INI file in the data folder. Opened afresh by
// each user, so every reader sees what the last writer synced.
std::unique_ptr<QSettings> openPreferences(const QString& dataDir);

// Writes pending changes and tells whether the store took them.
bool syncPreferences(QSettings& settings);

}  // namespace tamvi
