#include "support/dev_server_process.h"
#include "support/downloads_folder.h"
#include "support/recording_spooler.h"
#include "support/recording_thermal_printer.h"
#include "support/rerura_zodaru_harness.h"

#include "core/routing/navigator.h"
#include "core/services/printing/printer_backends.h"
#include "features/rerura_zodaru/presentation/widgets/game_id_display.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;
using tamvi::test::DevServerProcess;
using tamvi::test::DownloadsFolder;
using tamvi::test::pdfText;
using tamvi::test::RecordingSpooler;
using tamvi::test::RecordingThermalPrinter;
using tamvi::test::ReruraHarness;

namespace {

// The engine against the stand-in server over the real socket and real HTTP. The round clock is
// driven by hand through the server's control endpoint; the engine's own timers run on the
// manual clock, so the 10-second crediting takes no real time.
struct Terminal {
  DevServerProcess server;
  std::unique_ptr<ReruraHarness> h;
  QNetworkAccessManager network;

  bool start() {
    if (!server.start({"--paused", "--bet-seconds", "100", "--draw-seconds", "25",
                       "--start-balance", "5000", "--quiet"})) {
      return false;
    }
    h = std::make_unique<ReruraHarness>(
        ReruraHarness::Options{true, "101", server.restBase(), server.gameSocketUrl()});
    // The terminal's clock shows the day the server books its tickets on.
    h->clock().setWallClock(QDateTime::currentDateTime());
    // The profile refresh reads the wallet the server holds.
    h->recorder.refresh = [this](std::function<void()> done) {
      QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server.controlUrl("wallets/101"))));
      QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, done] {
        h->recorder.balance = QJsonDocument::fromJson(reply->readAll())["wallet"].toDouble();
        reply->deleteLater();
        if (done) done();
      });
    };
    return true;
  }
  ReruraZodaruNotifier& engine() { return h->engine(); }
  const ReruraZodaruState& state() { return h->state(); }
  // Lets the network run and the engine's zero-delay steps follow.
  bool until(const std::function<bool()>& condition, int ms = 5000) {
    return QTest::qWaitFor(
        [&] {
          h->clock().advance(0);
          return condition();
        },
        ms);
  }
  // One tick of the round clock at (t, s), handled by the engine.
  bool tick(int t, int s) {
    server.post("round", {{"timerStatus", s}, {"timerBetTime", t}});
    server.post("round/tick");
    return until([&] { return state().timerBetTime == t && state().timerStatus == s; });
  }
  void advance(int ms) {
    for (int step = 0; step < ms; step += 100) {
      h->clock().advance(100);
      QTest::qWait(5);
    }
  }
  int wallet() { return server.get("wallets/101").toObject().value("wallet").toInt(-1); }
  QJsonArray tickets() {
    return server.get("rerura_zodaru/ledger").toObject()["tickets"].toArray();
  }
  // Lets the engine's clock run a second per step until `done`.
  bool settle(const bool& done) {
    return until(
        [&] {
          h->clock().advance(1000);
          return done;
        },
        15000);
  }
  int held() { return server.get("rerura_zodaru/held").toObject()["held"].toInt(-1); }
  // Connects the engine and opens round games_no + 1 with its wallet read.
  bool open(int gamesNo) {
    setCurrentRouteName(QStringLiteral("/reruraZodaru"));
    engine().connectToServer();
    if (!until([&] { return server.clients("game").size() == 1; })) return false;
    server.post("round", {{"games_no", gamesNo}});
    if (!tick(100, 1)) return false;
    advance(2000);
    return until([&] { return h->recorder.balance == 5000; });
  }
};

QJsonArray linesOf(const QList<TcBetModel>& lines) { return toJsonList(lines); }

