/*
 * Keeps the device id and the remembered login, the latter split between the preference file and
 * the credential store. getCredentials() takes the switch and the user name from the file, asks
 * the store for the password and ends in finishRead(), directly or by way of takeLegacyPassword(),
 * which moves a plain password into the store. saveCredentials() syncs the file first and turns to
 * the store only when that worked. The store may answer after this object is gone, so its
 * callbacks test alive_ first.
 */
#include "core/storage/local_storage.h"

#include "core/storage/preferences.h"
#include "core/storage/stored_values.h"

#include <QLoggingCategory>
#include <QUuid>

namespace tamvi {
namespace {

Q_LOGGING_CATEGORY(lcStorage, "tamvi.storage")

const QString kDeviceId = QStringLiteral("device_id");
const QString kRememberMe = QStringLiteral("remember_me");
const QString kUsername = QStringLiteral("username");
// The credential store's entry, and the preference key where an older version kept it.
const QString kPassword = QStringLiteral("password");

// Longer than any name or password a retailer types.
constexpr qsizetype kMaxStoredLine = 256;

QString newDeviceId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Says that the stored value of `key` was not used; never the value itself.
void notInForm(const QString& key, const char* instead) {
  qCWarning(lcStorage).noquote() << "LocalStorage -> stored" << key << "is not in its form, using"
                                 << instead;
}

QString storeError(const QSettings& settings) {
  return settings.status() == QSettings::FormatError
             ? QStringLiteral("the preference file is damaged: %1").arg(settings.fileName())
             : QStringLiteral("the preference file cannot be used: %1").arg(settings.fileName());
}

bool readSwitch(const QSettings& prefs, const QString& key, bool fallback) {
  // A key that was never written is normal and falls back silently; only a value that is there but
  // unusable, such as "perhaps", is logged.
  if (!prefs.contains(key)) return fallback;
  const std::optional<bool> value = storedSwitch(prefs.value(key));
  if (!value) notInForm(key, fallback ? "true" : "false");
  return value.value_or(fallback);
}

// Missing and unusable values both come back as an empty string, and only the unusable one is
// logged.
QString readLine(const QSettings& prefs, const QString& key) {
  if (!prefs.contains(key)) return QString();
  const std::optional<QString> value = storedLine(prefs.value(key), kMaxStoredLine);
  if (!value) notInForm(key, "none");
  return value.value_or(QString());
}

}  // namespace

LocalStorage::LocalStorage(QString dataDir, CredentialStore& credentials)
    : dataDir_(std::move(dataDir)), credentials_(credentials) {}

QString LocalStorage::getDeviceId() {
  if (deviceId_) return *deviceId_;
  auto prefs = openPreferences(dataDir_);
  QString id;
  if (prefs->status() == QSettings::NoError) {
    const QVariant stored = prefs->value(kDeviceId);
    // A value of another type, such as a list, counts as no id and is not converted to text.
    id = stored.typeId() == QMetaType::QString ? stored.toString() : QString();
    if (!isDeviceIdForm(id)) {
      // Anything else would go out with every login as this terminal's name. Missing or empty
      // is a first start.
      if (!id.isEmpty() || (stored.isValid() && stored.typeId() != QMetaType::QString)) {
        notInForm(kDeviceId, "a new one");
      }
      id = newDeviceId();
      prefs->setValue(kDeviceId, id);
      // An id that did not reach the disk is dropped, which leads into the branch below: a fresh
      // id, a warning, and use for this run only. A file that could not be opened ends there too.
      if (!syncPreferences(*prefs)) id.clear();
    }
  }
  if (id.isEmpty()) {
    id = newDeviceId();
    qCWarning(lcStorage).noquote() << "LocalStorage -> device id not stored (" + storeError(*prefs)
                                   << "), using one for this run only";
  }
  deviceId_ = id;
  return id;
}

// A damaged preference file does not stop the read: the store is still asked, so `done` can
// receive a password and an error together.
void LocalStorage::getCredentials(QObject* context, CredentialsDone done) {
  Credentials credentials;
  QString error;
  {
    auto prefs = openPreferences(dataDir_);
    if (prefs->status() != QSettings::NoError) error = storeError(*prefs);
    credentials.remember = readSwitch(*prefs, kRememberMe, false);
    credentials.username = readLine(*prefs, kUsername);
  }
  QPointer<QObject> guard(context);
  // A null guard could mean that no context was given or that it has been destroyed, so which of
  // the two is remembered separately.
  const bool hasContext = context != nullptr;
  std::weak_ptr<bool> alive = alive_;
  credentials_.read(kPassword, [this, alive, credentials, error, guard, hasContext,
                                done = std::move(done)](const CredentialStore::Result& read) {
    // Must come before any use of `this`, which the callback holds as a plain pointer.
    if (alive.expired()) return;
    // Working copies: the captured values are const inside the callback.
    Credentials out = credentials;
    QString why = error;
    if (read.ok && read.found) {
      out.password = read.value;
      removeLegacyPassword();  // a stale plain copy is not kept beside it
      finishRead(out, why, guard, hasContext, done);
      return;
    }
    if (!read.ok) {
      qCWarning(lcStorage).noquote()
          << "LocalStorage -> remembered password not readable:" << read.error;
      // The preference file's error takes precedence; the store's is passed on only when the file
      // had none.
      if (why.isEmpty()) why = read.error;
    }
    // Also when the store cannot be read: the plain copy must not stay on disk.
    takeLegacyPassword(out, why, guard, hasContext, done);
  });
}

// The caller gets the old password even when the store refuses it, so this run can still use it.
// That refusal is only logged; `error` stays as getCredentials() passed it.
void LocalStorage::takeLegacyPassword(Credentials credentials, QString error,
                                      QPointer<QObject> context, bool hasContext,
                                      CredentialsDone done) {
  // Out of the plain file in any case, even if the credential store refuses it below.
  const QString legacy = removeLegacyPassword();
  // Nothing to move, as on a first start: the answer goes out with an empty password and whatever
  // error the read had.
  if (legacy.isEmpty()) {
    finishRead(credentials, error, context, hasContext, done);
    return;
  }
  credentials.password = legacy;
  std::weak_ptr<bool> alive = alive_;
  credentials_.write(
      kPassword, legacy,
      [this, alive, credentials, error, context, hasContext,
       done](const CredentialStore::Result& written) {
        if (alive.expired()) return;
        if (!written.ok) {
          qCWarning(lcStorage).noquote()
              << "LocalStorage -> old plain password not moved to the credential store:"
              << written.error;
        }
        finishRead(credentials, error, context, hasContext, done);
      });
}

QString LocalStorage::removeLegacyPassword() {
  auto prefs = openPreferences(dataDir_);
  // The usual case: without the key the file is neither changed nor synced.
  if (!prefs->contains(kPassword)) return QString();
  // Removed whatever it holds; moved only when it is a password one could type.
  const QString legacy = readLine(*prefs, kPassword);
  prefs->remove(kPassword);
  // A failed removal does not hold back the password; a later read that still finds the key tries
  // again.
  if (!syncPreferences(*prefs)) {
    qCWarning(lcStorage).noquote()
        << "LocalStorage -> old plain password not removed:" << storeError(*prefs);
  }
  return legacy;
}

void LocalStorage::finishRead(Credentials credentials, QString error,
                              const QPointer<QObject>& context, bool hasContext,
                              const CredentialsDone& done) {
  // Drops the answer when a context was given and has since been destroyed; a call made without
  // one is not held back.
  if (hasContext && context.isNull()) return;
  if (done) done(credentials, error);
}

// With `remember` false the `password` argument is not used: the user name leaves the file and the
// password entry leaves the store.
void LocalStorage::saveCredentials(const QString& username, const QString& password, bool remember,
                                   QObject* context, SaveDone done) {
  QPointer<QObject> guard(context);
  const bool hasContext = context != nullptr;
  // Shared by both ways out, the early return on a file error and the store's answer, so the
  // context check holds for each.
  auto finish = [guard, hasContext, done = std::move(done)](const QString& error) {
    if (hasContext && guard.isNull()) return;
    if (done) done(error);
  };
  {
    auto prefs = openPreferences(dataDir_);
    prefs->setValue(kRememberMe, remember);
    if (remember) {
      prefs->setValue(kUsername, username);
    } else {
      prefs->remove(kUsername);
    }
    prefs->remove(kPassword);  // an older version's plain copy
    // When the file does not sync, the store is left untouched and the caller gets the file's
    // error.
    if (!syncPreferences(*prefs)) {
      const QString error = storeError(*prefs);
      qCWarning(lcStorage).noquote() << "LocalStorage -> credentials not saved:" << error;
      finish(error);
      return;
    }
  }
  std::weak_ptr<bool> alive = alive_;
  // Touches no member itself; the check on `alive` is there so that no answer goes out once the
  // storage is destroyed.
  auto stored = [alive, remember, finish](const CredentialStore::Result& result) {
    if (alive.expired()) return;
    // The file is already synced here and is not rolled back, so the caller can get an error
    // although the switch and the user name were saved.
    if (!result.ok) {
      qCWarning(lcStorage).noquote()
          << (remember ? "LocalStorage -> credential store refused the password, Remember Me "
                         "keeps the user name only:"
                       : "LocalStorage -> remembered password not removed:")
          << result.error;
    }
    finish(result.ok ? QString() : result.error);
  };
  if (remember) {
    credentials_.write(kPassword, password, stored);
  } else {
    credentials_.remove(kPassword, stored);
  }
}

}  // namespace tamvi
