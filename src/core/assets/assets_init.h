#pragma once

class QResource;
class QString;

namespace tamvi {

// Registers the generated images, sounds and fonts under ":/assets/". Safe to call again.
void initAssets();

// The stored bytes of `resource` (":/assets/..."), read in place from the executable's read-only
// data, need not stay resident once decoded: the kernel may take their pages back (a later read
// brings them in again). Nothing where it cannot; the bytes never change.
void releaseStoredBytes(const QResource& resource);
void releaseStoredBytes(const QString& resource);

}  // namespace tamvi
