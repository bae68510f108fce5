#include "support/dev_server_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using tamvi::test::DevServerProcess;
using tamvi::test::jsonRequest;

// The stand-in's two card backends share one wallet, so a ticket id must name one game only:
// else a ticket of one game could be claimed, and paid, through the other.
class CardStandInBackendTest final : public QObject {
  Q_OBJECT

 private slots:
  void eachGameHasItsOwnTicketsAndPaysOnlyItsOwn() {
    DevServerProcess server;
    QVERIFY2(server.start({"--paused", "--bet-seconds", "100", "--draw-seconds", "25",
                           "--start-balance", "1000", "--quiet"}),
             qPrintable(server.error()));
    const QString api = server.restBase() + "/api/";
    const QStringList prefixes{"ruror12/", "zodiridiz/"};
    QStringList ids;
    for (const QString& prefix : prefixes) {
      const QJsonObject reply =
          jsonRequest("POST", api + prefix + "bet",
                      {{"user_id", "101"},
                       {"bets", QJsonArray{QJsonObject{{"game_id", 3}, {"amount", 10}}}},
                       {"ticket_time", "2026-01-01 10:00"},
                       {"drawtime", "10:02 AM"},
                       {"isprinter", true}});
      QVERIFY2(reply.value("success").toBool(), qPrintable(QJsonDocument(reply).toJson()));
      ids << reply.value("data").toObject().value("ticket_id").toString();
    }
    QCOMPARE(ids.size(), 2);
    QVERIFY2(ids[0] != ids[1], qPrintable(ids.join(" = ")));

    // Both rounds drawn on card 3, each game's ticket a winner of 100.
    server.post("ruror12/next-draw", {{"win_number", 3}, {"jackpot", 1}});
    server.post("quorloJoker/next-draw", {{"win_number", 3}, {"jackpot", 1}});
    server.post("round", {{"timerStatus", 2}, {"timerBetTime", 20}});
    server.post("round/tick");

    // A ticket claimed in the other game is unknown there, and stays claimable in its own.
    const QJsonObject crossed = jsonRequest("POST", api + prefixes[1] + "check-ticket",
                                            {{"user_id", "101"}, {"ticket_id", ids[0]}});
    QCOMPARE(crossed.value("success").toBool(true), false);
    const int before = server.get("wallets/101").toObject().value("wallet").toInt(-1);
    for (int i = 0; i < 2; ++i) {
      const QJsonObject own = jsonRequest("POST", api + prefixes[i] + "check-ticket",
                                          {{"user_id", "101"}, {"ticket_id", ids[i]}});
      QVERIFY2(own.value("success").toBool(), qPrintable(QJsonDocument(own).toJson()));
    }
    QCOMPARE(server.get("wallets/101").toObject().value("wallet").toInt(-1), before + 200);
  }
};

QTEST_GUILESS_MAIN(CardStandInBackendTest)
#include "tst_stand_in_backend.moc"
