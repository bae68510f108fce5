#include "core/assets/assets_init.h"

#include <QtCore/qresource.h>

static void initTamviAssets() { Q_INIT_RESOURCE(tamvi_assets); }

namespace tamvi {

void initAssets() {
  static const bool done = [] {
    initTamviAssets();
    return true;
  }();
  (void)done;
}

}  // namespace tamvi
