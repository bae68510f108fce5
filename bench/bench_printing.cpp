// What a ticket costs to print: its 58 mm PDF (budget 10 ms) and its ESC/POS bytes
// (budget 0.1 ms), for a Rerura Zodaru ticket of twelve bets.

#include "core/assets/fonts.h"
#include "core/build_config.h"
#include "core/services/printing/pdf_layout.h"
#include "core/services/printing/receipt_layout.h"
#include "core/utils/module_loader.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace tamvi;

namespace {

// Gives both benchmarks the same fixed ticket, so their figures describe the same content. Bet i
// is on number 100 + 37 * i for 10 * (i + 1) points: the first is 100 for 10, the last 507 for
// 120, and the total adds up to 780.
TicketContent ticket() {
  TicketContent t;
  t.game = {TicketGame::ReruraZodaru, "RERURA ZODARU"};
  t.terminal = "ret01";
  t.gameId = "5021";
  t.ticketId = "TK-000123456";
  t.drawTime = "2026-01-01 10:02:20";
  t.ticketTime = "2026-01-01 10:00:00";
  for (int i = 0; i < 12; ++i) {
    t.bets << BetCell{QString::number(100 + i * 37), QString::number(10 * (i + 1))};
    t.totalPoint += 10 * (i + 1);
  }
  return t;
}

void ticketPdf(benchmark::State& state) {
  // Built once outside the loop, so only the layout and the PDF writing are timed.
  const TicketContent t = ticket();
  for (auto _ : state) {
    QByteArray pdf = PdfLayout::buildPdfDocument(t).toPdf();
    benchmark::DoNotOptimize(pdf);
  }
}
BENCHMARK(ticketPdf)->Unit(benchmark::kMillisecond);

void ticketEscPos(benchmark::State& state) {
  const TicketContent t = ticket();
  for (auto _ : state) {
    QByteArray bytes = ReceiptLayout::generateReceiptBytes(t);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(ticketEscPos)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before the application object, which picks its platform as it is constructed; a platform
  // already chosen in the environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  loadFonts();
  setModuleFolder(QStringLiteral(TAMVI_MODULE_DIR));  // the barcode encoder's
  // Follows Qt, which has by then taken its own options out of argv.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
