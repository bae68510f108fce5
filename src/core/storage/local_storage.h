#pragma once

#include "core/app_config.h"
#include "core/state/provider.h"
#include "core/storage/credential_module.h"
#include "core/storage/credential_store.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tamvi {

struct Credentials {
  bool remember = false;
  QString username;
  QString password;
  bool operator==(const Credentials&) const = default;
};

// What survives a restart: the device id and the Remember Me choice in the preference store,
// the remembered password in the credential store (never in a plain file).
class LocalStorage final {
 public:
  // Callbacks run once, unless `context` is destroyed first; an empty error means success.
  using CredentialsDone = std::function<void(const Credentials&, const QString& error)>;
  using SaveDone = std::function<void(const QString& error)>;

  LocalStorage(QString dataDir, CredentialStore& credentials);
  LocalStorage(const LocalStorage&) = delete;
  LocalStorage& operator=(const LocalStorage&) = delete;

  // Never fails. The first answer is kept for the life of the process, so a store that fails
  // now and then cannot make the terminal look like another device.
  QString getDeviceId();

  void getCredentials(QObject* context, CredentialsDone done);
  void saveCredentials(const QString& username, const QString& password, bool remember,
                       QObject* context = nullptr, SaveDone done = {});

 private:
  void finishRead(Credentials credentials, QString error, const QPointer<QObject>& context,
                  bool hasContext, const CredentialsDone& done);
  void takeLegacyPassword(Credentials credentials, QString error, QPointer<QObject> context,
                          bool hasContext, CredentialsDone done);
  // Removes the plain password an older version kept in the preferences; answers it.
  QString removeLegacyPassword();

  QString dataDir_;
  CredentialStore& credentials_;
  std::optional<QString> deviceId_;
  // Answers of the credential store check it, so none reaches a destroyed storage.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // expires with the storage
};

inline const Provider<CredentialStore> credentialStoreProvider{
    "credentialStore",
    [](ProviderRef&) { return makeModuleCredentialStore(QStringLiteral("tamvi_quorlo")); }};

inline const Provider<LocalStorage> localStorageProvider{"localStorage", [](ProviderRef& ref) {
                                                           return std::make_unique<LocalStorage>(
                                                               ref.read(appConfigProvider).dataDir,
                                                               ref.read(credentialStoreProvider));
                                                         }};

}  // namespace tamvi
