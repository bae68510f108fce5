/*
 * Asks the server for a version and, when it is newer than the running one, opens an
 * AppUpdateDialog, whose button leads back into downloadAndInstall(). That fetches the installer
 * into a temporary folder, has the verifier judge the closed file, and only then starts it and
 * ends the application. A check lives in check_ and checkTimer_, a download in download_, and each
 * is guarded by a timer that restarts on progress. Failures of a download, early or late, end in
 * finishDownload(), which clears the state before it tells the caller.
 */
#include "core/services/update/app_update_service.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace tamvi {
namespace {

// A missing or unreadable part counts as 0, so "1.2" equals "1.2.0" and the last part of
// "1.2.3-beta" is 0.
int versionPart(const QStringList& parts, int i) {
  if (i >= parts.size()) return 0;
  bool ok = false;
  const int value = parts[i].trimmed().toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

// Everything one download owns or reports to, kept together so that finishDownload() can detach it
// in one move. The context and the reply are watched, not owned: their pointers turn null when the
// objects go.
struct AppUpdateService::Download {
  QPointer<QObject> context;
  bool hasContext = false;
  std::function<void(double)> progress;
  std::function<void(const QString&)> failed;
  QPointer<QNetworkReply> reply;
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<QFile> file;
  std::unique_ptr<Timer> stall;
  QString failure;  // set when the download is ended on purpose

  // A null pointer alone is ambiguous: hasContext tells a caller that gave no context, who is
  // still told, from one whose context has died, who is not.
  bool contextAlive() const { return !hasContext || !context.isNull(); }
};

AppUpdateService::AppUpdateService(AppConfig config, Clock& clock, InstallerVerifier& verifier,
                                   ProcessLauncher& launcher)
    : config_(std::move(config)), clock_(clock), verifier_(verifier), launcher_(launcher) {
  // Every check asks the server itself; nothing is kept between runs.
  versionClient_.setCache(nullptr);
}

AppUpdateService::~AppUpdateService() {
  // Replies are disconnected before they are aborted, here and in cancelCheck(): abort() emits
  // finished, and its handler must not run on an object being destroyed.
  cancelCheck();
  if (download_ && download_->reply) {
    download_->reply->disconnect();
    download_->reply->abort();
  }
}

bool AppUpdateService::isNewerVersion(const QString& offered, const QString& current) {
  const QStringList a = offered.split(QLatin1Char('.'));
  const QStringList b = current.split(QLatin1Char('.'));
  // Parts are compared as numbers, and the first difference decides: "1.10.0" is newer than
  // "1.9.5". Equal versions are not newer, and a fourth part is ignored.
  for (int i = 0; i < 3; ++i) {
    const int x = versionPart(a, i);
    const int y = versionPart(b, i);
    if (x != y) return x > y;
  }
  return false;
}

QStringList AppUpdateService::releaseNoteLines(const QString& notes) {
  QString text = notes;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    // Trimming only tests for a blank line; the line itself is kept with its leading spaces, which
    // the dialog shows.
    if (!line.trimmed().isEmpty()) lines << line;
  }
  return lines;
}

void AppUpdateService::cancelCheck() {
  if (!check_) return;
  QNetworkReply* reply = check_.data();
  // The members are cleared first and the reply is handled through the local pointer, so nothing
  // refers to the cancelled check any more.
  check_.clear();
  checkTimer_.reset();
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
}

void AppUpdateService::checkForUpdates(QWidget* context, std::function<void(bool)> done,
                                       std::function<void()> gaveUp) {
  // A new check replaces a running one, whose done callback is then never called.
  cancelCheck();
  QNetworkRequest request(QUrl(config_.apiBase + "/api/app/version?platform=windows"));
  request.setRawHeader("Cache-Control", "no-cache, no-store, must-revalidate");
  request.setRawHeader("Pragma", "no-cache");
  request.setRawHeader("Expires", "0");
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // The offer comes from the server itself or from nowhere: a redirect is no answer.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply = versionClient_.get(request);
  check_ = reply;
  // One limit for sending and one for receiving: any progress starts the next one.
  checkTimer_ = clock_.createTimer([reply] { reply->abort(); });
  checkTimer_->start(kTimeoutMs);
  auto restart = [this] {
    if (checkTimer_) checkTimer_->start(kTimeoutMs);
  };
  connect(reply, &QNetworkReply::uploadProgress, this, restart);
  connect(reply, &QNetworkReply::metaDataChanged, this, restart);
  connect(reply, &QNetworkReply::readyRead, this, restart);
  // The widget may be destroyed while the request runs; the guarded pointer then reads null and no
  // dialog is made.
  QPointer<QWidget> target(context);
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, target, done = std::move(done), gaveUp = std::move(gaveUp)] {
            // Released before done is called, so a check started from that callback does not find
            // this finished one and cancel it.
            check_.clear();
            checkTimer_.reset();
            reply->deleteLater();
            auto answer = [&](bool found) {
              if (done) done(found);
            };
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // An aborted reply is closed and cannot be read; it yields an empty body, which is
            // refused below.
            const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
            // A redirect is not followed, so its 3xx status fails the test for 200 here.
            if (reply->error() != QNetworkReply::NoError || status != 200 || body.isEmpty()) {
              return answer(false);
            }
            const QJsonDocument doc = QJsonDocument::fromJson(body);
            if (!doc.isObject()) return answer(false);
            const QJsonObject json = doc.object();
            // Only the JSON value true passes; the text "true" or the number 1 does not.
            if (json.value("success") != QJsonValue(true)) return answer(false);
            const QJsonValue version = json.value("version");
            const QJsonValue url = json.value("downloadUrl");
            const QJsonValue notes = json.value("releaseNotes");
            // An absent or null field takes the fallback, but one of another type voids the whole
            // answer. Without a version the running one is taken, which is never newer than
            // itself, so no dialog appears.
            auto textOr = [](const QJsonValue& v,
                             const QString& fallback) -> std::optional<QString> {
              if (v.isUndefined() || v.isNull()) return fallback;
              if (!v.isString()) return std::nullopt;
              return v.toString();
            };
            const auto offered = textOr(version, config_.appVersion);
            const auto address = textOr(url, QString());
            const auto lines = textOr(notes, QString());
            if (!offered || !address || !lines) return answer(false);
            if (!isNewerVersion(*offered, config_.appVersion) || target.isNull()) {
              return answer(false);
            }
            // The target becomes the dialog's parent and so destroys it with itself, if the dialog
            // has not gone by then.
            auto* dialog = new AppUpdateDialog(target, *this, *offered, config_.appVersion,
                                               *address, *lines, gaveUp);
            dialog->setGeometry(target->rect());
            dialog->show();
            dialog->raise();
            dialog->setFocus();
            // True means that the dialog is open and the user decides; gaveUp follows later, if
            // the update fails and the user continues.
            answer(true);
          });
}

