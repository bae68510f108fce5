#pragma once

#include "core/state/provider.h"

#include <functional>

namespace tamvi {

// Printing mode: the "AC" (autoClaim) global setting, read afresh for every job. Printing until
// the settings holder is wired in by overriding `printModeProvider`.
class PrintMode final {
 public:
  explicit PrintMode(std::function<bool()> autoClaim = {}) : autoClaim_(std::move(autoClaim)) {}
  bool autoClaim() const { return autoClaim_ ? autoClaim_() : true; }

 private:
  std::function<bool()> autoClaim_;
};

inline const Provider<PrintMode> printModeProvider{
    "printMode", [](ProviderRef&) { return std::make_unique<PrintMode>(); }};

}  // namespace tamvi
