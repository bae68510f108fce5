#include "support/card_game_harness.h"
#include "support/dev_server_process.h"
#include "support/downloads_folder.h"
#include "support/recording_spooler.h"
#include "support/recording_thermal_printer.h"

#include "core/services/printing/printer_backends.h"

#include <QDir>
#include <QtTest>

#include <iterator>

using namespace tamvi;
using namespace tamvi::test;

namespace {

QJsonArray lines(std::initializer_list<std::pair<int, int>> pairs) {
  QJsonArray out;
  for (const auto& [id, amount] : pairs)
    out.append(QJsonObject{{"game_id", id}, {"amount", amount}});
  return out;
}

}  // namespace

// Two rounds of each game against the stand-in server over the real game-round socket, in
// non-printing mode:
// the lock submits each round's board, the server's ledger holds exactly what the engine sent,
// the wheel turns to the server's draw, and the balance ends at the server's wallet.
class CardTwoRoundsTest final : public QObject {
  Q_OBJECT

 private slots:
  void twoRoundsLedgerEqualsWhatWasSent_data() { bothGames(); }
  void twoRoundsLedgerEqualsWhatWasSent() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) { twoRounds<decltype(g)>(); });
  }

  // Printing mode, with no printer: tickets go to the Downloads folder as PDF files. One bet is
  // booked and its connection dropped, one booked and answered with a body that is not JSON, one
  // answered with its values as text ("success":"true"), one under a ticket id past 2^63 written
  // as a bare number, one goes through: each is booked once and printed once, with every digit
  // of its id, and the balance ends at the wallet.
  void printingModeSettlesLostAndMalformedReplies_data() { bothGames(); }
  void printingModeSettlesLostAndMalformedReplies() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) { printingRound<decltype(g)>(); });
  }

  // Two equal bets, booked and answered with a ticket id that is text but no id: "" and then
  // " 12 ". They used to print "Ticket_.pdf" and "Ticket_ 12 .pdf" and never the server's own
  // tickets; each is settled from the history instead, and the server's two tickets print once
  // each, the second bet taking the ticket the first did not.
  void textThatIsNoIdPrintsTheServersTickets_data() { bothGames(); }
  void textThatIsNoIdPrintsTheServersTickets() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) { textThatIsNoId<decltype(g)>(); });
  }

  // A tick frame past the socket's limit (a lock tick padded to 1 MB) is dropped unread: the
  // connection it came on ends and opens again, and the round goes on from the next tick.
  void anOverSizeTickIsDroppedAndTheNextMovesTheRound_data() { bothGames(); }
  void anOverSizeTickIsDroppedAndTheNextMovesTheRound() {
    QFETCH(CardGame, game);
    onGame(game, [&](auto g) { overSizeTick<decltype(g)>(); });
  }

 private:
  template <typename Game>
  void overSizeTick() {
    DevServerProcess server;
    QVERIFY2(server.start({"--quiet", "--paused", "--bet-seconds", "90"}),
             qPrintable(server.error()));
    CardGameHarness<Game> h({.printing = true, .scriptedSocket = false});
    QVERIFY(logIn(server, h));
    h.connect();
    QVERIFY(QTest::qWaitFor([&] { return server.clients("game").size() == 1; }, 10000));
    const QStringList first = server.clients("game");
    server.post("round/tick");
    QVERIFY(QTest::qWaitFor([&] { return h.state().timerBetTime == 90; }, 5000));
    h.engine().addBet("JH");

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^dropped a frame over 65536 bytes"));
    const QString lockTick = R"({"timerBetTime":8,"timerStatus":1,"games_no":1000})";
    server.post("game/emit",
                {{"event", "broviktc"}, {"args", QJsonArray{lockTick}}, {"pad", 1 << 20}});
    // The reconnection waits for its delay on the harness's clock.
    QVERIFY(QTest::qWaitFor(
        [&] {
          h.clock.advance(100);
          const QStringList now = server.clients("game");
          return now.size() == 1 && now != first;
        },
        15000));
    QCOMPARE(h.state().timerBetTime, 90);
    QVERIFY(!h.state().isBetLocked);
    QCOMPARE(h.state().activeBets.value("JH"), 5);
    server.post("round/tick");
    QVERIFY(QTest::qWaitFor([&] { return h.state().timerBetTime == 89; }, 5000));
    QCOMPARE(h.state().activeBets.value("JH"), 5);
  }

  // Points the harness at the stand-in server, logs the demo account in and loads its profile.
  template <typename Harness>
  static bool logIn(DevServerProcess& server, Harness& h) {
    h.config.apiBase = server.restBase();
    h.config.gameSocketUrl = server.gameSocketUrl();
    h.clock.setWallClock(QDateTime::currentDateTime());
    const auto login =
        h.post(server.restBase() + "/api/login",
               {{"username", "DEMO"}, {"password", "demo1234"}, {"device_id", h.deviceId()}});
    return login && login->ok() && h.loadProfile();
  }

  // The stand-in server with long rounds and a printing harness logged in to it, whose tickets go
  // to the Downloads folder as PDF files (no printer answers), once a round is open for bets.
  template <typename Game>
  struct PrintingRound {
    DevServerProcess server;
    CardGameHarness<Game> h{{.printing = true, .scriptedSocket = false}};
    DownloadsFolder downloads;
    double start = 0;
    QString name;

    void open() {
      QVERIFY2(server.start(
                   {"--quiet", "--bet-seconds", "90", "--draw-seconds", "22", "--tick-ms", "100"}),
               qPrintable(server.error()));
      usb_.reportAfterMs = 0;
      downloads.path = h.dataDir.filePath("Downloads");
      h.container.overrideWithValue(thermalPrinterServiceProvider,
                                    static_cast<ThermalPrinterService&>(usb_));
      h.container.overrideWithValue(spoolerServiceProvider, static_cast<SpoolerService&>(spooler_));
      h.container.overrideWithValue(downloadsLocationProvider,
                                    static_cast<DownloadsLocation&>(downloads));
      h.makeNavigator();
      QVERIFY(logIn(server, h));
      start = h.profile().state().balance;
      name = h.isRuror12() ? "ruror12" : "quorloJoker";
      h.connect();
      QVERIFY2(QTest::qWaitFor(
                   [this] {
                     return h.state().isRoundReset && h.state().timerStatus == 1 &&
                            h.state().timerBetTime > 60;
                   },
                   20000),
               "no round start");
      QVERIFY(h.settle([&] { return !h.profile().state().isProfileLoading; }));
    }

   private:
    RecordingThermalPrinter usb_{h.clock};
    RecordingSpooler spooler_;
  };

  template <typename Game>
  void printingRound() {
    PrintingRound<Game> round;
    round.open();
    if (QTest::currentTestFailed()) return;
    auto& server = round.server;
    auto& h = round.h;
    const auto& downloads = round.downloads;
    const double start = round.start;
    const QString& name = round.name;
    // Lets a bet end: its reply, its settlement from the history, its profile refresh and its
    // PDF (the printer scan runs on the test's clock).
    auto betEnds = [&h](int pdfs) {
      return QTest::qWaitFor(
          [&] {
            h.clock.advance(50);
            return !h.bets().state().loading && !h.profile().state().isProfileLoading &&
                   QDir(h.dataDir.filePath("Downloads")).entryList({"*.pdf"}).size() >= pdfs;
          },
          15000);
    };
    struct Bet {
      const char* fault;
      QString spot;
      int gameId;
      int chip;
    };
    const Bet bets[] = {{"drop", "JH", 1, 10},
                        {"malformed", "QS", 6, 20},
                        {"strings", "JD", 3, 10},
                        {"bigid", "KH", 9, 20},
                        {nullptr, "KC", 12, 5}};
    const int count = int(std::size(bets));
    double staked = 0;
    int sent = 0;
    for (const Bet& bet : bets) {
      if (bet.fault) {
        const QJsonValue armed = server.post("faults", {{"game", name}, {"fault", bet.fault}});
        QVERIFY(armed.isObject());
      }
      h.engine().selectChip(0, bet.chip);
      h.engine().addBet(bet.spot);
      h.engine().placeBetsManual();
      QCOMPARE(h.profile().state().balance, start - staked - bet.chip);  // taken off once
      staked += bet.chip;
      QVERIFY2(betEnds(++sent), bet.fault ? bet.fault : "accepted");
      QVERIFY2(h.state().activeBets.isEmpty(), bet.fault ? bet.fault : "accepted");
      // The shown balance is the wallet, the stake counted once.
      QCOMPARE(h.profile().state().balance, start - staked);
    }
    QVERIFY(h.state().timerStatus == 1 && h.state().timerBetTime > 10);
    QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kConfirmedNotice));

    const QJsonObject ledger = server.get(name + "/ledger").toObject();
    const QJsonArray tickets = ledger.value("tickets").toArray();
    QCOMPARE(tickets.size(), count);
    const QJsonArray faulted = server.get("faults").toObject().value("faulted").toArray();
    QCOMPARE(faulted.size(), count - 1);
    QCOMPARE(tickets.at(3).toObject().value("ticket_id"), QJsonValue("9223372036854775809"));
    QStringList pdfs = QDir(downloads.path).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    QStringList expected;
    for (int i = 0; i < count; ++i) {
      const QJsonObject ticket = tickets.at(i).toObject();
      QCOMPARE(ticket.value("isprinter"), QJsonValue(true));
      QCOMPARE(ticket.value("bets").toArray(), lines({{bets[i].gameId, bets[i].chip}}));
      const QString id = ticket.value("ticket_id").toString();
      expected << "Ticket_" + id + ".pdf";
      QVERIFY2(pdfText(QDir(downloads.path).filePath("Ticket_" + id + ".pdf")).contains(id),
               qPrintable(id));
    }
    expected.sort();
    QCOMPARE(pdfs, expected);
    QCOMPARE(h.profile().state().balance, ledger.value("wallet").toDouble());
    QCOMPARE(ledger.value("wallet").toDouble(), start - staked);
  }

  template <typename Game>
  void textThatIsNoId() {
    PrintingRound<Game> round;
    round.open();
    if (QTest::currentTestFailed()) return;
    auto& server = round.server;
    auto& h = round.h;
    const auto& downloads = round.downloads;
    const double start = round.start;
    const QString& name = round.name;
    int sent = 0;
    for (const char* id : {"", " 12 "}) {
      const QJsonValue armed =
          server.post("faults", {{"game", name}, {"fault", "ticketid"}, {"ticket_id", id}});
      QVERIFY(armed.isObject());
      h.engine().selectChip(0, 10);
      h.engine().addBet("JH");
      h.engine().placeBetsManual();
      ++sent;
      QVERIFY2(QTest::qWaitFor(
                   [&] {
                     h.clock.advance(50);
                     return !h.bets().state().loading && !h.profile().state().isProfileLoading &&
                            QDir(downloads.path).entryList({"*.pdf"}).size() >= sent;
                   },
                   15000),
               id);
      QVERIFY2(h.state().activeBets.isEmpty(), id);
    }
    QVERIFY(h.toaster.messages.contains(cards::CardBetNotifier::kConfirmedNotice));
    h.clock.advance(2000);  // a third file, were one owed, has its time to come
    QTest::qWait(100);

    const QJsonObject ledger = server.get(name + "/ledger").toObject();
    const QJsonArray tickets = ledger.value("tickets").toArray();
    QCOMPARE(tickets.size(), 2);
    QStringList expected;
    for (const QJsonValue& ticket : tickets) {
      const QString id = ticket.toObject().value("ticket_id").toString();
      expected << "Ticket_" + id + ".pdf";
      QVERIFY2(pdfText(QDir(downloads.path).filePath("Ticket_" + id + ".pdf")).contains(id),
               qPrintable(id));
    }
    QCOMPARE(QDir(downloads.path).entryList({"*.pdf"}, QDir::Files, QDir::Name), expected);
    QCOMPARE(h.profile().state().balance, ledger.value("wallet").toDouble());
    QCOMPARE(ledger.value("wallet").toDouble(), start - 20);
  }

  template <typename Game>
  void twoRounds() {
    DevServerProcess server;
    QVERIFY2(
        server.start({"--quiet", "--bet-seconds", "30", "--draw-seconds", "22", "--tick-ms", "60"}),
        qPrintable(server.error()));
    CardGameHarness<Game> h({.printing = false, .scriptedSocket = false});
    QVERIFY(logIn(server, h));
    const double start = h.profile().state().balance;
    QVERIFY(start > 0);

    h.connect();
    auto roundOpen = [&h] {
      return h.state().isRoundReset && h.state().timerStatus == 1 && h.state().timerBetTime > 12;
    };
    QStringList periods;
    QStringList cards;
    for (int round = 0; round < 2; ++round) {
      QVERIFY2(QTest::qWaitFor(roundOpen, 15000), "no round start");
      QVERIFY(h.settle([&] { return !h.profile().state().isProfileLoading; }));
      periods << h.state().currentPeriod;
      if (round == 0) {
        h.engine().selectChip(1, 10);
        h.engine().addBet("ROW_J");
        h.engine().selectChip(0, 5);
        h.engine().addBet("KC");
      } else {
        h.engine().repeatBets();
        h.engine().doubleUpBets();
      }
      QCOMPARE(h.state().totalBet(), round == 0 ? 45 : 90);
      QVERIFY2(QTest::qWaitFor([&] { return h.state().wheelRoundStarted; }, 10000), "no wheel");
      cards << h.state().winCard;
      QVERIFY(QTest::qWaitFor([&] { return h.state().timerStatus == 1; }, 10000));
    }
    QVERIFY(h.settle([&] { return !h.bets().state().loading; }));
    QVERIFY(h.loadProfile());

    const QJsonObject ledger =
        server.get(h.isRuror12() ? "ruror12/ledger" : "quorloJoker/ledger").toObject();
    const QJsonArray tickets = ledger.value("tickets").toArray();
    QCOMPARE(tickets.size(), 2);
    const QJsonArray expected[] = {lines({{1, 10}, {2, 10}, {3, 10}, {4, 10}, {12, 5}}),
                                   lines({{1, 20}, {2, 20}, {3, 20}, {4, 20}, {12, 10}})};
    for (int i = 0; i < 2; ++i) {
      const QJsonObject ticket = tickets.at(i).toObject();
      QCOMPARE(ticket.value("bets").toArray(), expected[i]);
      QCOMPARE(ticket.value("isprinter"), QJsonValue(false));
      QCOMPARE(QString::number(ticket.value("period_no").toInt()), periods.at(i));
      // The wheel went to the server's own draw of that round.
      for (const QJsonValue& draw : ledger.value("draws").toArray()) {
        if (draw.toObject().value("period_no") == ticket.value("period_no")) {
          QCOMPARE(draw.toObject().value("win_card").toString(), cards.at(i));
        }
      }
    }
    QCOMPARE(h.profile().state().balance, ledger.value("wallet").toDouble());
    double won = 0;
    for (const QJsonValue& t : tickets) won += t.toObject().value("win_amount").toDouble();
    QCOMPARE(h.profile().state().balance, start - 45 - 90 + won);
  }
};

QTEST_MAIN(CardTwoRoundsTest)
#include "tst_two_rounds_end_to_end.moc"
