#pragma once

#include "core/storage/credential_store.h"

#include <memory>

namespace tamvi {

// The credential store's library (QtKeychain, and what it binds of the Secret Service's client)
// is in a module of its own (core/utils/module_loader.h): start-up reads no secret before its
// first frame. The store returned loads the module at its first call and answers every call with
// an error when the module cannot be loaded; it never falls back to a plain file.
std::unique_ptr<CredentialStore> makeModuleCredentialStore(QString service);

}  // namespace tamvi
