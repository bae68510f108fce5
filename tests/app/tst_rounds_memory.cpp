#include "support/card_game_harness.h"
#include "support/rerura_zodaru_harness.h"

#include <QLoggingCategory>
#include <QtTest>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define TAMVI_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMVI_HEAP_FROM_ASAN 1
#endif
#endif
#ifdef TAMVI_HEAP_FROM_ASAN
// The sanitizer runtime's own count; gcc ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace tamvi;
using namespace tamvi::test;

namespace {

// Bytes the heap has handed out and not taken back.
qint64 heapInUse() {
#ifdef TAMVI_HEAP_FROM_ASAN
  return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<qint64>(mallinfo2().uordblks);
#endif
}

// Rounds to measure over; TAMVI_MEMORY_ROUNDS sets more (10^5 for a soak).
int measuredRounds() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("TAMVI_MEMORY_ROUNDS", &ok);
  return ok && n > 0 ? n : 1500;
}

// What the event loop does between two seconds: deliver what arrived, and delete what was
// released with deleteLater (a finished reply), which processEvents alone leaves.
void settleEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

constexpr int kBetSeconds = 30;
constexpr int kDrawSeconds = 22;
constexpr int kWarmRounds = 300;
// What a terminal may gain over the measured rounds: Qt's caches settle, nothing grows with them.
constexpr qint64 kAllowedGrowth = 64 * 1024;

QByteArray reruraResult(int round) {
  const int d = round % 10;
  const QJsonObject result{{"id", round},           {"games_no", 1000 + round},
                           {"wheel1_index", d},     {"wheel1_result", d},
                           {"wheel2_index", 9 - d}, {"wheel2_result", 9 - d},
                           {"wheel3_index", d},     {"wheel3_result", d},
                           {"jackpot", 1},          {"drawtime", "10:02 AM"}};
  return QJsonDocument(QJsonObject{{"success", true},
                                   {"win_amount", round % 3 == 0 ? 90 : 0},
                                   {"result_rerura_zodaru", QJsonArray{result}}})
      .toJson(QJsonDocument::Compact);
}

// A booked ticket, as the bet routes of the games answer it.
QByteArray ticketReply(const QString& ticketId, qint64 round) {
  return QJsonDocument(QJsonObject{{"success", true},
                                   {"status", 200},
                                   {"data", QJsonObject{{"ticket_id", ticketId},
                                                        {"period_no", round},
                                                        {"ticket_time", "2026-01-01 10:00:05"},
                                                        {"drawtime", "10:02 AM"}}}})
      .toJson(QJsonDocument::Compact);
}

// The harness's clock and socket for one second of the server's round clock.
struct Rounds {
  std::function<void(int t, int s, int gamesNo)> second;
  std::function<void()> settle;  // lets the REST replies of the second arrive
  std::function<void()> forget;
  int round = 0;

  void play(int count) {
    for (int i = 0; i < count; ++i, ++round) {
      for (int t = kBetSeconds; t >= 1; --t) second(t, 1, 1000 + round);
      for (int t = kDrawSeconds; t >= 1; --t) second(t, 2, 1000 + round);
      forget();
    }
  }
};

}  // namespace

// A terminal runs for days: whatever a round leaves behind must be gone by the next, or its
// memory grows without end (a list of every result credited, every ticket seen, every request).
// Each game plays its rounds from the ticks on, its REST replies over real HTTP, and its heap
// must not grow once warm.
class RoundsMemoryTest final : public QObject {
  Q_OBJECT