// Printing mode without a printer: no USB printer and an empty spooler, so each ticket is saved
// as "Ticket_<id>.pdf" in a Downloads folder of the test's own.
struct TicketsToFolder {
  explicit TicketsToFolder(Terminal& term) : usb(term.h->clock()) {
    usb.reportAfterMs = 0;
    downloads.path = folder.path();
    ProviderContainer& c = term.h->rest.container;
    c.overrideWithValue(thermalPrinterServiceProvider, static_cast<ThermalPrinterService&>(usb));
    c.overrideWithValue(spoolerServiceProvider, static_cast<SpoolerService&>(spooler));
    c.overrideWithValue(downloadsLocationProvider, static_cast<DownloadsLocation&>(downloads));
  }
  QStringList saved() const {
    return QDir(folder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  }

  RecordingThermalPrinter usb;
  RecordingSpooler spooler;
  DownloadsFolder downloads;
  QTemporaryDir folder;
  Navigator navigator{[](const std::optional<QString>&) { return std::optional<RouteBuilder>(); }};
};

}  // namespace

class TwoRoundsEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void twoRoundsLoseNoBetAndCreditEachWinOnce() {
    Terminal term;
    QVERIFY2(term.start(), qPrintable(term.server.error()));
    setCurrentRouteName(QStringLiteral("/reruraZodaru"));
    term.engine().connectToServer();
    QVERIFY(term.until([&] { return term.server.clients("game").size() == 1; }));
    term.server.post("round", {{"games_no", 1000}});

