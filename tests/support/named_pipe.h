#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamvi::test {

// A named pipe at `path`, where the terminal keeps a file of its own: whatever opens it to read
// waits until something opens it to write. So that a test of code that does wait fails instead
// of hanging, a watchdog opens it to write after `release` and again every 50 ms, which lets such
// a reader go on (it then reads nothing), and takes the pipe away, so that nothing waits on it
// again (a lock that retries for ever); `released()` counts the readers it found waiting.
class NamedPipe final {
 public:
  explicit NamedPipe(const QString& path,
                     std::chrono::milliseconds release = std::chrono::milliseconds(3000))
      : path_(QFile::encodeName(path)) {
    made_ = ::mkfifo(path_.constData(), 0600) == 0;
    struct stat info {};
    if (made_ && ::stat(path_.constData(), &info) == 0) inode_ = info.st_ino;
    watchdog_ = std::thread([this, release] {
      std::unique_lock lock(mutex_);
      if (stopNow_.wait_for(lock, release, [this] { return stop_; })) return;
      while (!stopNow_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
        // Without a reader this fails at once (ENXIO): it never waits itself.
        const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && S_ISFIFO(opened.st_mode) && opened.st_ino == inode_) {
          ++released_;
        }
        ::close(fd);
        struct stat there {};
        if (::lstat(path_.constData(), &there) == 0 && S_ISFIFO(there.st_mode) &&
            there.st_ino == inode_) {
          ::unlink(path_.constData());
        }
      }
    });
  }
  ~NamedPipe() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    stopNow_.notify_all();
    watchdog_.join();
  }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  bool made() const { return made_; }
  int released() const { return released_; }

 private:
  QByteArray path_;
  bool made_ = false;
  ino_t inode_ = 0;
  std::atomic<int> released_{0};
  std::mutex mutex_;
  std::condition_variable stopNow_;
  bool stop_ = false;
  std::thread watchdog_;
};

}  // namespace tamvi::test
