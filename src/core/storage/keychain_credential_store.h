#pragma once

#include "core/storage/credential_store.h"

#include <QObject>

namespace tamvi {

// The operating system's credential store through QtKeychain (the Secret Service on Linux, the
// Credential Manager on Windows). Never falls back to a plain file.
class KeychainCredentialStore final : public CredentialStore {
 public:
  explicit KeychainCredentialStore(QString service) : service_(std::move(service)) {}

  void read(const QString& key, Done done) override;
  void write(const QString& key, const QString& value, Done done) override;
  void remove(const QString& key, Done done) override;

 private:
  QString service_;
  QObject jobs_;  // parent of the running jobs: they end with the store
};

}  // namespace tamvi
