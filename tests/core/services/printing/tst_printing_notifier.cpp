/*
 * Drives the printing notifier through whole ticket and report jobs and checks what reached the
 * USB printer, the spooler, the Downloads folder, the toasts and the log. A ticket tries USB
 * first, then the spooler, then a saved PDF; a report tries the spooler first, then USB, then a
 * PDF. A route that fails or finds nothing hands over to the next one, while a closed screen ends
 * the job. Tests set up a PrintingHarness, start a job and move the manual clock, because the USB
 * scan only ends when that clock has run 1.5 s.
 */
#include "core/services/printing/receipt_layout.h"
#include "core/services/printing/ticket_values.h"
#include "pdf_tools.h"
#include "printing_harness.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// Text that does not parse gives an empty object rather than an error, so a typo in a literal
// shows up only as missing fields.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(text).object(); }

const QJsonObject kReply = json(
    R"({"ticket_id":"TK1","period_no":5021,"ticket_time":"2026-01-01 10:00:00","drawtime":"10:05"})");
// Both forms of each field occur: the numeric id 1 prints as J-H and the text id ROW_K as it
// stands, while 10 and "20" both print as plain amounts.
const QJsonArray kBets =
    QJsonDocument::fromJson(R"([{"game_id":1,"amount":10},{"game_id":"ROW_K","amount":"20"}])")
        .array();

ThermalPrinter usbPrinter(const char* name) { return {QString::fromLatin1(name), "1-1"}; }

// A caller's screen that can be closed in the middle of a job.
struct Screen {
  std::unique_ptr<QObject> object = std::make_unique<QObject>();
  QObject* get() const { return object.get(); }
  // Destroys the object while a job may still be under way; get() returns null from then on, so a
  // test passes the pointer before it closes the screen.
  void close() { object.reset(); }
};

}  // namespace

// The helpers above the slots section are not run as tests. A QVERIFY that fails inside them
// leaves only the helper: the test is marked failed but its remaining lines still run.
class PrintingNotifierTest : public QObject {
  Q_OBJECT

  void printTicket(PrintingHarness& h, QObject* screen, const QJsonObject& reply = kReply,
                   const QString& game = "QUORLO JOKER") {
    bool done = false;
    h.printer().handleReceiptPrinting(reply, kBets, screen, game, [&] { done = true; });
    // runUntil holds a reference to done, so it sees the callback's change and stops after the 100
    // ms step in which it came; it gives up after 10 s.
    h.runUntil(done);
    QVERIFY(done);
  }

  void printReport(PrintingHarness& h, QObject* screen,
                   const std::optional<SaleReportRecord>& report, const QString& game) {
    bool done = false;
    // The game stands between the two dates in this call: from, game, to.
    h.printer().handleReportPrinting(report, screen, "2026-01-01", game, "2026-01-31",
                                     [&] { done = true; });
    h.runUntil(done);
    QVERIFY(done);
  }

