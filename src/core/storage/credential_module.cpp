/*
 * Stands in for a credential store that lives in a separately loaded module. The three operations
 * go through loaded(), which fetches the module's entry when first needed and keeps the store it
 * makes, and then pass the callback on. Without a store, refuse() answers with the load error.
 */
#include "core/storage/credential_module.h"

#include "core/utils/module_loader.h"

namespace tamvi {
namespace {

using MakeStore = CredentialStore* (*)(const QString& service);

class ModuleCredentialStore final : public CredentialStore {
 public:
  explicit ModuleCredentialStore(QString service) : service_(std::move(service)) {}

  void read(const QString& key, Done done) override {
    if (CredentialStore* store = loaded()) return store->read(key, std::move(done));
    refuse(done);
  }
  void write(const QString& key, const QString& value, Done done) override {
    if (CredentialStore* store = loaded()) return store->write(key, value, std::move(done));
    refuse(done);
  }
  void remove(const QString& key, Done done) override {
    if (CredentialStore* store = loaded()) return store->remove(key, std::move(done));
    refuse(done);
  }

 private:
  CredentialStore* loaded() {
    // A non-empty error_ blocks further attempts: once a load has failed with a reason, later
    // calls are refused without trying again.
    if (!store_ && error_.isEmpty()) {
      if (const auto make = reinterpret_cast<MakeStore>(
              moduleEntry(QStringLiteral("tamvi_keychain"), "tamvi_credential_store", &error_))) {
        store_.reset(make(service_));
      }
    }
    return store_.get();
  }
  // Calls done before returning, so a refused caller gets its answer while still inside its own
  // read, write or remove.
  void refuse(const Done& done) const {
    Result result;
    result.error = QStringLiteral("no credential store: ") + error_;
    done(result);
  }

  QString service_;
  std::unique_ptr<CredentialStore> store_;
  QString error_;
};

}  // namespace

std::unique_ptr<CredentialStore> makeModuleCredentialStore(QString service) {
  return std::make_unique<ModuleCredentialStore>(std::move(service));
}

}  // namespace tamvi