    // Round 1001, printing mode: BET sends the staged lines; a line staged later is dropped at
    // the lock.
    QVERIFY(term.tick(100, 1));
    QVERIFY(term.until([&] { return term.h->recorder.balance == 5000; }));
    term.advance(2000);
    term.engine().singleAddBet(3, 10, 1);
    term.engine().singleAddBet("37", 5, 2);
    term.engine().singleAddBet("371", 2, 3);
    const QList<TcBetModel> round1 = term.state().addReruraZodaruBets;
    term.engine().saveLastBetsForRepeat();
    term.h->bets().reruraZodaruBetApi(round1, true);
    QVERIFY(term.until([&] { return term.state().showMessage == "BET SUCCESSFULLY DONE"; }));
    QVERIFY(term.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(term.wallet(), 4983);
    term.engine().singleAddBet(9, 50, 1);
    QVERIFY(term.tick(10, 1));
    term.advance(600);
    QVERIFY(term.state().isBetSent);
    QVERIFY(term.state().addReruraZodaruBets.isEmpty());

    term.server.post("rerura_zodaru/next-draw", {{"d1", 3}, {"d2", 7}, {"d3", 1}, {"jackpot", 1}});
    QVERIFY(term.tick(20, 2));
    QVERIFY(term.until([&] { return term.h->results().state().lastProcessedId == 1; }));
    for (int t : {16, 15, 14}) QVERIFY(term.tick(t, 2));
    QVERIFY(term.state().w3Stopped);
    QCOMPARE(term.state().gridWinTriple, QString("371"));
    term.advance(4100);
    QVERIFY(term.state().resultShowTime);
    term.advance(10000);
    QCOMPARE(term.h->recorder.filtered("add:"), QStringList{});  // a printed ticket is claimed

    const QString ticket = term.tickets().at(0).toObject()["ticket_id"].toString();
    std::optional<QJsonObject> claim;
    term.h->bets().checkTicketApi(ticket, [&](const QJsonObject& a) { claim = a; });
    QVERIFY(term.until([&] { return claim.has_value(); }));
    QCOMPARE(claim->value("success").toBool(), true);
    QVERIFY(term.until([&] { return term.h->recorder.balance == 4983 + 2340; }));

    // Round 1002, non-printing mode: the lock submits the staged lines by itself.
    term.h->settings().setAutoClaim(false);
    term.server.post("round", {{"games_no", 1001}});
    QVERIFY(term.tick(100, 1));
    QVERIFY(!term.state().isBetSent);
    QVERIFY(term.tick(99, 1));  // the round start's own tick still saw last round's lock
    QVERIFY(!term.state().noMoreBet);
    term.advance(2000);
    term.engine().singleAddBet(3, 10, 1);
    term.engine().singleAddBet("37", 5, 2);
    const QList<TcBetModel> round2 = term.state().addReruraZodaruBets;
    QVERIFY(term.tick(10, 1));
    term.advance(700);
    QVERIFY(term.until([&] { return term.state().totalSentAmount == 15; }));
    term.server.post("rerura_zodaru/next-draw", {{"d1", 3}, {"d2", 7}, {"d3", 0}, {"jackpot", 1}});
    QVERIFY(term.tick(20, 2));
    QVERIFY(term.until([&] { return term.h->results().state().lastProcessedId == 2; }));
    QCOMPARE(term.h->results().state().nextWinAmount, 540);
    for (int t : {16, 15, 14}) QVERIFY(term.tick(t, 2));
    term.advance(10000);
    QVERIFY(term.until([&] { return term.h->results().state().winAmount == 540; }));
    QCOMPARE(term.h->recorder.filtered("add:"), QStringList{"540"});

    // Round 1003: BET in printing mode while the server holds its answer, AC switched off
    // meanwhile. The answer settles it as the printed ticket it was sent as; the non-printing
    // lock that follows has nothing left to send.
    term.h->settings().setAutoClaim(true);
    term.server.post("round", {{"games_no", 1002}});
    QVERIFY(term.tick(100, 1));
    term.advance(2000);
    term.engine().singleAddBet(4, 20, 1);
    const QList<TcBetModel> round3 = term.state().addReruraZodaruBets;
    term.server.post("rerura_zodaru/stall", {{"take", true}});
    bool sent3 = false;
    term.h->bets().reruraZodaruBetApi(round3, true, [&] { sent3 = true; });
    QVERIFY(term.until([&] { return term.held() == 1; }));
    term.h->settings().setAutoClaim(false);
    term.server.post("rerura_zodaru/release");
    QVERIFY(term.until([&] { return sent3; }));
    QVERIFY(term.state().addReruraZodaruBets.isEmpty());
    QVERIFY(term.tick(10, 1));
    term.advance(700);
    QTest::qWait(300);

    // The server's ledger holds exactly what the engine sent, once each.
    const QJsonArray tickets = term.tickets();
    QCOMPARE(tickets.size(), 3);
    QCOMPARE(tickets.at(0).toObject()["bets"].toArray(), linesOf(round1));
    QCOMPARE(tickets.at(0).toObject()["isprinter"].toBool(), true);
    QCOMPARE(tickets.at(0).toObject()["games_no"].toInt(), 1001);
    QCOMPARE(tickets.at(1).toObject()["bets"].toArray(), linesOf(round2));
    QCOMPARE(tickets.at(1).toObject()["isprinter"].toBool(), false);
    QCOMPARE(tickets.at(1).toObject()["games_no"].toInt(), 1002);
    QCOMPARE(tickets.at(1).toObject()["client_games_no"].toInt(), 1002);
    QCOMPARE(tickets.at(2).toObject()["bets"].toArray(), linesOf(round3));
    QCOMPARE(tickets.at(2).toObject()["isprinter"].toBool(), true);
    QCOMPARE(tickets.at(2).toObject()["games_no"].toInt(), 1003);
    const int expected = 5000 - 17 + 2340 - 15 + 540 - 20;
    QCOMPARE(term.wallet(), expected);
    QCOMPARE(term.h->recorder.balance, double(expected));
    QCOMPARE(term.h->recorder.filtered("deduct:"), (QStringList{"17", "15", "20"}));
  }

