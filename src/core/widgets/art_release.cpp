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

void mapLargeBlocksApart() {
#if defined(__GLIBC__)
  // glibc raises its mapping threshold to the size of each mapped block freed (up to 32 MB), after
  // which such blocks come from the heap and, freed, stay resident until a trim: a picture decoded
  // for a moment beside its layer then stays with the process. 4 MB keeps the pictures of a frame
  // (the turning wheels' squares) in the heap.
  constexpr int kMappedFromBytes = 4 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
#endif
}

void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace tamvi
