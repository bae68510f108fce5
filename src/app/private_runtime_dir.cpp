#include "app/private_runtime_dir.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace tamvi {

#if defined(Q_OS_LINUX)
namespace {

// Opens `path` only when it is a folder itself, never through a link, so that what is checked
// and changed is the folder that will be used.
int openFolder(const QByteArray& path) {
  return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool isOwnPrivate(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 07777) == 0700;
}

// A folder this process has just made: private whatever the umask let through.
bool madePrivate(const QByteArray& path) {
  const int fd = openFolder(path);
  if (fd < 0) return false;
  struct stat info {};
  const bool ours = ::fstat(fd, &info) == 0 && info.st_uid == ::getuid();
  const bool ok = ours && ::fchmod(fd, 0700) == 0 && isOwnPrivate(fd);
  ::close(fd);
  return ok;
}

bool isPrivateAlready(const QByteArray& path) {
  const int fd = openFolder(path);
  if (fd < 0) return false;
  const bool ok = isOwnPrivate(fd);
  ::close(fd);
  return ok;
}

}  // namespace

QByteArray ensurePrivateRuntimeDir(const QByteArray& base) {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return {};
  const QByteArray path = base + "/tamvi-runtime-" + QByteArray::number(::getuid());
  QByteArray chosen;
  if (::mkdir(path.constData(), 0700) == 0) {
    if (madePrivate(path)) chosen = path;
  } else if (errno == EEXIST && isPrivateAlready(path)) {
    chosen = path;
  }
  if (chosen.isEmpty()) {
    // Another user's, open to others, a link or a file: not used, nor touched. A new folder
    // beside it, which no one else can have made.
    QByteArray fresh = path + "-XXXXXX";
    if (::mkdtemp(fresh.data()) == nullptr || !madePrivate(fresh)) return {};
    qWarning("runtime folder %s is not this user's own private folder, using %s", path.constData(),
             fresh.constData());
    chosen = fresh;
  }
  qputenv("XDG_RUNTIME_DIR", chosen);
  return chosen;
}
#else
QByteArray ensurePrivateRuntimeDir(const QByteArray&) { return {}; }
#endif

}  // namespace tamvi
