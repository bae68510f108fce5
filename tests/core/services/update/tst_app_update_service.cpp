/*
 * Runs the update service against a local HTTP server and real signature checks, with a launcher
 * that only records. A test scripts the version reply with offer(), waits in check() for the
 * answer, then works the dialog the service has put under the host widget: updateNow() leads
 * either to a recorded start and exit or to a failure text. Timeouts follow the manual clock while
 * replies and tools need the real event loop, so tests combine clock.advance() with QTRY waits.
 * Further helpers measure whether the dialog's contents are drawn whole.
 */
#include "support/http_test_server.h"
#include "support/signed_installer.h"

#include "core/services/update/app_update_service.h"
#include "core/utils/manual_clock.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// Records what would be started; nothing ever runs.
struct FakeLauncher final : ProcessLauncher {
  bool startDetached(const QString& program) override {
    started << program;
    // Reads the file at the moment of the start, so a test can compare the very bytes that would
    // have run.
    QFile file(program);
    if (file.open(QIODevice::ReadOnly)) startedBytes = file.readAll();
    // The inner QFileInfo gives the path of the containing folder, so these are the permissions of
    // the folder and not of the program.
    startedFolderMode = QFileInfo(QFileInfo(program).absolutePath()).permissions();
    return startSucceeds;
  }
  void exitApplication(int code) override { exits << code; }
  QStringList started;
  QByteArray startedBytes;
  QFile::Permissions startedFolderMode;
  QList<int> exits;
  bool startSucceeds = true;
};

struct Fixture {
  // The config is filled before the verifier and the service are built from it. An empty signer is
  // allowed: the version check still works, but an update is then refused.
  explicit Fixture(const QString& signer = {}) {
    config.apiBase = server.baseUrl();
    config.appVersion = "1.2.0";
    config.updateSigner = signer;
    verifier = std::make_unique<AuthenticodeVerifier>(signer, clock);
    service = std::make_unique<AppUpdateService>(config, clock, *verifier, launcher);
    host.resize(1600, 900);
  }
  void offer(const QString& version, const QString& url, const QString& notes = {}) {
    QJsonObject reply{{"success", true}, {"version", version}, {"downloadUrl", url}};
    // Without notes the field is left out of the reply altogether, not sent as an empty text.
    if (!notes.isEmpty()) reply.insert("releaseNotes", notes);
    server.on("GET", "/api/app/version").reply(200, QJsonDocument(reply).toJson());
  }
  // Runs the event loop until the answer comes, for at most 5 seconds. With no answer it returns
  // nullopt, which equals neither true nor false, so a comparison with either one fails.
  std::optional<bool> check() {
    std::optional<bool> answer;
    service->checkForUpdates(
        &host, [&](bool found) { answer = found; }, [this] { ++gaveUp; });
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, 5000);
    return answer;
  }
  // Looks the dialog up afresh each time. It is null while no dialog exists, and again once a
  // closed one has been deleted.
  AppUpdateDialog* dialog() { return host.findChild<AppUpdateDialog*>(); }

  // Members are destroyed from the last to the first: the host goes with its dialog, then the
  // service and the verifier, and only then the launcher, config, server and clock that they were
  // given.
  ManualClock clock;
  HttpTestServer server;
  AppConfig config;
  FakeLauncher launcher;
  std::unique_ptr<AuthenticodeVerifier> verifier;
  std::unique_ptr<AppUpdateService> service;
  QWidget host;
  int gaveUp = 0;
};

// Made at the first call and shared by the tests after it. Tests check ok() first, so that a
// failure to make the installer is reported as such and not as a failed update.
const SignedInstaller& installer() {
  static SignedInstaller made;
  return made;
}

