#pragma once

#include "memory_credential_store.h"
#include "rest_fixture.h"

#include "core/app_config.h"
#include "core/routing/navigator.h"
#include "core/storage/local_storage.h"

#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace tamvi::test {

// A REST fixture for the account holders: the settings point at the scriptable server, the
// preferences live in a temporary folder and the credential store in memory.
struct AccountFixture : RestFixture {
  AccountFixture() {
    config.apiBase = server.baseUrl();
    config.dataDir = dataDir.path();
    config.appVersion = QStringLiteral("1.2.0");
    container.overrideWithValue(appConfigProvider, config);
    container.overrideWithValue(credentialStoreProvider, static_cast<CredentialStore&>(keychain));
  }

  // A root navigator whose routes are labels naming them, for the holders that navigate.
  Navigator& makeNavigator() {
    navigator = std::make_unique<Navigator>(
        [](const std::optional<QString>& name) -> std::optional<RouteBuilder> {
          if (!name) return std::nullopt;
          return [n = *name](QWidget* parent) { return new QLabel(n, parent); };
        });
    navigator->resize(1600, 900);
    return *navigator;
  }

  QTemporaryDir dataDir;
  AppConfig config;
  MemoryCredentialStore keychain;
  std::unique_ptr<Navigator> navigator;
};

}  // namespace tamvi::test
