#pragma once

#include "core/utils/clock.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tamvi {

// Decides whether a downloaded installer may be started.
class InstallerVerifier {
 public:
  // `done` gets an empty text when the file is trusted, otherwise why not. Runs once, unless
  // `context` is destroyed first.
  using Done = std::function<void(const QString& failure)>;
  virtual ~InstallerVerifier() = default;
  virtual void verify(const QString& file, QObject* context, Done done) = 0;
};

// Checks the file's Authenticode signature with osslsigncode and accepts only a signature made
// with the pinned certificate (its SHA-256 fingerprint). The certificates the signature carries
// serve as its chain: the trust decision is the pin, and osslsigncode proves that the file is
// intact and signed with that certificate's key. Tools run with argument lists, never a shell,
// and by absolute path from fixed folders, never through PATH: a tool planted in a folder of
// PATH cannot pass an installer.
class AuthenticodeVerifier final : public InstallerVerifier {
 public:
  static constexpr int kStepTimeoutMs = 30'000;

  // The absolute paths of the two tools; empty when a tool is not in any of the folders.
  struct Tools {
    QString osslsigncode;
    QString openssl;
    static Tools find(const QStringList& folders);
  };
  // Where the tools are looked for: the system's own folders (beside the program on Windows).
  static QStringList toolFolders();

  AuthenticodeVerifier(QString pinnedSha256, Clock& clock,
                       Tools tools = Tools::find(toolFolders()));

  const Tools& tools() const { return tools_; }

  void verify(const QString& file, QObject* context, Done done) override;

  // The pin as osslsigncode takes it: 64 hex digits, colons and blanks allowed; empty when the
  // text is no SHA-256 fingerprint.
  static QString normalisedPin(const QString& text);

 private:
  struct Run;
  void step(const std::shared_ptr<Run>& run, const QString& program, const QStringList& args,
            std::function<void(const std::shared_ptr<Run>&)> next);

  QString pin_;
  Clock& clock_;
  Tools tools_;
};

}  // namespace tamvi