void AppUpdateService::downloadAndInstall(const QString& url, QObject* context,
                                          std::function<void(double)> progress,
                                          std::function<void(const QString&)> failed) {
  // A call during a running download returns at once and leaves both of its own callbacks
  // uncalled.
  if (downloading_) return;
  downloading_ = true;
  download_ = std::make_unique<Download>();
  Download& d = *download_;
  // Filled in before the first check, because finishDownload() reports even the earliest failure
  // through these fields.
  d.context = context;
  d.hasContext = context != nullptr;
  d.progress = std::move(progress);
  d.failed = std::move(failed);

  // Without a configured signer no installer could be accepted, so the attempt ends before
  // anything is fetched.
  if (AuthenticodeVerifier::normalisedPin(config_.updateSigner).isEmpty()) {
    return finishDownload(QStringLiteral("no trusted signer is configured"));
  }
  const QUrl address(url);
  if (!address.isValid() ||
      (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http"))) {
    return finishDownload(QStringLiteral("the download address is not valid"));
  }
  // A folder of our own (mode 0700, unguessable name): nobody else can place or swap the file.
  d.dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tamvi_update_XXXXXX");
  if (!d.dir->isValid()) return finishDownload(QStringLiteral("no private folder for the file"));
  const QString path =
      d.dir->filePath(QStringLiteral("app_update_%1.exe").arg(clock_.now().toMSecsSinceEpoch()));
  d.file = std::make_unique<QFile>(path);
  // NewOnly makes the open fail if the file already exists, so nothing present is written over.
  if (!d.file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    return finishDownload(QStringLiteral("the file cannot be written"));
  }

  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  QNetworkReply* reply = downloadClient_.get(request);
  d.reply = reply;
  d.stall = clock_.createTimer([this, reply] {
    // The reason is stored before abort(), which can run the finished handler immediately; that
    // handler reads it.
    if (download_) download_->failure = QStringLiteral("the download stalled");
    reply->abort();
  });
  d.stall->start(kDownloadStallMs);
  const qint64 cap = config_.updateMaxBytes;
  // The limit is worded in whole MiB from 1 MiB up, rounded down: 209715200 bytes read "200 MiB",
  // while 500000 stays in bytes.
  constexpr qint64 kMiB = 1024 * 1024;
  const QString tooLarge = QStringLiteral("the installer is larger than %1")
                               .arg(cap >= kMiB ? QStringLiteral("%1 MiB").arg(cap / kMiB)
                                                : QStringLiteral("%1 bytes").arg(cap));
  connect(reply, &QNetworkReply::readyRead, this, [this, reply, cap, tooLarge] {
    if (!download_) return;
    // Each arrival restarts the timer, so a slow download may take as long as it needs and only
    // silence ends it.
    download_->stall->start(kDownloadStallMs);
    const QByteArray chunk = reply->readAll();
    // The file started empty and is written in order, so pos() is the count of bytes so far. The
    // chunk is measured before it is written, which keeps the file within the cap.
    if (download_->file->pos() + chunk.size() > cap) {
      download_->failure = tooLarge;
      return reply->abort();
    }
    if (download_->file->write(chunk) != chunk.size()) {
      download_->failure = QStringLiteral("the file cannot be written");
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::downloadProgress, this,
          [this, reply, cap, tooLarge](qint64 received, qint64 total) {
            // An abort in another handler may already have finished the download and taken
            // download_ away.
            if (!download_) return;
            // A size announced beyond the cap ends the download before it fills the disk.
            if (total > cap || received > cap) {
              if (download_->failure.isEmpty()) download_->failure = tooLarge;
              return reply->abort();
            }
            // The total is -1 when the server announces no size; no fraction can be given then,
            // and the dialog keeps its busy bar.
            if (total <= 0) return;
            if (download_->contextAlive() && download_->progress) {
              download_->progress(double(received) / double(total));
            }
          });
  connect(reply, &QNetworkReply::finished, this, [this, reply, path, cap, tooLarge] {
    reply->deleteLater();
    if (!download_) return;
    download_->stall->stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A stored reason comes first, since the reply itself would only report that it was cancelled.
    if (!download_->failure.isEmpty()) return finishDownload(download_->failure);
    if (reply->error() != QNetworkReply::NoError || status != 200) {
      return finishDownload(QStringLiteral("the download failed: ") + reply->errorString());
    }
    // Bytes that no readyRead handler has taken are fetched here and held to the same cap.
    const QByteArray rest = reply->readAll();
    if (download_->file->pos() + rest.size() > cap) return finishDownload(tooLarge);
    download_->file->write(rest);
    // Closing flushes the buffered data, so the verifier reads the complete file.
    download_->file->close();
    // The result comes through a callback in which an empty text means accepted. The launcher is
    // reached only from there, so a file that was refused is never started.
    verifier_.verify(path, this, [this, path](const QString& failure) {
      if (!failure.isEmpty()) {
        return finishDownload(QStringLiteral("the installer's signature is not trusted: ") +
                              failure);
      }
      if (!launcher_.startDetached(path)) {
        return finishDownload(QStringLiteral("the installer could not be started"));
      }
      // The running installer keeps its file.
      download_->dir->setAutoRemove(false);
      launcher_.exitApplication(0);
    });
  });
}

void AppUpdateService::finishDownload(const QString& failure) {
  // Taken out of the members and the flag lowered before failed is called, so the callback finds
  // the service free and may start another download.
  std::unique_ptr<Download> d = std::move(download_);
  downloading_ = false;
  if (!d) return;
  if (d->file) d->file->close();
  // The file object goes before its folder, because some platforms refuse to remove a file that is
  // still open.
  d->file.reset();
  d->dir.reset();  // removes what was downloaded
  qWarning().noquote() << "Update -> failed:" << failure;
  // Told last, when the file and folder are already gone, and only if the context still exists or
  // none was given.
  if (d->contextAlive() && d->failed) d->failed(failure);
  // This may run inside the stall timer's own call: the timer goes once that has returned.
  QMetaObject::invokeMethod(
      this, [keep = std::shared_ptr<Download>(std::move(d))] {}, Qt::QueuedConnection);
}

}  // namespace tamvi