// What of `box` does not show whole: a visible child outside it, two that overlap, or a label
// shorter than its wrapped text.
QStringList notWhole(const QWidget* box) {
  QStringList found;
  QList<const QWidget*> shown;
  for (const QWidget* w : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // isVisibleTo() asks whether the child would show if the box did, so a hidden row is skipped
    // even when the window itself is not on screen.
    if (w->isVisibleTo(box)) shown << w;
  }
  auto name = [](const QWidget* w) {
    const auto* l = qobject_cast<const QLabel*>(w);
    return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()) +
           (l ? " \"" + l->text() + "\"" : QString());
  };
  auto at = [](const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  for (int i = 0; i < shown.size(); ++i) {
    const QWidget* w = shown[i];
    // A child's geometry is in its parent's coordinates, as is rect(), so the two compare
    // directly.
    if (!box->rect().contains(w->geometry()))
      found << name(w) + " leaves its box at " + at(w->geometry());
    const auto* l = qobject_cast<const QLabel*>(w);
    // A wrapped label needs more height the narrower it is. One that is 20 px high but needs 40 px
    // at its present width is reported as "cut: 20 of 40 px".
    if (l && l->wordWrap() && l->height() < l->heightForWidth(l->width())) {
      found << name(w) + " cut: " + QString::number(l->height()) + " of " +
                   QString::number(l->heightForWidth(l->width())) + " px";
    }
    // Starting at i + 1 reports each pair once. Rectangles that only touch do not intersect: one
    // covering x 0 to 9 and one starting at x 10 pass.
    for (int j = i + 1; j < shown.size(); ++j) {
      if (w->geometry().intersects(shown[j]->geometry())) {
        found << name(w) + " at " + at(w->geometry()) + " overlaps " + name(shown[j]) + " at " +
                     at(shown[j]->geometry());
      }
    }
  }
  return found;
}

// The dialog's box, its notes and their rows, each shown whole.
QString cutInDialog(AppUpdateDialog* dialog) {
  QCoreApplication::processEvents();  // the layouts' pending requests
  const QWidget* box = dialog->findChild<QWidget*>("updateBox");
  // Problems are gathered and joined, one to a line. An empty result means that all is whole, and
  // a failed comparison with QString() prints the full list.
  QStringList found;
  if (!dialog->isVisible()) found << "the dialog is not shown";
  if (!dialog->rect().contains(box->geometry())) found << "the box leaves the dialog";
  found << notWhole(box) << notWhole(dialog->findChild<QWidget*>("releaseNotes"));
  return found.join('\n');
}

// The rightmost inked column of a note row, in the notes box's picture.
int inkRight(const QImage& notes, const QRect& row) {
  // The row's top right pixel is taken as the background, so the text must not reach that corner.
  const QColor ground = notes.pixelColor(row.right(), row.top());
  // Goes column by column from the right and stops at the first one with ink, so the result is the
  // end of the text.
  for (int x = row.right(); x >= row.left(); --x) {
    for (int y = row.top(); y <= row.bottom(); ++y) {
      const QColor c = notes.pixelColor(x, y);
      // Sums the differences of the three channels. Against a ground of 30,30,30 a pixel of
      // 80,80,80 differs by 150 and counts as ink, while one of 60,60,60 differs by 90 and is
      // passed over as a faint edge.
      if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
              std::abs(c.blue() - ground.blue()) >
          120) {
        return x;
      }
    }
  }
  // No ink in the row. Real columns are not negative, so the caller can tell this apart.
  return -1;
}

}  // namespace

class AppUpdateServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void versionComparison_data() {
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("newer");
    QTest::newRow("1.2.1") << "1.2.1" << true;
    // A missing part counts as 0: this is 1.3.0, and "1.2" below is 1.2.0, which equals the
    // current version.
    QTest::newRow("1.3") << "1.3" << true;
    QTest::newRow("2.0.0") << "2.0.0" << true;
    // Parts compare as numbers: 10 is above 2, although as text "1.10.0" would sort before
    // "1.2.0".
    QTest::newRow("1.10.0") << "1.10.0" << true;
    QTest::newRow("1.2.0") << "1.2.0" << false;
    QTest::newRow("1.2") << "1.2" << false;
    QTest::newRow("1.1.9") << "1.1.9" << false;
    QTest::newRow("1.2.0.5 (fourth part ignored)") << "1.2.0.5" << false;
    QTest::newRow("1.2.x (counts as 0)") << "1.2.x" << false;
    QTest::newRow(" 1 . 2 . 1 (trimmed)") << " 1 . 2 . 1 " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("0.9.9") << "0.9.9" << false;
  }
  void versionComparison() {
    QFETCH(QString, offered);
    QFETCH(bool, newer);
    QCOMPARE(AppUpdateService::isNewerVersion(offered, "1.2.0"), newer);
  }

  void releaseNoteLines() {
    // Blank lines and the carriage returns go, but the blanks around a note's text stay.
    QCOMPARE(AppUpdateService::releaseNoteLines("Faster wheels\r\n\r\n  Fixed tickets \r\n"),
             (QStringList{"Faster wheels", "  Fixed tickets "}));
    QCOMPARE(AppUpdateService::releaseNoteLines(" \n\n"), QStringList{});
  }

  // Replies that are no offer: each answers false and opens nothing.
  void repliesThatOfferNothing_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("same version") << 200 << QByteArray(R"({"success":true,"version":"1.2.0"})");
    QTest::newRow("older") << 200 << QByteArray(R"({"success":true,"version":"1.1.9"})");
    QTest::newRow("no version") << 200 << QByteArray(R"({"success":true,"downloadUrl":"x"})");
    // This version would be newer, so only the success flag can be the reason for refusing it. The
    // rows with an HTTP error work the same way: their body is a valid offer.
    QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"version":"9.0.0"})");
    QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","version":"9"})");
    QTest::newRow("version a number") << 200 << QByteArray(R"({"success":true,"version":9})");
    QTest::newRow("not JSON") << 200 << QByteArray("<html>");
    QTest::newRow("array") << 200 << QByteArray("[]");
    QTest::newRow("empty body") << 200 << QByteArray();
    QTest::newRow("HTTP 500") << 500 << QByteArray(R"({"success":true,"version":"9.0.0"})");
    QTest::newRow("HTTP 404") << 404 << QByteArray(R"({"success":true,"version":"9.0.0"})");
  }
  void repliesThatOfferNothing() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    Fixture f;
    f.server.on("GET", "/api/app/version").reply(status, body);
    // A definite false is required; a check that never answered would give nullopt and fail here.
    QCOMPARE(f.check(), false);
    QVERIFY(f.dialog() == nullptr);
  }

  // The version check followed a redirect, so another host could offer an installer as the
  // server's. A 3xx offers nothing, and nothing goes on to where it points.
  void aRedirectedCheckOffersNothing() {
    Fixture f;
    HttpTestServer elsewhere;
    // A complete offer, so a check that followed the redirect would answer true and open the
    // dialog.
    elsewhere.on("GET", "/api/app/version")
        .reply(200, R"({"success":true,"version":"9.0.0","downloadUrl":"x"})");
    f.server.on("GET", "/api/app/version")
        .reply(302, "")
        .header("Location", elsewhere.url("/api/app/version?platform=windows").toLatin1());
    QCOMPARE(f.check(), false);
    QVERIFY(f.dialog() == nullptr);
    QTest::qWait(200);  // a request sent on would arrive now
    QVERIFY(elsewhere.requests().isEmpty());
  }

  void aNewerVersionOpensTheDialogWithNoCacheHeaders() {
    Fixture f;
    f.offer("1.3.0", f.server.url("/files/app.exe"), "Faster wheels\r\n\r\nFixed tickets");
    QCOMPARE(f.check(), true);
    const auto request = f.server.requests("/api/app/version").first();
    QCOMPARE(request.query.queryItemValue("platform"), QString("windows"));
    QCOMPARE(request.header("Cache-Control"), QByteArray("no-cache, no-store, must-revalidate"));
    QCOMPARE(request.header("Pragma"), QByteArray("no-cache"));
    QCOMPARE(request.header("Expires"), QByteArray("0"));
    AppUpdateDialog* dialog = f.dialog();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->findChild<QLabel*>("updateIntro")->text(),
             QString("A new version (1.3.0) is available. You are currently using version 1.2.0."));
    // Three lines were sent, and the blank one between them makes no row.
    QCOMPARE(dialog->findChildren<QLabel*>("releaseNote").size(), 2);
    // Clicks outside and the back key do not close it.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(f.dialog() != nullptr && !f.dialog()->isHidden());
  }

  // The notes keep their size and show every row whole whatever shows below them: the progress
  // while downloading, then the failure's reason.
  void theNotesShowWholeWhateverShowsBelowThem_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QSize>("window");
    QTest::newRow("no trusted signer 1600x900") << QString() << QSize(1600, 900);
    QTest::newRow("no trusted signer 1920x1080") << QString() << QSize(1920, 1080);
    // Any pin of 64 hex digits gets past the check of the setting, so the download starts and can
    // stall. The empty pin of the other rows fails before any request.
    QTest::newRow("a stalled download") << QString(64, QLatin1Char('a')) << QSize(1600, 900);
  }
  void theNotesShowWholeWhateverShowsBelowThem() {
    QFETCH(QString, pin);
    QFETCH(QSize, window);
    Fixture f(pin);
    f.host.resize(window);
    // The host has to be shown, because cutInDialog() also reports a dialog that is not visible.
    f.host.show();
    f.server.on("GET", "/files/app.exe").hold();
    // Five lines with one blank make four rows. The second is long enough to wrap and the fourth
    // is indented.
    f.offer("1.3.0", f.server.url("/files/app.exe"),
            "Faster wheels\r\nTickets print their draw time in the retailer's own time zone, "
            "also after a restart\r\n\r\n  Fixed: the report's totals\r\nSmaller downloads");
    QCOMPARE(f.check(), true);
    AppUpdateDialog* dialog = f.dialog();
    QCOMPARE(cutInDialog(dialog), QString());
    const QWidget* notes = dialog->findChild<QWidget*>("releaseNotes");
    const QSize offered = notes->size();
    QCOMPARE(notes->findChildren<QLabel*>("releaseNote").size(), 4);
    dialog->updateNow();
    // Only with a pin is there a download phase to measure. The request must have reached the
    // server before the clock moves, so that the stall strikes a running download.
    if (!pin.isEmpty()) {
      QTRY_COMPARE(f.server.requests("/files/app.exe").size(), 1);
      QVERIFY(dialog->isDownloading());
      QCOMPARE(cutInDialog(dialog), QString());
      QCOMPARE(notes->size(), offered);
      f.clock.advance(AppUpdateService::kDownloadStallMs);
    }
    QTRY_VERIFY(!dialog->failure().isEmpty());
    if (pin.isEmpty()) {
      QCOMPARE(dialog->failure(), QString("Update failed: no trusted signer is configured"));
    }
    QCOMPARE(cutInDialog(dialog), QString());
    // The same size as when the update was offered: the failure text must find its room elsewhere
    // and not shrink the notes.
    QCOMPARE(notes->size(), offered);
    QCOMPARE(notes->findChildren<QLabel*>("releaseNote").size(), 4);
    // Pictures are written only when this variable names a folder; otherwise the test leaves none
    // behind.
    if (const QString dir = qEnvironmentVariable("TAMVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
      QDir().mkpath(dir);
      f.host.grab().save(QStringLiteral("%1/update_failed_%2x%3.png")
                             .arg(dir)
                             .arg(window.width())
                             .arg(window.height()));
    }
  }

  // A note's leading blanks are drawn as the server sent them: the indented row's text ends
  // that much further right than the same text without them.
  void aNotesLeadingBlanksStay() {
    Fixture f;
    // Both rows hold the same words, so their ends can differ only by the four leading blanks.
    f.offer("1.3.0", "", "Faster wheels\n    Faster wheels");
    QCOMPARE(f.check(), true);
    QWidget* notes = f.dialog()->findChild<QWidget*>("releaseNotes");
    const auto rows = notes->findChildren<QLabel*>("releaseNote");
    QCOMPARE(rows.size(), 2);
    const QImage picture = notes->grab().toImage();
    const int plain = inkRight(picture, rows[0]->geometry());
    const int indented = inkRight(picture, rows[1]->geometry());
    // Rules out the -1 of a row in which no ink was found, which would make the difference below
    // meaningless.
    QVERIFY(plain > 0);
    const int blanks = QFontMetrics(rows[1]->font()).horizontalAdvance(QStringLiteral("    "));
    // Two pixels are allowed for rounding and for the soft edges of the drawn text.
    QVERIFY2(std::abs(indented - plain - blanks) <= 2,
             qPrintable(QStringLiteral("ends at %1 against %2, blanks %3 px")
                            .arg(indented)
                            .arg(plain)
                            .arg(blanks)));
  }

  void withoutNotesOneStandardRowShows() {
    Fixture f;
    // An offer without an address still counts as an update: the version alone decides the answer.
    f.offer("2.0.0", "");
    QCOMPARE(f.check(), true);
    const auto rows = f.dialog()->findChildren<QLabel*>("releaseNote");
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows.first()->text().contains("Performance improvements and bug fixes."));
    // An empty address: "Update Now" does nothing and the dialog stays.
    f.dialog()->updateNow();
    QVERIFY(!f.dialog()->isDownloading());
    QCOMPARE(f.service->isDownloading(), false);
  }

  void aHangingCheckAnswersFalseAfterEightSeconds() {
    Fixture f;
    f.server.on("GET", "/api/app/version").hold();
    std::optional<bool> answer;
    f.service->checkForUpdates(&f.host, [&](bool found) { answer = found; });
    // The request is at the server before time moves, so what is measured is a reply that does not
    // come.
    QTRY_COMPARE(f.server.requests().size(), 1);
    f.clock.advance(7'999);
    QTest::qWait(20);
    QVERIFY(!answer.has_value());
    // 7,999 + 1 makes exactly 8,000 ms; one millisecond earlier there must be no answer yet.
    f.clock.advance(1);
    QTRY_COMPARE(answer, false);
  }

  void aCancelledCheckNeverAnswers() {
    Fixture f;
    f.offer("9.0.0", "");
    std::optional<bool> answer;
    f.service->checkForUpdates(&f.host, [&](bool found) { answer = found; });
    // Cancelled before the event loop has run again, so the reply cannot have been handled. The
    // wait below then gives it time to arrive and be ignored.
    f.service->cancelCheck();
    QTest::qWait(200);
    QVERIFY(!answer.has_value());
    QVERIFY(f.dialog() == nullptr);
  }

  void aVerifiedInstallerIsStartedFromAPrivateFolderAndTheAppExits() {
    QVERIFY2(installer().ok(), qPrintable(installer().error()));
    Fixture f(installer().fingerprint());
    f.server.on("GET", "/files/app.exe")
        .reply(200, installer().signedBytes(), "application/octet-stream");
    f.offer("1.2.1", f.server.url("/files/app.exe"));
    QCOMPARE(f.check(), true);
    f.dialog()->updateNow();
    QVERIFY(f.dialog()->isDownloading());
    // The long limit covers the download and the signature check, which runs external tools.
    QTRY_COMPARE_WITH_TIMEOUT(f.launcher.started.size(), 1, 20000);
    const QFileInfo file(f.launcher.started.first());
    QVERIFY(QRegularExpression("^app_update_\\d+\\.exe$").match(file.fileName()).hasMatch());
    QVERIFY(file.absolutePath().startsWith(QDir::tempPath() + "/tamvi_update_"));
    // Masks out all but the read and write bits of group and others; none of them may be left.
    QCOMPARE(f.launcher.startedFolderMode &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions{});
    QCOMPARE(f.launcher.startedBytes, installer().signedBytes());
    // One exit, with code 0, after the start was reported as successful.
    QCOMPARE(f.launcher.exits, QList<int>{0});
    // The folder is still there after the start, so the test clears it away itself.
    QDir(file.absolutePath()).removeRecursively();
  }

  // Installers that must never start: each is a failed update the dialog reports.
  void untrustedInstallersAreNotStarted_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("tampered") << "tampered";
    QTest::newRow("unsigned") << "unsigned";
    QTest::newRow("another signer") << "other";
    QTest::newRow("no signer setting") << "nosetting";
    QTest::newRow("a malformed signer setting") << "badsetting";
    QTest::newRow("HTTP 404") << "404";
  }
  void untrustedInstallersAreNotStarted() {
    QFETCH(QString, what);
    QVERIFY2(installer().ok(), qPrintable(installer().error()));
    // Starts from the pin that matches the installer. Each row then changes one thing only, so the
    // refusal can have no other cause.
    QString pin = installer().fingerprint();
    if (what == "other") pin = SignedInstaller("Someone Else").fingerprint();
    if (what == "nosetting") pin.clear();
    if (what == "badsetting") pin = "not-a-fingerprint";
    Fixture f(pin);
    QByteArray bytes = installer().signedBytes();
    if (what == "tampered") bytes = installer().tamperedBytes();
    if (what == "unsigned") bytes = installer().unsignedBytes();
    // The 404 row sends the properly signed bytes, so the status alone has to stop it.
    f.server.on("GET", "/files/app.exe").reply(what == "404" ? 404 : 200, bytes);
    f.offer("1.2.1", f.server.url("/files/app.exe"));
    QCOMPARE(f.check(), true);
    f.dialog()->updateNow();
    QTRY_VERIFY_WITH_TIMEOUT(!f.dialog()->failure().isEmpty(), 20000);
    QVERIFY(f.launcher.started.isEmpty());
    QVERIFY(f.launcher.exits.isEmpty());
    QCOMPARE(f.service->isDownloading(), false);
    QVERIFY(!f.dialog()->isDownloading());
    // Both bad settings are refused before the download: the installer is never requested.
    if (what.endsWith("setting")) QCOMPARE(f.server.requests("/files/app.exe").size(), 0);
    // Its one button closes it and lets the start-up go on.
    QPushButton* button = f.dialog()->findChild<QPushButton*>("updateButton");
    QCOMPARE(button->text(), QString("Continue"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.gaveUp, 1);
    // The dialog is not necessarily gone when the click returns, so its removal is waited for.
    QTRY_VERIFY(f.dialog() == nullptr);
  }

  void aDownloadPastTheSizeCapFails() {
    QVERIFY2(installer().ok(), qPrintable(installer().error()));
    Fixture f(installer().fingerprint());
    // One byte less than the installer, the tightest cap that it breaks.
    f.config.updateMaxBytes = installer().signedBytes().size() - 1;
    // Built again so that the service starts from the config with the lowered cap.
    f.service = std::make_unique<AppUpdateService>(f.config, f.clock, *f.verifier, f.launcher);
    f.server.on("GET", "/files/app.exe")
        .reply(200, installer().signedBytes(), "application/octet-stream");
    f.offer("1.2.1", f.server.url("/files/app.exe"));
    QCOMPARE(f.check(), true);
    f.dialog()->updateNow();
    QTRY_VERIFY_WITH_TIMEOUT(!f.dialog()->failure().isEmpty(), 20000);
    QVERIFY2(f.dialog()->failure().contains("larger than"), qPrintable(f.dialog()->failure()));
    QVERIFY(f.launcher.started.isEmpty());
    QCOMPARE(f.dialog()->findChild<QPushButton*>("updateButton")->text(), QString("Continue"));
    // The default cap is 512 MiB, or 536,870,912 bytes.
    QCOMPARE(AppConfig().updateMaxBytes, 512LL * 1024 * 1024);
  }

  // The tools are taken by absolute path from fixed folders: one planted in a folder of PATH is
  // never run.
  void theSignatureToolsAreNotTakenFromPath() {
    QVERIFY2(installer().ok(), qPrintable(installer().error()));
    QTemporaryDir planted;
    // The planted scripts create this file when run, so its absence at the end shows that neither
    // was started.
    const QString marker = planted.filePath("ran");
    for (const char* tool : {"osslsigncode", "openssl"}) {
      QFile script(planted.filePath(tool));
      QVERIFY(script.open(QIODevice::WriteOnly));
      // Exits with 0, the usual sign of success, so a planted tool that was run would not report a
      // failure itself.
      script.write(("#!/bin/sh\ntouch '" + marker + "'\nexit 0\n").toUtf8());
      script.close();
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The planted folder comes first in PATH while the verifier is built, and again during
    // verify(), so a lookup at either moment would find it. The old value is put back after each.
    qputenv("PATH", planted.path().toUtf8() + ":" + path);
    ManualClock clock;
    AuthenticodeVerifier verifier(installer().fingerprint(), clock);
    qputenv("PATH", path);
    QVERIFY(QFileInfo(verifier.tools().osslsigncode).isAbsolute());
    QVERIFY(!verifier.tools().osslsigncode.startsWith(planted.path()));
    QVERIFY(!verifier.tools().openssl.startsWith(planted.path()));
    QTemporaryDir dir;
    QFile file(dir.filePath("app.exe"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(installer().unsignedBytes());
    file.close();
    std::optional<QString> failure;
    qputenv("PATH", planted.path().toUtf8() + ":" + path);
    verifier.verify(file.fileName(), nullptr, [&](const QString& why) { failure = why; });
    QTRY_VERIFY_WITH_TIMEOUT(failure.has_value(), 20000);
    qputenv("PATH", path);
    QVERIFY(!failure->isEmpty());  // unsigned: refused by the real tool
    QVERIFY(!QFile::exists(marker));

    // Without the tools in those folders nothing runs and nothing passes.
    AuthenticodeVerifier none(installer().fingerprint(), clock, AuthenticodeVerifier::Tools{});
    std::optional<QString> why;
    none.verify(file.fileName(), nullptr, [&](const QString& w) { why = w; });
    // Read without waiting: with no tool to run, the refusal comes before verify() returns. The
    // first test guards against reading an empty optional.
    QVERIFY(why && why->contains("not installed"));
  }

  void aStalledDownloadFails() {
    QVERIFY2(installer().ok(), qPrintable(installer().error()));
    Fixture f(installer().fingerprint());
    f.server.on("GET", "/files/app.exe").hold();
    f.offer("1.2.1", f.server.url("/files/app.exe"));
    QCOMPARE(f.check(), true);
    f.dialog()->updateNow();
    // Time must not move before the request has arrived, or the stall would be counted on a
    // download that had not begun.
    QTRY_COMPARE(f.server.requests("/files/app.exe").size(), 1);
    QCOMPARE(f.dialog()->progress(), 0.0);  // no size reported: the bar runs without a value
    // No byte has come, so the full stall time passes at once and the download is given up.
    f.clock.advance(AppUpdateService::kDownloadStallMs);
    QTRY_VERIFY(f.dialog()->failure().contains("stalled"));
    QVERIFY(f.launcher.started.isEmpty());
    QCOMPARE(f.service->isDownloading(), false);
  }
};

QTEST_MAIN(AppUpdateServiceTest)
#include "tst_app_update_service.moc"
