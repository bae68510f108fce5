#pragma once

#include "core/app_config.h"
#include "core/services/update/installer_verifier.h"
#include "core/services/update/process_launcher.h"
#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/clock_provider.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

class QFile;
class QLabel;
class QNetworkReply;
class QProgressBar;
class QPushButton;

namespace tamvi {

// Asks the REST server for a newer version at start-up and, when there is one, offers it in a
// dialog that cannot be dismissed. The installer is downloaded into a private folder, started
// only when its signature verifies against the pinned signer, and the terminal then exits.
class AppUpdateService final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTimeoutMs = 8'000;         // send and receive of the version request
  static constexpr int kDownloadStallMs = 30'000;  // a download without data this long fails

  AppUpdateService(AppConfig config, Clock& clock, InstallerVerifier& verifier,
                   ProcessLauncher& launcher);
  ~AppUpdateService() override;

  // Answers true once the update dialog is open over `context`, false in every other case.
  // `gaveUp` runs when the dialog closes after a failed update.
  void checkForUpdates(QWidget* context, std::function<void(bool)> done,
                       std::function<void()> gaveUp = {});
  // Drops a running version request; its answer is never given.
  void cancelCheck();

  // Downloads, verifies and starts the installer, then exits. `failed` runs with the reason when
  // it did not (the only way it returns); a second call while one runs does nothing.
  void downloadAndInstall(const QString& url, QObject* context,
                          std::function<void(double)> progress,
                          std::function<void(const QString&)> failed);
  bool isDownloading() const { return downloading_; }

  static bool isNewerVersion(const QString& offered, const QString& current);
  static QStringList releaseNoteLines(const QString& notes);

 private:
  struct Download;
  void finishDownload(const QString& failure);

  AppConfig config_;
  Clock& clock_;
  InstallerVerifier& verifier_;
  ProcessLauncher& launcher_;
  QNetworkAccessManager versionClient_;
  QNetworkAccessManager downloadClient_;
  QPointer<QNetworkReply> check_;
  std::unique_ptr<Timer> checkTimer_;
  bool downloading_ = false;
  std::unique_ptr<Download> download_;
};

// The update offer: version, release notes, progress, and one button.
class AppUpdateDialog final : public QWidget {
  Q_OBJECT

 public:
  AppUpdateDialog(QWidget* parent, AppUpdateService& service, QString version, QString current,
                  QString downloadUrl, const QString& releaseNotes, std::function<void()> gaveUp);

  bool isDownloading() const { return downloading_; }
  double progress() const { return progress_; }
  QString failure() const;
  void updateNow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sizes the box to what it shows at its width and centres it.
  void fitBox();
  void showProgress(double progress);
  void showFailure(const QString& failure);

  AppUpdateService& service_;
  QString downloadUrl_;
  std::function<void()> gaveUp_;
  bool downloading_ = false;
  bool failed_ = false;
  double progress_ = 0;
  QWidget* box_;
  QProgressBar* bar_;
  QLabel* downloadingLabel_;
  QLabel* percent_;
  QLabel* failure_;
  QPushButton* button_;
};

inline const Provider<InstallerVerifier> installerVerifierProvider{
    "installerVerifier", [](ProviderRef& ref) {
      return std::make_unique<AuthenticodeVerifier>(ref.read(appConfigProvider).updateSigner,
                                                    ref.read(clockProvider));
    }};

inline const Provider<AppUpdateService> appUpdateServiceProvider{
    "appUpdateService", [](ProviderRef& ref) {
      return std::make_unique<AppUpdateService>(
          ref.read(appConfigProvider), ref.read(clockProvider), ref.read(installerVerifierProvider),
          ref.read(processLauncherProvider));
    }};

}  // namespace tamvi