 private slots:
  // The engines' debug lines are Qt Test's to print, and it counts them.
  void initTestCase() {
    QLoggingCategory::setFilterRules(QStringLiteral("tamvi.cards.debug=false"));
  }
  void memoryStaysFlatOverRounds_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("Rerura Zodaru") << QStringLiteral("rerura");
    QTest::newRow("Ruror12") << QStringLiteral("ruror12");
    QTest::newRow("QuorloJoker") << QStringLiteral("quorlo");
  }
  void memoryStaysFlatOverRounds() {
    QFETCH(QString, game);
    // The heap figure still moves by tens of kilobytes from run to run under load (Qt's own
    // caches and the timing of the replies): run it as a soak, by hand, until it is steady.
    if (qEnvironmentVariableIsEmpty("TAMVI_MEMORY_ROUNDS")) {
      QSKIP("a soak: set TAMVI_MEMORY_ROUNDS");
    }
    if (game == "rerura") {
      ReruraHarness h;
      h.recorder.balance = 1e12;
      int booked = 0;
      h.server().on("POST", "/api/rerura_zodaru/bet").respond([&](const RecordedRequest& r) {
        HttpTestServer::Reply reply;
        reply.body = ticketReply(QStringLiteral("RZ%1").arg(++booked),
                                 r.json().toObject().value("games_no").toInteger());
        return reply;
      });
      Rounds rounds;
      rounds.second = [&](int t, int s, int gamesNo) {
        if (s == 2 && t == kDrawSeconds) {
          h.server().on("GET", "/api/rerura_zodaru/result").reply(200, reruraResult(rounds.round));
        }
        // A bet a round, as a terminal selling all day does.
        if (s == 1 && t == kBetSeconds / 2) {
          h.engine().singleAddBet(rounds.round % 10, 10, 1);
          h.bets().reruraZodaruBetApi(h.state().addReruraZodaruBets, true);
          // Its answer comes in real time, the round's seconds do not.
          (void)QTest::qWaitFor([&] { return !h.bets().state().loading; }, 5000);
        }
        h.second(t, s, gamesNo);
      };
      rounds.settle = [] { settleEvents(); };
      rounds.forget = [&] { h.forgetRecords(); };
      h.connect();
      measure(rounds, [&] { return h.state().timerStatus; });
      QCOMPARE(booked, kWarmRounds + measuredRounds());
    } else if (game == "ruror12") {
      cardRounds<Ruror12Game>();
    } else {
      cardRounds<QuorloJokerGame>();
    }
  }

 private:
  template <typename Game>
  void cardRounds() {
    CardGameHarness<Game> h;
    h.walletText = QStringLiteral("1000000000000");
    Rounds rounds;
    int booked = 0;
    h.server.on("POST", CardGameHarness<Game>::path("bet")).respond([&](const RecordedRequest&) {
      HttpTestServer::Reply reply;
      reply.body = ticketReply(QStringLiteral("QJ%1").arg(++booked), 1000 + rounds.round + 1);
      return reply;
    });
    rounds.second = [&](int t, int s, int gamesNo) {
      if (s == 1 && t == kBetSeconds / 2) {
        h.engine().selectChip(0, 10);
        h.engine().addBet(QStringLiteral("KC"));
        h.engine().placeBetsManual();
        (void)QTest::qWaitFor([&] { return !h.bets().state().loading; }, 5000);
      }
      if (s == 1 && t == kBetSeconds) {
        // The draw of this round: "period_no" is the ticks' "games_no" + 1.
        const int card = rounds.round % 12 + 1;
        h.scriptResults(QJsonArray{CardGameHarness<Game>::row(
                            rounds.round + 1, card, rounds.round % 4 == 0 ? 2 : 1, gamesNo + 1)},
                        rounds.round % 3 == 0 ? 20 : 0);
      }
      h.tick(t, s, gamesNo);
      h.clock.advance(1000);
    };
    rounds.settle = [] { settleEvents(); };
    rounds.forget = [&] { h.forgetRecords(); };
    h.connect();
    QVERIFY(h.loadProfile());
    measure(rounds, [&] { return h.state().timerStatus; });
    QCOMPARE(booked, kWarmRounds + measuredRounds());
  }

  void measure(Rounds& rounds, const std::function<int()>& status) {
    // The REST replies arrive over real sockets, taken in as each second passes.
    auto second = rounds.second;
    rounds.second = [&, second](int t, int s, int gamesNo) {
      second(t, s, gamesNo);
      rounds.settle();
    };
    rounds.play(kWarmRounds);
    QCOMPARE(status(), 2);
    const qint64 before = heapInUse();
    const int n = measuredRounds();
    rounds.play(n);
    const qint64 grown = heapInUse() - before;
    qInfo("%d rounds: heap %+lld bytes (%.1f a round)", n, static_cast<long long>(grown),
          double(grown) / n);
    QVERIFY2(grown < kAllowedGrowth, qPrintable(QStringLiteral("grew by %1 bytes").arg(grown)));
  }
};

QTEST_MAIN(RoundsMemoryTest)
#include "tst_rounds_memory.moc"
