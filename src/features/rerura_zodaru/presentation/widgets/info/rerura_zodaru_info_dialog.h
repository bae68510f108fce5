#pragma once

#include "core/state/provider.h"

class QWidget;

namespace tamvi::rerura {

// Opens the INFO dialog (rules and records) over the screen that holds `context`.
void openReruraZodaruInfoDialog(QWidget* context, ProviderContainer& container);

}  // namespace tamvi::rerura