  // A bet whose answer never comes: the server's bet history of the round decides. Taken, it is
  // not sent again; not taken, the same lines may go once more.
  void aBetWithoutAnswerIsSettledByTheServersHistory() {
    Terminal term;
    QVERIFY2(term.start(), qPrintable(term.server.error()));
    QVERIFY(term.open(1000));
    // No latest result yet: the round is the one the server runs.
    term.engine().singleAddBet(3, 10, 1);
    const QList<TcBetModel> first = term.state().addReruraZodaruBets;
    term.server.post("rerura_zodaru/stall", {{"take", true}});
    bool done = false;
    term.h->bets().reruraZodaruBetApi(first, true, [&] { done = true; });
    QVERIFY(term.until([&] { return term.held() == 1; }));
    QVERIFY(term.settle(done));  // the client gives up waiting, then asks the history
    QCOMPARE(term.h->recorder.spoken().last(), QString("Bet confirmed"));
    QVERIFY(term.state().addReruraZodaruBets.isEmpty());
    QCOMPARE(term.h->recorder.balance, 4990.0);
    term.server.post("rerura_zodaru/release");  // the late answer finds no one

    // The server falls over before booking the next one.
    term.advance(2000);
    term.engine().singleAddBet(3, 10, 1);
    term.server.post("rerura_zodaru/stall", {{"take", false}});
    done = false;
    term.h->bets().reruraZodaruBetApi(term.state().addReruraZodaruBets, true, [&] { done = true; });
    QVERIFY(term.until([&] { return term.held() == 1; }));
    QVERIFY(term.until([&] {
      term.h->clock().advance(1000);
      return term.h->bets().state().confirming;
    }));
    term.server.post("rerura_zodaru/release");
    QVERIFY(term.settle(done));  // asked twice, 3 s apart, before the lines are let go
    QCOMPARE(term.h->recorder.spoken().last(), QString("Bet not placed"));
    done = false;
    term.h->bets().reruraZodaruBetApi(first, true, [&] { done = true; });
    QVERIFY(term.until([&] { return done; }));
    QCOMPARE(term.state().showMessage, QString("BET SUCCESSFULLY DONE"));

    QCOMPARE(term.tickets().size(), 2);
    QCOMPARE(term.wallet(), 4980);
    QVERIFY(term.until([&] { return term.h->recorder.balance == 4980; }));
  }
  // Printing mode without a printer: tickets go to the Downloads folder. A booked bet answered
  // with its values as text ("status":"200") used to be refused, its lines free to book again
  // and its ticket never printed; one answered with a ticket id past 2^63 as a bare number
  // printed the id rounded. Each is booked once and printed once, with every digit.
  void printingModeTakesRepliesOfTextAndOfBigIds() {
    Terminal term;
    QVERIFY2(term.start(), qPrintable(term.server.error()));
    TicketsToFolder printer(term);
    QTemporaryDir& folder = printer.folder;
    QVERIFY(term.open(1000));
    int wallet = 5000;
    int printed = 0;
    for (const char* fault : {"strings", "bigid"}) {
      QVERIFY(term.server.post("faults", {{"game", "rerura_zodaru"}, {"fault", fault}}).isObject());
      term.engine().singleAddBet(4, 10, 1);
      bool done = false;
      term.h->bets().reruraZodaruBetApi(term.state().addReruraZodaruBets, true,
                                        [&] { done = true; });
      QVERIFY2(term.settle(done), fault);
      ++printed;
      QVERIFY2(term.until(
                   [&] {
                     term.h->clock().advance(100);
                     return QDir(folder.path()).entryList({"*.pdf"}).size() == printed;
                   },
                   10000),
               fault);
      QVERIFY2(term.state().addReruraZodaruBets.isEmpty(), fault);
      wallet -= 10;
      QCOMPARE(term.wallet(), wallet);
    }
    const QJsonArray tickets = term.tickets();
    QCOMPARE(tickets.size(), 2);
    QStringList expected;
    for (const QJsonValue& ticket : tickets) {
      const QString id = ticket.toObject().value("ticket_id").toString();
      expected << "Ticket_" + id + ".pdf";
      QVERIFY2(pdfText(QDir(folder.path()).filePath("Ticket_" + id + ".pdf")).contains(id),
               qPrintable(id));
    }
    QCOMPARE(tickets.at(1).toObject().value("ticket_id").toString(),
             QString("9223372036854775809"));
    expected.sort();
    QCOMPARE(QDir(folder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name), expected);
    QTRY_COMPARE(term.h->recorder.balance, double(wallet));
  }

