/*
 * Registers the compiled-in resources once and, on Linux, offers the pages of uncompressed
 * resource bytes back to the kernel.
 */
#include "core/assets/assets_init.h"

#include <QtCore/qresource.h>
#include <QString>

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

// Stands outside the namespace because Q_INIT_RESOURCE declares an external function, which would
// otherwise be looked up inside tamvi and fail to link.
static void initTamviAssets() { Q_INIT_RESOURCE(tamvi_assets); }

namespace tamvi {

void initAssets() {
  static const bool done = [] {
    initTamviAssets();
    return true;
  }();
  (void)done;
}

void releaseStoredBytes(const QResource& resource) {
#if defined(__linux__) && defined(MADV_PAGEOUT)
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return;
  // Only the pages that hold nothing but these bytes; a page out keeps what a page holds.
  static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const auto from = std::uintptr_t(resource.data());
  // The start rounds up and the end down: with 4096-byte pages, bytes 5000 to 13000 give 8192 to
  // 12288. A resource that fills no whole page leaves end <= begin.
  const std::uintptr_t begin = (from + page - 1) & ~(page - 1);
  const std::uintptr_t end = (from + std::uintptr_t(resource.size())) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_PAGEOUT);
#else
  Q_UNUSED(resource);
#endif
}

void releaseStoredBytes(const QString& resource) { releaseStoredBytes(QResource(resource)); }

}  // namespace tamvi
