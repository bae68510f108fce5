#pragma once

class QWidget;

namespace tamvi {
class ProviderContainer;
}

namespace tamvi::rerura {

// Opens the INFO dialog over the route that holds `context`.
void openReruraZodaruInfoDialog(QWidget* context, ProviderContainer& container);

}  // namespace tamvi::rerura