  // A folder that does not exist also gives an empty list, so tests that must show nothing was
  // created ask QDir::exists instead.
  static QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files); }

 private slots:
  // ---- tickets ----

  void nonPrintingModeOnlyWritesTheDebugLine_data() {
    QTest::addColumn<bool>("report");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("line");
    QTest::newRow("ticket") << false << "DADERI DOVUDI VIZ"
                            << "Game mode is Non-Printing (DADERI DOVUDI VIZ). Skipping print/PDF.";
    QTest::newRow("report") << true << "Zodir Idiz 12"
                            << "Game mode is Non-Printing (Zodir Idiz 12). Skipping report print.";
  }

  void nonPrintingModeOnlyWritesTheDebugLine() {
    QFETCH(bool, report);
    QFETCH(QString, game);
    QFETCH(QString, line);
    PrintingHarness h;
    h.autoClaim = false;
    h.usb.printers = {usbPrinter("POS-58")};
    h.spooler.installed = {{"Counter Receipt", true}};
    int publishes = 0;
    // The count stays 0, which also shows that listen() does not call back on registration; the
    // state lists in other tests therefore hold only what a job published.
    h.printer().listen(nullptr, [&](const PrintingState&) { ++publishes; });
    Screen screen;
    if (report) {
      printReport(h, screen.get(), std::nullopt, game);
    } else {
      printTicket(h, screen.get(), kReply, game);
    }
    QCOMPARE(h.log.lines(), QStringList{line});
    QCOMPARE(publishes, 0);
    QCOMPARE(h.usb.scans, 0);
    QCOMPARE(h.spooler.listCalls, 0);
    QVERIFY(!QDir(h.downloads.path).exists());
    QVERIFY(h.toaster.shown.isEmpty());
  }

  void usbPrinterReportedInTimeGetsTheReceipt() {
    PrintingHarness h;
    h.userName = "ret01";
    // The unnamed device is passed over and the first named one wins; a report after 1400 ms is
    // still inside the 1500 ms scan.
    h.usb.printers = {{std::nullopt, "1-9"}, usbPrinter("POS-58"), usbPrinter("Second")};
    h.usb.reportAfterMs = 1400;
    h.spooler.installed = {{"Counter Receipt", true}};
    QList<PrintingState> states;
    h.printer().listen(nullptr, [&](const PrintingState& s) { states << s; });
    Screen screen;
    printTicket(h, screen.get());

    QCOMPARE(h.usb.connects, QList<ThermalPrinter>{usbPrinter("POS-58")});
    QCOMPARE(h.usb.printed.size(), 1);
    // The expected bytes come from the same layout code, so they prove the route and the resolved
    // values but not the content; the contains() check after them adds that for the name and a
    // bet.
    const QByteArray expected = ReceiptLayout::generateReceiptBytes(ticket_values::resolveTicket(
        kReply, kBets, "QUORLO JOKER", "ret01", h.drawTimes(), h.clock.now()));
    QCOMPARE(h.usb.printed[0].second, expected);
    QVERIFY(expected.contains(": ret01") && expected.contains("J-H"));
    QCOMPARE(h.toaster.shown, QStringList{"USB Thermal Printer Connected! Printing..."});
    QCOMPARE(h.spooler.listCalls, 0);
    QVERIFY(filesIn(h.downloads.path).isEmpty());
    // A job publishes an idle state before it starts downloading and another one when it ends.
    QCOMPARE(states, (QList<PrintingState>{{false, {}}, {true, {}}, {false, {}}}));
  }

  void usbPrinterReportedTooLateOrUnnamedFallsToTheSpooler_data() {
    QTest::addColumn<QList<ThermalPrinter>>("printers");
    QTest::addColumn<int>("reportAfterMs");
    QTest::newRow("reported after 1.6 s") << QList<ThermalPrinter>{usbPrinter("POS-58")} << 1600;
    QTest::newRow("no name") << QList<ThermalPrinter>{{std::nullopt, "1-2"}} << 100;
    QTest::newRow("empty name") << QList<ThermalPrinter>{{QString(""), "1-2"}} << 100;
  }

  void usbPrinterReportedTooLateOrUnnamedFallsToTheSpooler() {
    QFETCH(QList<ThermalPrinter>, printers);
    QFETCH(int, reportAfterMs);
    PrintingHarness h;
    h.usb.printers = printers;
    h.usb.reportAfterMs = reportAfterMs;
    h.spooler.installed = {{"Office Laser", true}, {"Counter Receipt", false}};
    Screen screen;
    printTicket(h, screen.get());
    // printTicket returns at 1.5 s; this step carries the clock past 1.6 s, when the first row's
    // printer reports.
    h.clock.advance(1000);  // a late report changes nothing
    QVERIFY(h.usb.connects.isEmpty());
    QCOMPARE(h.spooler.jobs.size(), 1);
    QCOMPARE(h.spooler.jobs[0].printer, QString("Counter Receipt"));
    QCOMPARE(h.spooler.jobs[0].jobName, QString("Document"));
    QCOMPARE(h.toaster.shown, QStringList{"Printing Ticket on Counter Receipt..."});
    QVERIFY(
        h.log.lines().contains("Windows Spooler Printers Found: [Office Laser, Counter Receipt]"));
    QVERIFY(h.log.lines().contains("Sending direct print to Windows Printer: Counter Receipt"));
    // The spooler got the ticket's page.
    const QStringList lines = PdfOnDisk(h.spooler.jobs[0].pdf).lines();
    QVERIFY2(lines.contains("Ticket ID : TK1") && lines.contains("J-H 10 ROW_K 20"),
             qPrintable(lines.join(" | ")));
  }

  // The spooler answers later (its work runs on a thread of its own): nothing waits for it, and
  // tickets reach it in the order the bets were accepted.
  void aSlowSpoolerHoldsNothingAndKeepsTheTicketOrder() {
    PrintingHarness h;
    h.spooler.installed = {{"Counter Receipt", true}};
    h.spooler.holdAnswers = true;
    Screen screen;
    int done = 0;
    for (const char* id : {"TK-A", "TK-B", "TK-C"}) {
      QJsonObject reply = kReply;
      reply["ticket_id"] = id;
      h.printer().handleReceiptPrinting(reply, kBets, screen.get(), "QUORLO JOKER",
                                        [&] { ++done; });
      // The jobs start at 0, 100 and 200 ms, so their scans overlap and end in the same order.
      h.clock.advance(100);
    }
    h.clock.advance(2000);  // every USB scan is over and found nothing
    QCOMPARE(h.spooler.listCalls, 3);
    QCOMPARE(done, 0);
    QVERIFY(h.printer().state().isDownloading);
    while (h.spooler.held() > 0) h.spooler.release();
    // The loop above is needed since each listing released leads to a print that is held in turn;
    // releasing just the first three answers would not finish a job.
    QCOMPARE(done, 3);
    QStringList printed;
    for (const RecordingSpooler::Job& job : h.spooler.jobs) {
      const QStringList lines = PdfOnDisk(job.pdf).lines();
      for (const QString& line : lines) {
        if (line.startsWith("*TK-")) printed << line;
      }
    }
    QCOMPARE(printed, (QStringList{"*TK-A*", "*TK-B*", "*TK-C*"}));
    QCOMPARE(h.toaster.shown.size(), 3);
    QVERIFY(filesIn(h.downloads.path).isEmpty());
    QVERIFY(!h.printer().state().isDownloading);
  }

  void aScreenClosedWhileTheSpoolerListsSendsNothing() {
    PrintingHarness h;
    h.spooler.installed = {{"Counter Receipt", true}};
    h.spooler.holdAnswers = true;
    Screen screen;
    bool done = false;
    h.printer().handleReceiptPrinting(kReply, kBets, screen.get(), "QUORLO JOKER",
                                      [&] { done = true; });
    h.clock.advance(2000);
    // The one held answer is the printer list, so the screen closes before a job could be sent.
    QCOMPARE(h.spooler.held(), 1);
    screen.close();
    h.spooler.release();
    // The callback still comes when the screen is gone; only the output is suppressed.
    QVERIFY(done);
    QVERIFY(h.spooler.jobs.isEmpty());
    QVERIFY(!QDir(h.downloads.path).exists());
    QVERIFY(h.toaster.shown.isEmpty());
  }

  void spoolerPrinterIsChosenByKeywordThenDefault_data() {
    QTest::addColumn<QList<SpoolerPrinter>>("printers");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("receipt keyword beats the default")
        << QList<SpoolerPrinter>{{"Office Laser", true},
                                 {"Counter Receipt", false},
                                 {"Back Office", false}}
        << "Counter Receipt";
    QTest::newRow("no keyword: the default")
        << QList<SpoolerPrinter>{{"Back Office", false}, {"Office Laser", true}} << "Office Laser";
    // The match is on part of the name: 5800 contains 58.
    QTest::newRow("58 in the name beats the default")
        << QList<SpoolerPrinter>{{"Office Laser", true}, {"Laser 5800", false}} << "Laser 5800";
    QTest::newRow("lower-case keyword")
        << QList<SpoolerPrinter>{{"Office", true}, {"hoin thermal", false}} << "hoin thermal";
    QTest::newRow("no keyword, no default: the first")
        << QList<SpoolerPrinter>{{"Back Office", false}, {"Office Laser", false}} << "Back Office";
  }

  void spoolerPrinterIsChosenByKeywordThenDefault() {
    QFETCH(QList<SpoolerPrinter>, printers);
    QFETCH(QString, chosen);
    PrintingHarness h;
    h.spooler.installed = printers;
    Screen screen;
    printTicket(h, screen.get());
    QCOMPARE(h.spooler.jobs.size(), 1);
    QCOMPARE(h.spooler.jobs[0].printer, chosen);
  }

  void usbFailuresAreLoggedAndTheSpoolerPrints_data() {
    QTest::addColumn<bool>("connectAnswer");
    QTest::addColumn<QString>("connectError");
    QTest::addColumn<QString>("printError");
    QTest::addColumn<QString>("line");
    // A refusal comes without an error text, so this row expects no particular log line and its
    // empty value skips the log check.
    QTest::newRow("connect refused") << false << ""
                                     << ""
                                     << "";
    QTest::newRow("connect failed") << false << "LIBUSB_ERROR_ACCESS"
                                    << ""
                                    << "Windows USB Thermal Printing error: LIBUSB_ERROR_ACCESS";
    QTest::newRow("write failed")
        << true << ""
        << "USB write failed (status 2)"
        << "Windows USB Thermal Printing error: USB write failed (status 2)";
  }

  void usbFailuresAreLoggedAndTheSpoolerPrints() {
    QFETCH(bool, connectAnswer);
    QFETCH(QString, connectError);
    QFETCH(QString, printError);
    QFETCH(QString, line);
    PrintingHarness h;
    h.usb.printers = {usbPrinter("POS-58")};
    h.usb.connectAnswer = connectAnswer;
    h.usb.connectError = connectError;
    h.usb.printError = printError;
    h.spooler.installed = {{"Receipt", true}};
    Screen screen;
    printTicket(h, screen.get());
    QCOMPARE(h.spooler.jobs.size(), 1);
    // One toast in all three rows: the USB message must not appear even when the connection worked
    // and only the write failed.
    QCOMPARE(h.toaster.shown, QStringList{"Printing Ticket on Receipt..."});
    if (!line.isEmpty())
      QVERIFY2(h.log.lines().contains(line), qPrintable(h.log.lines().join("\n")));
  }

  void textOutsideLatin1FailsOnlyTheUsbRoute() {
    PrintingHarness h;
    h.usb.printers = {usbPrinter("POS-58")};
    h.spooler.installed = {{"Receipt", true}};
    QJsonObject reply = kReply;
    // The literal is split because \xb9 followed by 5021 would be read as one long hex escape. The
    // rupee sign cannot be put into the receipt bytes, but the page for the spooler is still built
    // and sent.
    reply["period_no"] = QString::fromUtf8(
        "\xe2\x82\xb9"
        "5021");
    Screen screen;
    printTicket(h, screen.get(), reply);
    QVERIFY(h.usb.printed.isEmpty());
    QCOMPARE(h.spooler.jobs.size(), 1);
    QVERIFY(h.log.lines().filter("Windows USB Thermal Printing error: ").size() == 1);
  }

  void serverTextsCannotInjectPrinterCommands() {
    PrintingHarness h;
    h.usb.printers = {usbPrinter("POS-58")};
    QJsonObject reply = kReply;
    reply["period_no"] = QString::fromLatin1(
        "50\x1d"
        "V0\x1b"
        "p0");  // a cut and a drawer kick
    Screen screen;
    printTicket(h, screen.get(), reply);
    QCOMPARE(h.usb.printed.size(), 1);
    const QByteArray sent = h.usb.printed[0].second;
    QCOMPARE(sent.count("\x1dV0"), 1);  // the receipt's own cut, at the end
    QVERIFY(sent.endsWith("\x1dV0"));
    QVERIFY(!sent.contains("\x1bp"));
    // Only the control bytes are dropped; what followed them prints as ordinary text.
    QVERIFY(sent.contains(": 50V0p0"));
  }

  void withNoPrinterTheTicketIsSavedInDownloads_data() {
    QTest::addColumn<QString>("ticketId");  // "-" for none
    QTest::addColumn<QString>("fileName");
    // 2026-01-01 10:00:00 local, plus the 1.5 s scan
    const QString epoch = QString::number(
        QDateTime(QDate(2026, 1, 1), QTime(10, 0)).addMSecs(1500).toMSecsSinceEpoch());
    QTest::newRow("server id") << "TK1"
                               << "Ticket_TK1.pdf";
    QTest::newRow("no id: epoch milliseconds") << "-"
                                               << "Ticket_" + epoch + ".pdf";
    // Dots, slashes and the space go, leaving etcTK2. The next row consists of nothing else, so it
    // falls back to the time of saving, 10:00:01.500 in milliseconds.
    QTest::newRow("path characters are dropped") << "../../etc/TK 2"
                                                 << "Ticket_etcTK2.pdf";
    QTest::newRow("nothing safe left: epoch milliseconds") << "../.."
                                                           << "Ticket_" + epoch + ".pdf";
  }

  void withNoPrinterTheTicketIsSavedInDownloads() {
    QFETCH(QString, ticketId);
    QFETCH(QString, fileName);
    PrintingHarness h;
    QJsonObject reply = kReply;
    if (ticketId == "-")
      reply.remove("ticket_id");
    else
      reply["ticket_id"] = ticketId;
    Screen screen;
    printTicket(h, screen.get(), reply);
    const QString path = h.downloads.path + "/" + fileName;
    QCOMPARE(filesIn(h.downloads.path), QStringList{fileName});
    QCOMPARE(h.toaster.shown, QStringList{"PDF Saved at: " + path});
    const QStringList log = h.log.lines();
    const QString rule(50, '-');
    // Joined with line breaks, the block matches whether it was logged as one message or several.
    QVERIFY2(
        log.join("\n").contains(rule + "\n📄 TICKET PDF SAVED SUCCESSFULLY!\n📍 EXACT LOCATION: " +
                                path + "\n" + rule + "\nPDF Saved at: " + path),
        qPrintable(log.join("\n")));
    QVERIFY(log.contains("Windows Spooler Printers Found: []"));
    const QStringList lines = PdfOnDisk(path).lines();
    // The page keeps the id as the server sent it; only the file name is reduced.
    const QString printedId = ticketId == "-" ? "N/A" : ticketId;
    QVERIFY2(lines.contains("*" + printedId + "*"), qPrintable(lines.join(" | ")));
  }

  void aSavedTicketNeverReplacesAnOlderFile_data() {
    QTest::addColumn<QStringList>("ticketIds");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("a repeated id")
        << QStringList{"TK1", "TK1", "TK1"}
        << QStringList{"Ticket_TK1.pdf", "Ticket_TK1_2.pdf", "Ticket_TK1_3.pdf"};
    // TK/1 is saved first as Ticket_TK1.pdf, so the ticket whose id really is TK1 gets the suffix.
    QTest::newRow("two ids with one safe form")
        << QStringList{"TK/1", "TK1"} << QStringList{"Ticket_TK1.pdf", "Ticket_TK1_2.pdf"};
  }

  void aSavedTicketNeverReplacesAnOlderFile() {
    QFETCH(QStringList, ticketIds);
    QFETCH(QStringList, files);
    PrintingHarness h;
    Screen screen;
    for (const QString& id : ticketIds) {
      QJsonObject reply = kReply;
      reply["ticket_id"] = id;
      printTicket(h, screen.get(), reply);
    }
    QStringList present = filesIn(h.downloads.path);
    // Files are matched to ids by position below, which works because these names sort in the
    // order of saving: a dot comes before an underscore.
    present.sort();
    QCOMPARE(present, files);
    for (int i = 0; i < files.size(); ++i) {
      const QString path = h.downloads.path + "/" + files[i];
      QCOMPARE(h.toaster.shown.value(i), "PDF Saved at: " + path);
      QVERIFY(PdfOnDisk(path).lines().contains("*" + ticketIds[i] + "*"));
    }
  }

  // Ids above 2^53 arrive as numbers; through a double 202601011000005021 would print ...020.
  void aNumericIdKeepsEveryDigitOnTheTicketAndItsFile() {
    // 9007199254740993 is 2^53 + 1, the first whole number that a double cannot hold.
    const QJsonObject reply =
        json(R"({"ticket_id":202601011000005021,"period_no":9007199254740993,"drawtime":"10:05"})");
    {
      // This harness has to be gone before the next is built: PrintingLog gathers its lines in one
      // static list and restores the previous message handler when it ends.
      PrintingHarness h;
      h.usb.printers = {usbPrinter("POS-58")};
      Screen screen;
      printTicket(h, screen.get(), reply);
      QCOMPARE(h.usb.printed.size(), 1);
      const QByteArray bytes = h.usb.printed[0].second;
      QVERIFY(bytes.contains("202601011000005021"));  // the QR code's data
      QVERIFY(!bytes.contains("202601011000005020"));
    }
    PrintingHarness h;
    Screen screen;
    printTicket(h, screen.get(), reply);
    const QString fileName = "Ticket_202601011000005021.pdf";
    QCOMPARE(filesIn(h.downloads.path), QStringList{fileName});
    const PdfOnDisk page(h.downloads.path + "/" + fileName);
    const QStringList lines = page.lines();
    QVERIFY2(lines.contains("*202601011000005021*"), qPrintable(lines.join(" | ")));
    QVERIFY2(lines.join(" ").contains("9007199254740993"), qPrintable(lines.join(" | ")));
    QTemporaryDir dir;
    QCOMPARE(page.barcodes(dir.path()), QStringList{"202601011000005021"});
  }

  void withoutPlatformDownloadsTheFileGoesUnderTheUserFolder_data() {
    QTest::addColumn<bool>("userProfileSet");
    QTest::newRow("USERPROFILE") << true;
    QTest::newRow("home folder") << false;
  }

  void withoutPlatformDownloadsTheFileGoesUnderTheUserFolder() {
    QFETCH(bool, userProfileSet);
    PrintingHarness h;
    h.downloads.path.clear();
    const QString user = h.folder.filePath("user");
    const QByteArray oldHome = qgetenv("HOME"), oldProfile = qgetenv("USERPROFILE");
    if (userProfileSet) {
      qputenv("USERPROFILE", user.toUtf8());
    } else {
      // USERPROFILE comes before HOME, so the home folder row has to unset it.
      qunsetenv("USERPROFILE");
      qputenv("HOME", user.toUtf8());
    }
    Screen screen;
    printTicket(h, screen.get());
    // The environment is shared by the whole process. It is put back before the checks below,
    // which return from the test when they fail.
    qputenv("HOME", oldHome);
    // A null value means the variable was not set, which differs from set but empty.
    if (oldProfile.isNull())
      qunsetenv("USERPROFILE");
    else
      qputenv("USERPROFILE", oldProfile);
    const QString path = user + "/Downloads/Ticket_TK1.pdf";
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(h.toaster.shown, QStringList{"PDF Saved at: " + path});
  }

  void aFailedSaveShowsThePrintingErrorAndEndsClean() {
    PrintingHarness h;
    QFile blocker(h.folder.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    h.downloads.path = blocker.fileName() + "/Downloads";  // under a file: cannot be made
    QList<PrintingState> states;
    h.printer().listen(nullptr, [&](const PrintingState& s) { states << s; });
    Screen screen;
    printTicket(h, screen.get());
    const QString error = "Printing error: cannot create the folder " + h.downloads.path;
    QCOMPARE(h.toaster.shown, QStringList{error});
    // The error is published while the job still counts as downloading and the last state clears
    // it again, so afterwards only the toast shows it.
    QCOMPARE(states, (QList<PrintingState>{{false, {}}, {true, {}}, {true, error}, {false, {}}}));
  }

  void aClosedScreenStopsBeforeAnythingIsSent_data() {
    QTest::addColumn<int>("closeAtMs");  // -1: while the spooler prints
    QTest::newRow("closed during the scan, USB printer found") << 500;
    QTest::newRow("closed while the spooler prints") << -1;
  }

  void aClosedScreenStopsBeforeAnythingIsSent() {
    QFETCH(int, closeAtMs);
    PrintingHarness h;
    Screen screen;
    if (closeAtMs >= 0) {
      h.usb.printers = {usbPrinter("POS-58")};
      // The screen closes at 500 ms, before the scan ends at 1500 ms. A printer is present on both
      // routes, so a job that went on would leave a trace.
      h.clock.singleShot(closeAtMs, nullptr, [&] { screen.close(); });
    } else {
      h.spooler.onPrint = [&] { screen.close(); };
    }
    h.spooler.installed = {{"Receipt", true}};
    bool done = false;
    h.printer().handleReceiptPrinting(kReply, kBets, screen.get(), "QUORLO JOKER",
                                      [&] { done = true; });
    h.runUntil(done);
    QVERIFY(done);
    QVERIFY(h.usb.printed.isEmpty());
    // In the second row the job had already reached the spooler when the screen closed, so it
    // stays; the toast and the saved PDF are what must not follow.
    QCOMPARE(h.spooler.jobs.size(), closeAtMs >= 0 ? 0 : 1);
    QVERIFY(!QDir(h.downloads.path).exists());
    QVERIFY(h.toaster.shown.isEmpty());
    QVERIFY(!h.printer().state().isDownloading);
  }

  void routeErrorsAreLoggedAndTheNextRouteIsTried() {
    PrintingHarness h;
    // An error in the scan or in the printer list counts like finding no printer: it is logged and
    // the ticket ends up as a PDF.
    h.usb.scanError = "LIBUSB_ERROR_OTHER";
    h.spooler.listError = "spooler unavailable";
    Screen screen;
    printTicket(h, screen.get());
    QVERIFY(h.log.lines().contains("Error scanning USB printers: LIBUSB_ERROR_OTHER"));
    QVERIFY(h.log.lines().contains("Windows Spooler Direct Printing error: spooler unavailable"));
    QCOMPARE(filesIn(h.downloads.path), QStringList{"Ticket_TK1.pdf"});
  }

  void aSecondScanTakesOverTheDeviceReports() {
    PrintingHarness h;
    h.usb.printers = {usbPrinter("POS-58")};
    // The reports would be due at 600 ms and 800 ms. The second job starts at 200 ms and takes
    // over before either, so the first scan ends at 1500 ms with nothing and the second at 1700 ms
    // with the printer.
    h.usb.reportAfterMs = 600;
    h.spooler.installed = {{"Receipt", true}};
    Screen screen;
    bool first = false, second = false;
    h.printer().handleReceiptPrinting(kReply, kBets, screen.get(), "QUORLO JOKER",
                                      [&] { first = true; });
    h.clock.advance(200);
    h.printer().handleReceiptPrinting(kReply, kBets, screen.get(), "ZODIR IDIZ",
                                      [&] { second = true; });
    h.runUntil(second);
    QVERIFY(first && second);
    // The first scan lost its subscription, found nothing and went to the spooler.
    QCOMPARE(h.spooler.jobs.size(), 1);
    QCOMPARE(h.usb.printed.size(), 1);
    QVERIFY(h.usb.printed[0].second.contains(": ZODIR IDIZ"));
    QVERIFY(!h.printer().state().isDownloading);
  }

  void missingDrawTimeComesFromTheGamesResults() {
    PrintingHarness h;
    h.usb.printers = {usbPrinter("POS-58")};
    Screen screen;
    QJsonObject reply = kReply;
    reply["drawtime"] = "";
    // The empty draw time counts as missing, and the estimate is 10:00:01.5 + 140 s, printed as
    // 10:02:21. With colon and space it has 21 characters and breaks after 15, so the receipt
    // holds ": 2026-01-01 10" and ":02:21" apart. The ticket time starts the same way, so only the
    // second part tells the two apart.
    printTicket(h, screen.get(), reply, "DADERI DOVUDI VIZ");
    // Nothing registered: now (10:00:00 + the scan) + 140 s.
    QVERIFY(h.usb.printed.last().second.contains(": 2026-01-01 10") &&
            h.usb.printed.last().second.contains(":02:21"));
    // The blank first entry is passed over and 09:58 replaces the estimate.
    h.drawTimes().registerGame(ResultGame::Ruror12, [] { return QStringList{"", "09:58"}; });
    printTicket(h, screen.get(), reply, "DADERI DOVUDI VIZ");
    QVERIFY(h.usb.printed.last().second.contains(": 09:58\n"));
  }

  // ---- reports ----

  void reportGoesToTheSpoolerFirst() {
    PrintingHarness h;
    h.usb.printers = {usbPrinter("POS-58")};
    h.spooler.installed = {{"Office", true}, {"POS-80", false}};
    Screen screen;
    // total_bet is the only field given: it prints with two decimals, the absent win as 0. POS-80
    // is taken although Office is the default.
    printReport(h, screen.get(), SaleReportRecord::fromJson(json(R"({"total_bet":1250})")),
                "Deduvi Zuzizo Deviv");
    QCOMPARE(h.usb.scans, 0);
    QCOMPARE(h.spooler.jobs.size(), 1);
    QCOMPARE(h.spooler.jobs[0].printer, QString("POS-80"));
    QCOMPARE(h.toaster.shown, QStringList{"Printing Report on POS-80..."});
    QVERIFY(h.log.lines().contains("Sending Report to Windows Spooler Printer: POS-80"));
    const QStringList lines = PdfOnDisk(h.spooler.jobs[0].pdf).lines();
    QVERIFY2(lines.contains("DEDUVI ZUZIZO DEVIV") && lines.contains("Sale Point : 1250.00") &&
                 lines.contains("Win Point : 0"),
             qPrintable(lines.join(" | ")));
  }

  void reportRefusedBySpoolerGoesToUsb_data() {
    QTest::addColumn<bool>("spoolerThrows");
    QTest::newRow("spooler refuses") << false;
    QTest::newRow("spooler fails") << true;
  }

  void reportRefusedBySpoolerGoesToUsb() {
    QFETCH(bool, spoolerThrows);
    PrintingHarness h;
    h.usb.printers = {usbPrinter("POS-58")};
    h.spooler.installed = {{"Office", true}};
    // Refusing and failing both lead to USB; only a failure has a text to log.
    if (spoolerThrows)
      h.spooler.printError = "job rejected";
    else
      h.spooler.accept = false;
    Screen screen;
    // One bad value discards all totals: total_bet is a string here, so even the valid ntp of 3
    // prints as 0. This game's heading is QUORLO JOKER, and the unset user name gives N/A.
    printReport(h, screen.get(),
                SaleReportRecord::fromJson(json(R"({"total_bet":"1250","ntp":3})")),
                "Zodir Idiz 12");
    QCOMPARE(h.usb.printed.size(), 1);
    const QByteArray sent = h.usb.printed[0].second;
    QVERIFY(sent.contains("QUORLO JOKER\n") && sent.contains("Retailer Name : N/A\n"));
    QVERIFY(sent.contains("Sale Point : 0\n") && sent.contains("NTP Point : 0\n"));
    QVERIFY(
        h.log.lines().contains("Error parsing report data: totalBet is not a number: \"1250\""));
    QCOMPARE(h.toaster.shown.last(), QString("USB Thermal Printer Connected! Printing Report..."));
    if (spoolerThrows) {
      QVERIFY(h.log.lines().contains("Windows Spooler Report Printing error: job rejected"));
    }
  }

  void reportWithNoPrinterIsDownloaded() {
    PrintingHarness h;
    h.userName = "ret01";
    Screen screen;
    printReport(h, screen.get(), std::nullopt, "Zodir Idiz");
    // runUntil stops right at 1500 ms, a multiple of its 100 ms step, so the clock still shows the
    // time used in the file name.
    const QString name = QString("Report_%1.pdf").arg(h.clock.now().toMSecsSinceEpoch());
    QCOMPARE(filesIn(h.downloads.path), QStringList{name});
    QCOMPARE(h.toaster.shown,
             (QStringList{"Downloading Report PDF...", "Report PDF Downloaded: " + name}));
    QVERIFY(h.log.lines().contains("Report PDF Saved at: " + h.downloads.path + "/" + name));
    const QStringList lines = PdfOnDisk(h.downloads.path + "/" + name).lines();
    QVERIFY2(lines.contains("ZODIR IDIZ") && lines.contains("Retailer Name : ret01") &&
                 lines.contains("NTP Point : 0"),
             qPrintable(lines.join(" | ")));

    // A second report in the same millisecond keeps the first.
    h.toaster.shown.clear();
    h.clock.setWallClock(h.clock.now().addMSecs(-1500));  // the scan takes 1.5 s again
    printReport(h, screen.get(), std::nullopt, "Zodir Idiz");
    const QString second = QString(name).replace(".pdf", "_2.pdf");
    QCOMPARE(filesIn(h.downloads.path), (QStringList{name, second}));
    QCOMPARE(h.toaster.shown.last(), "Report PDF Downloaded: " + second);
  }

  void reportWithoutPlatformDownloadsShowsThePrintingError() {
    PrintingHarness h;
    // Unlike tickets, reports have no fallback to the user folder: an empty platform path ends in
    // the error.
    h.downloads.path.clear();
    Screen screen;
    printReport(h, screen.get(), std::nullopt, "Zodir Idiz");
    QCOMPARE(h.toaster.shown,
             (QStringList{"Downloading Report PDF...",
                          "Printing error: the system reports no Downloads folder"}));
    QVERIFY(!h.printer().state().isDownloading);
    QVERIFY(!h.printer().state().errorMessage);
  }

  void reportEndsWhenTheScreenClosesAtTheSpooler() {
    PrintingHarness h;
    h.usb.printers = {usbPrinter("POS-58")};
    h.spooler.installed = {{"Office", true}};
    Screen screen;
    // The screen closes inside the printer list call, with a printer present on both routes, so
    // neither may be used afterwards.
    h.spooler.onList = [&] { screen.close(); };
    bool done = false;
    // No clock step follows, so the callback must have run before this call returns.
    h.printer().handleReportPrinting(std::nullopt, screen.get(), "2026-01-01", "Zodir Idiz",
                                     "2026-01-01", [&] { done = true; });
    QVERIFY(done);  // ends at once: no USB scan
    QVERIFY(h.spooler.jobs.isEmpty());
    QCOMPARE(h.usb.scans, 0);
    QVERIFY(!QDir(h.downloads.path).exists());
    QVERIFY(h.toaster.shown.isEmpty());
  }

  void disposingTheHolderDropsAJobInFlight() {
    auto h = std::make_unique<PrintingHarness>();
    h->usb.printers = {usbPrinter("POS-58")};
    Screen screen;
    bool done = false;
    h->printer().handleReceiptPrinting(kReply, kBets, screen.get(), "QUORLO JOKER",
                                       [&] { done = true; });
    // The holder goes while the clock and the USB recorder stay alive, so time can still run past
    // the end of the scan. done stays false: disposal drops the callback too, whereas a job whose
    // screen closed still calls it.
    h->container.disposeAll();
    h->clock.advance(3000);  // the scan's report and answer find no holder
    QVERIFY(!done);
    QVERIFY(h->usb.connects.isEmpty());
  }
};

QTEST_MAIN(PrintingNotifierTest)
#include "tst_printing_notifier.moc"
