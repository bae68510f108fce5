/*
 * Builds ticket and report pages with PdfLayout and reads the finished PDF back through PdfOnDisk,
 * as text lines, font and page data, decoded barcodes or a rendered image. cardTicket supplies a
 * complete ticket that the tests alter where they need to, and inOrder compares the lines read
 * back with the ones that must appear. Text checks say nothing about position, so ink is checked
 * on pages rendered at 72 dpi, where one pixel is one point.
 */
#include "core/services/printing/pdf_layout.h"
#include "core/services/printing/print_error.h"
#include "pdf_tools.h"

#include <QImage>
#include <QtTest>

using namespace tamvi;
using tamvi::test::PdfOnDisk;

namespace {

// Three bets leave the second row of a two-bet table half filled, and totalPoint is their sum, 10
// + 20 + 5 = 35.
TicketContent cardTicket(const QString& ticketId) {
  TicketContent t;
  t.game = {TicketGame::QuorloJoker, "ZODIR IDIZ"};
  t.terminal = "ret01";
  t.gameId = "5021";
  t.ticketId = ticketId;
  t.drawTime = "2026-01-01 10:02:20";
  t.ticketTime = "2026-01-01 10:00:00";
  t.totalPoint = 35;
  t.bets = {{"J-H", "10"}, {"K-C", "20"}, {"ROW_K", "5"}};
  return t;
}

// Asserts that `expected` occur in this order among `lines` (other lines may come between).
bool inOrder(const QStringList& lines, const QStringList& expected, QString* missing) {
  qsizetype at = 0;
  for (const QString& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    if (at == lines.size()) {
      *missing = want;
      return false;
    }
    // Steps past the line just matched, so a text expected twice has to be there twice.
    ++at;
  }
  return true;
}

}  // namespace

class PdfLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void ticketPageReadsInOrderWithRobotoEmbedded() {
    const PrintDocument document = PdfLayout::buildPdfDocument(cardTicket("TK-0042"));
    PdfOnDisk pdf(document.toPdf());
    const QStringList lines = pdf.lines();
    QString missing;
    QVERIFY2(
        inOrder(lines,
                {"For Amusement Only", "TAMVI QUORLO", "GAME NAME : ZODIR IDIZ", "Terminal : ret01",
                 "Game ID : 5021", "Ticket ID : TK-0042", "Draw Time : 2026-01-01 10:02:20",
                 "Ticket Time : 2026-01-01 10:00:00", "Total Point : 35", "Item point Item point",
                 "J-H 10 K-C 20", "ROW_K 5", "*TK-0042*", "**Ticket not for sale**"},
                &missing),
        qPrintable("missing " + missing + " in " + lines.join(" | ")));

    const QString fonts = pdf.fonts();
    // The font name must be followed by a TrueType type, one more word and then yes, so a font
    // that is listed but not embedded fails.
    QVERIFY2(fonts.contains(QRegularExpression("Roboto-Regular\\s+(CID )?TrueType\\s+\\S+\\s+yes")),
             qPrintable(fonts));
    QVERIFY2(fonts.contains(QRegularExpression("Roboto-Bold\\s+(CID )?TrueType\\s+\\S+\\s+yes")),
             qPrintable(fonts));

