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
  // The screen's widgets, and the layer caches they hold, go after the caller: queued, the
  // return comes when they are gone.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(
        app, [] { returnFreedMemory(); }, Qt::QueuedConnection);
  }
}

void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace tamvi
