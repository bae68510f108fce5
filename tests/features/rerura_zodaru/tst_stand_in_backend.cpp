#include "support/dev_server_process.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using tamvi::test::DevServerProcess;
using tamvi::test::jsonRequest;

namespace {

// The id is text because its length matters: "07" is a valid pick for wheel 2 while "7" is not.
QJsonObject line(const QString& id, int amount, int wheel) {
  return {{"game_id", id}, {"amount", amount}, {"wheel_no", wheel}};
}

// The stand-in server with its round clock driven by hand.
struct Backend {
  DevServerProcess server;
  // The draw phase is 25 seconds long, so the 20 that drawNow() sets lies inside it.
  bool start() {
    return server.start({"--paused", "--bet-seconds", "100", "--draw-seconds", "25",
                         "--start-balance", "1000", "--quiet"});
  }
  QString api(const QString& path) const { return server.restBase() + path; }
  // games_no is a fixed 1 here, yet the ticket comes back with period 1001: the server books the
  // bet on its own current round.
  QJsonObject bet(const QJsonArray& bets, bool isprinter, const QString& user = "101") {
    return jsonRequest("POST", api("/api/rerura_zodaru/bet"),
                       {{"user_id", user},
                        {"bets", bets},
                        {"drawtime", "10:00 AM"},
                        {"type", "rerurazodarutimer"},
                        {"games_no", 1},
                        {"isprinter", isprinter}});
  }
  // The fallback of -1 keeps a missing wallet from passing as an empty one.
  int wallet() { return server.get("wallets/101").toObject().value("wallet").toInt(-1); }
  // Forces the next draw and runs the clock to the wheel start of this round's draw.
  void drawNow(int d1, int d2, int d3, int jackpot) {
    // The digits must be set before the clock moves, since the tick at the end carries out the
    // draw with whatever has been forced by then.
    server.post("rerura_zodaru/next-draw",
                {{"d1", d1}, {"d2", d2}, {"d3", d3}, {"jackpot", jackpot}});
    server.post("round", {{"timerStatus", 2}, {"timerBetTime", 20}});
    server.post("round/tick");
  }
  void nextRound() {
    // Reads the current number from the server and adds one, so the helper can be called after any
    // round.
    server.post("round",
                {{"timerStatus", 1},
                 {"timerBetTime", 100},
                 {"games_no", server.get("round").toObject().value("games_no").toInt() + 1}});
  }
  QJsonObject latest() {
    return jsonRequest("GET",
                       api("/api/rerura_zodaru/result?user_id=101&limit=6&offset=0&date=&type=x"));
  }
};

}  // namespace

// This is a macro because QVERIFY2 returns from the function it stands in: a server that did not
// start ends the test itself, with the server's own error as the message.
#define START(b) QVERIFY2((b).start(), qPrintable((b).server.error()))

class StandInBackendTest : public QObject {
  Q_OBJECT

 private slots:
  // The lines cost 100 + 50, which leaves 850. A bet of 900 is then refused whole and the balance
  // does not move.
  void aBetDebitsTheWalletAndAShortWalletIsRefused() {
    Backend b;
    START(b);
    const QJsonObject ok = b.bet({line("3", 100, 1), line("07", 50, 2)}, true);
    QCOMPARE(ok.value("status").toInt(), 200);
    const QJsonObject data = ok.value("data").toObject();
    QVERIFY(data.value("ticket_id").toString().startsWith("RZ"));
    QCOMPARE(data.value("period_no").toInt(), 1001);
    QCOMPARE(data.value("drawtime").toString(), QString("10:00 AM"));
    QCOMPARE(b.wallet(), 850);
    const QJsonObject short_ = b.bet({line("4", 900, 1)}, true);
    QVERIFY(short_.value("status").toInt() != 200);
    QCOMPARE(short_.value("message").toString(), QString("Insufficient wallet balance"));
    QCOMPARE(b.wallet(), 850);
    // The last two bets cost only 10, well within the wallet, so their refusals come from the line
    // and from the user.
    QCOMPARE(b.bet({line("7", 10, 2)}, true).value("message").toString(),
             QString("Invalid bet line"));
    QCOMPARE(b.bet({line("7", 10, 1)}, true, "999").value("message").toString(),
             QString("Unauthorized user"));
  }