    // 58 mm wide, as tall as its content.
    const QString info = pdf.info();
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QCOMPARE(size.captured(1).toDouble(), PdfLayout::kPageWidth);
    QCOMPARE(size.captured(2).toDouble(), document.pageSizePoints().height());
    QVERIFY(document.pageSizePoints().height() > 200 && document.pageSizePoints().height() < 400);
  }

  // The ids differ in what the barcode has to hold: a hyphen, 18 digits on paper 58 mm wide, and a
  // slash.
  void barcodeDecodesBackToTheTicketId_data() {
    QTest::addColumn<QString>("ticketId");
    QTest::newRow("server id") << "TK-0042";
    QTest::newRow("long numeric id") << "202601011000005021";
    QTest::newRow("reply without one") << "N/A";
  }

  void barcodeDecodesBackToTheTicketId() {
    QFETCH(QString, ticketId);
    QTemporaryDir dir;
    PdfOnDisk pdf(PdfLayout::buildPdfDocument(cardTicket(ticketId)).toPdf());
    QCOMPARE(pdf.barcodes(dir.path()), QStringList{ticketId});
  }

  void pageIsBlackOnWhiteWithinTheMargins() {
    QTemporaryDir dir;
    PdfOnDisk pdf(PdfLayout::buildPdfDocument(cardTicket("TK-0042")).toPdf());
    // At 72 dpi a pixel is a point: 58 mm / 25.4 x 72 = 164.4, hence 164 columns.
    const QImage page(pdf.renderPng(72, dir.path()));
    QVERIFY(!page.isNull());
    QCOMPARE(page.width(), 164);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, y)) > 128) continue;
        // On 164 columns ink may lie at x 3 to 160 and from y 5 down, one pixel more than the
        // margins allow, for edges that fall inside a pixel.
        ++dark;
        // Nothing is drawn in the 4-point side margins or the 6-point top margin.
        QVERIFY2(x >= 3 && x <= page.width() - 4 && y >= 5,
                 qPrintable(QString("ink at %1,%2").arg(x).arg(y)));
      }
    }
    // An empty page would pass the margin check, so some ink is required.
    QVERIFY(dark > 500);
  }

  void reruraZodaruTableHasThreeBetsARow() {
    TicketContent t = cardTicket("RZ1");
    t.game = {TicketGame::ReruraZodaru, "Deduvi Zuzizo Deviv"};
    // Seven bets fill rows of 3, 3 and 1. They add up to 76 while totalPoint stays 35; the lines
    // checked here leave the total out.
    t.bets = {{"7", "10"}, {"45", "20"}, {"123", "30"}, {"1", "5"},
              {"2", "5"},  {"3", "5"},   {"999", "1"}};
    PdfOnDisk pdf(PdfLayout::buildPdfDocument(t).toPdf());
    const QStringList lines = pdf.lines();
    QString missing;
    QVERIFY2(inOrder(lines,
                     {"GAME NAME : Deduvi Zuzizo Deviv", "Item point Item point Item point",
                      "7 10 45 20 123 30", "1 5 2 5 3 5", "999 1", "*RZ1*"},
                     &missing),
             qPrintable("missing " + missing + " in " + lines.join(" | ")));
  }

  void reportPageReadsInOrder() {
    SaleReportContent report{"QUORLO JOKER", "N/A", "2026-01-01", "2026-01-31"};
    SaleReportTotals totals;
    totals.sale = "1250.00";
    totals.win = "300.50";
    PdfOnDisk pdf(PdfLayout::buildReportPdfDocument(report, totals).toPdf());
    const QStringList lines = pdf.lines();
    QString missing;
    QVERIFY2(inOrder(lines,
                     {"For Amusement Only", "QUORLO JOKER", "RETAILER SALE REPORT",
                      "Retailer Name : N/A", "From Date : 2026-01-01", "To Date : 2026-01-31",
                      "Sale Point : 1250.00", "Win Point : 300.50", "Claim Point : 0",
                      "Commi Point : 0", "NTP Point : 0"},
                     &missing),
             qPrintable("missing " + missing + " in " + lines.join(" | ")));
    QVERIFY(pdf.fonts().contains("Roboto-Bold"));
  }

  void longValuesWrapInsideThePage() {
    TicketContent t = cardTicket("TK1");
    t.terminal = "a-very-long-terminal-name-that-cannot-stay-on-one-line-of-58mm-paper";
    t.bets = {{"ROW_K_WITH_A_LONG_SPOT_NAME_FROM_THE_SERVER", "100000000000"}};
    QTemporaryDir dir;
    PdfOnDisk pdf(PdfLayout::buildPdfDocument(t).toPdf());
    const QImage page(pdf.renderPng(72, dir.path()));
    for (int y = 0; y < page.height(); ++y) {
      // Text that ran on past the paper would leave ink in the outer two columns on either side.
      for (int x : {0, 1, page.width() - 2, page.width() - 1}) {
        QVERIFY2(qGray(page.pixel(x, y)) > 128, qPrintable(QString("ink at %1,%2").arg(x).arg(y)));
      }
    }
    // Joining the lines without a separator and dropping spaces puts the wrapped name together
    // again; the copy is needed because remove() changes its string.
    const QString text = pdf.lines().join("");
    QVERIFY2(QString(text).remove(' ').contains(t.terminal), qPrintable(text));
  }
};

QTEST_MAIN(PdfLayoutTest)
#include "tst_pdf_layout.moc"