  // Ten equal tickets in one round, then an eleventh equal bet answered with its values as text.
  // The server's history comes ten to a page, so the eleventh ticket is settled only once the
  // second page is read; it used to take the oldest, printed ticket there and print nothing.
  void elevenEqualBetsTheLastAnsweredWithTextPrintElevenTickets() {
    Terminal term;
    QVERIFY2(term.start(), qPrintable(term.server.error()));
    TicketsToFolder printer(term);
    QVERIFY(term.open(1000));
    for (int bet = 1; bet <= 11; ++bet) {
      if (bet == 11) {
        QVERIFY(term.server.post("faults", {{"game", "rerura_zodaru"}, {"fault", "strings"}})
                    .isObject());
      }
      term.engine().singleAddBet(3, 10, 1);
      bool done = false;
      term.h->bets().reruraZodaruBetApi(term.state().addReruraZodaruBets, true,
                                        [&] { done = true; });
      QVERIFY2(term.settle(done), qPrintable(QString::number(bet)));
      QVERIFY2(term.until(
                   [&] {
                     term.h->clock().advance(100);
                     return printer.saved().size() == bet;
                   },
                   10000),
               qPrintable(QString::number(bet)));
    }
    QCOMPARE(term.h->recorder.spoken().last(), QString("Bet confirmed"));
    const QJsonArray tickets = term.tickets();
    QCOMPARE(tickets.size(), 11);
    QStringList expected;
    for (const QJsonValue& ticket : tickets)
      expected << "Ticket_" + ticket.toObject().value("ticket_id").toString() + ".pdf";
    expected.sort();
    QCOMPARE(printer.saved(), expected);
    QCOMPARE(term.wallet(), 5000 - 110);
  }

  // The screen follows the server's round. A draw whose wheel start no tick opened (a draw phase
  // of under 17 s), or whose result did not load there, is caught up on the next round's first
  // tick, round after round, and not kept until the game is opened again.
  void theGameIdFollowsTheServersRound_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("count");
    QTest::newRow("a draw phase too short to start the wheels") << "" << 0;
    QTest::newRow("the result answered 500") << "500" << 1;
    QTest::newRow("the result answered 408 on the resend too") << "408" << 2;
    QTest::newRow("the result's connection dropped") << "drop" << 2;
    QTest::newRow("the result not JSON") << "malformed" << 1;
  }
  void theGameIdFollowsTheServersRound() {
    QFETCH(QString, fault);
    QFETCH(int, count);
    Terminal term;
    QVERIFY2(term.start(), qPrintable(term.server.error()));
    QVERIFY(term.open(1000));
    auto gameId = [&] { return gameIdTextOf(term.h->results().state()); };
    QVERIFY(term.tick(20, 2));  // round 1001 is drawn and its wheels start
    QVERIFY(term.until([&] { return gameId() == "Game ID: 1002"; }));
    for (int round = 1001; round <= 1006; ++round) {
      term.server.post("round", {{"games_no", round}});
      QVERIFY(term.tick(100, 1));
      QVERIFY2(term.until([&] { return gameId() == QString("Game ID: %1").arg(round + 1); }),
               qPrintable(QString("round %1 shows \"%2\"").arg(round + 1).arg(gameId())));
      term.advance(1000);
      if (fault.isEmpty()) {
        QVERIFY(term.tick(10, 2));  // the server draws; no tick of the wheels' window comes
      } else {
        term.server.post("faults",
                         {{"game", "rerura_zodaru_result"}, {"fault", fault}, {"count", count}});
        QVERIFY(term.tick(20, 2));
        QVERIFY(term.until([&] { return !term.h->results().isFetchingLatest(); }));
        // Qt Network sends a GET once more itself when a kept connection closes under it.
        term.server.post("faults/clear");
      }
      QVERIFY(term.tick(2, 2));
      term.advance(1000);
    }
  }
};

QTEST_MAIN(TwoRoundsEndToEndTest)
#include "tst_two_rounds_end_to_end.moc"