  void theDrawPaysSinglesDoublesAndTriplesTimesTheJackpot() {
    Backend b;
    START(b);
    // The stakes add up to 27, leaving 973. With the digits 3, 7, 1 the picks "3", "37" and "371"
    // win and "9" loses.
    b.bet({line("3", 10, 1), line("37", 5, 2), line("371", 2, 3), line("9", 10, 1)}, false);
    QCOMPARE(b.wallet(), 973);
    b.drawNow(3, 7, 1, 2);
    // 10*9*2 + 5*90*2 + 2*900*2
    const int win = 180 + 900 + 3600;
    // Bets that are not printed are credited by the draw, without a claim: 973 + 4680 = 5653.
    QCOMPARE(b.wallet(), 973 + win);
    const QJsonObject reply = b.latest();
    QCOMPARE(reply.value("success").toBool(), true);
    QCOMPARE(reply.value("win_amount").toInt(), win);
    const QJsonObject draw = reply.value("result_rerura_zodaru").toArray().first().toObject();
    QCOMPARE(draw.value("games_no").toInt(), 1001);
    QCOMPARE(draw.value("wheel3win_result").toString(), QString("371"));
    QCOMPARE(draw.value("wheel2_index").toInt(), 7);
    QCOMPARE(draw.value("jackpot").toInt(), 2);
    // Betting on the round is over once its draw exists.
    QCOMPARE(b.bet({line("1", 10, 1)}, false).value("message").toString(),
             QString("Betting is closed for this round"));
  }

