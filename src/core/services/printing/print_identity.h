#pragma once

#include "core/state/provider.h"

#include <QString>

#include <functional>

namespace tamvi {

// The profile's user name, printed as the terminal of a ticket and the retailer of a report.
// Empty until the profile holder is wired in by overriding `printIdentityProvider`.
class PrintIdentity final {
 public:
  explicit PrintIdentity(std::function<QString()> userName = {}) : userName_(std::move(userName)) {}
  QString userName() const { return userName_ ? userName_() : QString(); }

 private:
  std::function<QString()> userName_;
};

inline const Provider<PrintIdentity> printIdentityProvider{
    "printIdentity", [](ProviderRef&) { return std::make_unique<PrintIdentity>(); }};

}  // namespace tamvi
