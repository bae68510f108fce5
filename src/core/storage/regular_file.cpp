#include "core/storage/regular_file.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tamvi {

bool isRegularFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

bool openRegularFile(QFile& file, const QString& path, qint64 maxBytes) {
  // Looked at first, so that nothing else is ever opened (a device's open can have effects).
  if (!isRegularFile(path)) return false;
#ifdef Q_OS_UNIX
  // Without O_NONBLOCK a pipe's open waits for a writer; a regular file's reads never wait.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      (maxBytes >= 0 && opened.st_size > maxBytes) ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
#else
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (maxBytes >= 0 && file.size() > maxBytes) {
    file.close();
    return false;
  }
  return true;
#endif
}

}  // namespace tamvi