  // Follows one printed ticket: 1000 falls to 990 with the bet, stays there through the draw, and
  // rises to 1080 with the claim, 10 times 9 being 90.
  void aPrintedWinningTicketIsPaidOnceWhenClaimed() {
    Backend b;
    START(b);
    const QString ticket =
        b.bet({line("5", 10, 1)}, true).value("data").toObject().value("ticket_id").toString();
    const QString claim = b.api("/api/rerura_zodaru/check-ticket");
    // Claiming before the draw is refused and must not use up the ticket, since the same id is
    // paid further down.
    QCOMPARE(jsonRequest("POST", claim, {{"user_id", "101"}, {"ticket_id", ticket}})
                 .value("message")
                 .toString(),
             QString("Result not declared yet"));
    b.drawNow(5, 0, 0, 1);
    QCOMPARE(b.wallet(), 990);  // printed tickets wait for their claim
    const QJsonArray open =
        jsonRequest(
            "POST", b.api("/api/rerurazodaru_uncailm_history"),
            {{"user_id", "101"}, {"limit", 10}, {"offset", 0}, {"from_date", ""}, {"to_date", ""}})
            .value("history_rerurazodaru")
            .toArray();
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first().toObject().value("total_win").toInt(), 90);
    const QJsonObject paid =
        jsonRequest("POST", claim, {{"user_id", "101"}, {"ticket_id", ticket}});
    QCOMPARE(paid.value("success").toBool(), true);
    QCOMPARE(b.wallet(), 1080);
    // The repeated claim gets a message instead of money, and the balance check after it proves
    // that nothing was paid twice.
    QCOMPARE(jsonRequest("POST", claim, {{"user_id", "101"}, {"ticket_id", ticket}})
                 .value("message")
                 .toString(),
             QString("Ticket already claimed"));
    QCOMPARE(b.wallet(), 1080);
    QCOMPARE(jsonRequest("POST", claim, {{"user_id", "101"}, {"ticket_id", "RZ404"}})
                 .value("message")
                 .toString(),
             QString("Invalid ticket id"));
  }

  // Two rounds with one printed ticket in each. The "1" loses against 2, 2, 2; the "22" wins
  // against 2, 2, 5 and pays 20 times 90, or 1800.
  void historyReportAndResultsPageByDate() {
    Backend b;
    START(b);
    b.bet({line("1", 10, 1)}, true);
    b.drawNow(2, 2, 2, 1);
    b.nextRound();
    b.bet({line("22", 20, 2)}, true);
    b.drawNow(2, 2, 5, 1);
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QJsonObject history = jsonRequest(
        "GET", b.api("/api/rerura_zodaru/bet_history?user_id=101&limit=1&offset=0&from_date=" +
                     today + "&to_date=" + today + "&type=x"));
    // The count covers the whole date range while the list obeys the limit: 2 tickets found, 1 row
    // returned. Using today for both ends shows that the range includes its limits.
    QCOMPARE(history.value("result_count").toInt(), 2);
    QCOMPARE(history.value("history_rerurazodaru").toArray().size(), 1);
    const QJsonObject report =
        jsonRequest("POST", b.api("/api/rerura_zodaru/user-bets"),
                    {{"user_id", "101"}, {"start_date", today}, {"end_date", today}, {"type", ""}})
            .value("data")
            .toObject();
    QCOMPARE(report.value("total_bet").toInt(), 30);
    QCOMPARE(report.value("total_win").toInt(), 1800);
    // Equal to the total win, because the winning ticket was printed and nobody has claimed it.
    QCOMPARE(report.value("unclaim").toInt(), 1800);
    const QJsonArray byDate =
        jsonRequest("GET", b.api("/api/rerura_zodaru/result?user_id=101&limit=1&offset=1&date=" +
                                 today + "&type=x"))
            .value("result_rerura_zodaru")
            .toArray();
    // Draws are listed newest first, so an offset of 1 skips round 1002 and returns 1001.
    QCOMPARE(byDate.size(), 1);
    QCOMPARE(byDate.first().toObject().value("games_no").toInt(), 1001);
    QCOMPARE(b.latest()
                 .value("result_rerura_zodaru")
                 .toArray()
                 .first()
                 .toObject()
                 .value("games_no")
                 .toInt(),
             1002);
  }

  // GAME HISTORY reads 0 as PENDING, 2 as LOSS and anything else as WIN.
  void historyTellsPendingWonAndLostTickets() {
    Backend b;
    START(b);
    const auto ticketOf = [](const QJsonObject& reply) {
      return reply.value("data").toObject().value("ticket_id").toString();
    };
    // The first two tickets share a round whose first digit is 2, so one loses and one wins; the
    // third is placed in the next round, which has no draw yet.
    const QString lost = ticketOf(b.bet({line("1", 10, 1)}, true));
    const QString won = ticketOf(b.bet({line("2", 10, 1)}, true));
    b.drawNow(2, 2, 2, 1);
    b.nextRound();
    const QString pending = ticketOf(b.bet({line("3", 10, 1)}, true));
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QJsonArray rows =
        jsonRequest(
            "GET", b.api("/api/rerura_zodaru/bet_history?user_id=101&limit=10&offset=0&from_date=" +
                         today + "&to_date=" + today + "&type=x"))
            .value("history_rerurazodaru")
            .toArray();
    QHash<QString, int> status;
    for (const QJsonValue& row : rows) {
      // A row without a status is stored as -1, because a default of 0 would read as PENDING.
      status.insert(row.toObject().value("ticket_id").toString(),
                    row.toObject().value("status").toInt(-1));
    }
    // The count has to be checked first: looking up a ticket that is not in the hash also yields
    // 0, which would pass as PENDING below.
    QCOMPARE(status.size(), 3);
    QCOMPARE(status.value(lost), 2);
    QCOMPARE(status.value(won), 1);
    QCOMPARE(status.value(pending), 0);
  }
};

QTEST_MAIN(StandInBackendTest)
#include "tst_stand_in_backend.moc"
