#include "core/widgets/art_release.h"

#include "core/widgets/clocked_animation.h"
#include "generated/asset_gen_image.h"

#include <QCoreApplication>
#include <QPixmapCache>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tamvi {

void releaseArtUnder(std::string_view prefix) {
  AssetGenImage::evictUnder(prefix);
  AnimationFrames::evictUnder(prefix);
  // Qt's own pixmaps of the screen (style pieces drawn at its sizes).
  QPixmapCache::clear();
  // What is freed by now goes back at once, before the next screen draws. The screen's widgets
  // that go after the caller, and the layer caches they hold, go back when they are gone.
  returnFreedMemory();
  returnFreedMemorySoon();
}

void returnFreedMemorySoon() {
  static bool asked = false;
  QCoreApplication* app = QCoreApplication::instance();
  if (asked || !app) return;
  asked = true;
  QMetaObject::invokeMethod(
      app,
      [] {
        asked = false;
        returnFreedMemory();
      },
      Qt::QueuedConnection);
}

void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace tamvi
