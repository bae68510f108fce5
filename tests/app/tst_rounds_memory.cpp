#include "support/card_game_harness.h"
#include "support/rerura_zodaru_harness.h"

#include "core/network/network_api_services.h"
#include "core/network/reply_body.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>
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

// Bytes the heap has handed out and not taken back: the arenas' chunks and the blocks mapped on
// their own (glibc maps each allocation of 128 KB or more apart, so a long list that grows shows
// only there).
qint64 heapInUse() {
#ifdef TAMVI_HEAP_FROM_ASAN
  return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<qint64>(info.uordblks) + static_cast<qint64>(info.hblkhd);
#endif
}

// Rounds to measure over: a short run by default, a soak when TAMVI_MEMORY_ROUNDS sets more
// (10^5; give it QTEST_FUNCTION_TIMEOUT too, in ms).
int measuredRounds() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("TAMVI_MEMORY_ROUNDS", &ok);
  return ok && n > 0 ? n : 200;
}
bool soak() { return !qEnvironmentVariableIsEmpty("TAMVI_MEMORY_ROUNDS"); }
// A soak warms past the 500 printed ticket ids the store keeps, so that every bounded list is
// full; the short run's share of that filling stays well within the growth allowed.
int warmRounds() { return soak() ? 600 : 300; }

constexpr int kBetSeconds = 30;
constexpr int kDrawSeconds = 22;
// What a terminal may gain over the measured rounds: Qt's caches settle, nothing grows with them.
constexpr qint64 kAllowedGrowth = 64 * 1024;

// The REST server, inside the process: a request is answered on the next turn of the terminal's
// clock, its body decoded as the REST client decodes it, so the repositories and records read
// what they read from a real server. Qt Network over loopback costs a round some 90 ms in real
// time, which would make 10^5 rounds take hours; here a round costs what the engines cost.
class InProcessApi final : public BaseApiServices {
 public:
  using Route = std::function<QByteArray(const QJsonObject& body)>;

  explicit InProcessApi(Clock& clock) : clock_(clock) {}

  void on(const QString& method, const QString& path, Route route) {
    routes_.insert(method + u' ' + path, std::move(route));
  }
  ApiCall getGetApiResponse(const QString& url, QObject* context, Done done) override {
    return serve(QStringLiteral("GET"), url, {}, context, std::move(done));
  }
  ApiCall getPostApiResponse(const QString& url, const JsonBody& body, QObject* context,
                             Done done) override {
    return serve(QStringLiteral("POST"), url, body.toObject(), context, std::move(done));
  }

  qint64 served = 0;
  // Requests no route answers (404): the rounds must make none.
  QSet<QString> unrouted;

 private:
  ApiCall serve(const QString& method, const QString& url, const QJsonObject& body,
                QObject* context, Done done) {
    const QString key = method + u' ' + QUrl(url).path();
    ApiResult result;
    const auto route = routes_.constFind(key);
    if (route == routes_.cend()) {
      unrouted.insert(key);
      result.status = 404;
      result.raw = R"({"message":"Not Found"})";
      result.error = FetchDataException(QStringLiteral("Not Found"));
    } else {
      ++served;
      result.status = 200;
      result.raw = (*route)(body);
    }
    DecodedBody decoded = decodeReply(result.raw, NetworkApiServices::kMaxReplyDepth);
    result.body = std::move(decoded.value);
    result.numberText = std::move(decoded.numberText);
    clock_.singleShot(0, context ? context : &anchor_,
                      [done = std::move(done), result = std::move(result)] { done(result); });
    return {};
  }

  Clock& clock_;
  QObject anchor_;
  QHash<QString, Route> routes_;
};

// The draw of round `round`, whose ticks carry games_no 1000 + round: the server numbers a draw by
// the round it ends, one more.
QByteArray reruraResult(int round) {
  const int d = (round + 10) % 10;
  const QJsonObject result{{"id", round + 1},       {"games_no", 1001 + round},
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

// What the event loop does between two seconds: deliver what was posted, and delete what was
// released with deleteLater, which processEvents alone leaves.
void settleEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// A terminal runs for days: whatever a round leaves behind must be gone by the next, or its
// memory grows without end (a list of every result credited, every ticket seen, every request).
// Each game plays its rounds from the ticks on, a bet a round, in virtual time, with the REST
// server answering in the process, and its heap must not grow once warm. The heap is read at
// 10^3, 10^4 and 10^5 rounds, as far as the run goes.
class RoundsMemoryTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The engines' debug lines are Qt Test's to print, and it counts them.
    QLoggingCategory::setFilterRules(QStringLiteral("tamvi.cards.debug=false"));
    // Each bet is written to the unsettled-bet store and synced to disk before it leaves, and
    // dropped once answered: on a disk two syncs cost a round more than the rest of it. The
    // harnesses' data folders go to memory, where a sync is free; the heap is what is measured.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
  }
  void memoryStaysFlatOverRounds_data() {
    QTest::addColumn<QString>("game");
    QTest::newRow("Rerura Zodaru") << QStringLiteral("rerura");
    QTest::newRow("Ruror12") << QStringLiteral("ruror12");
    QTest::newRow("QuorloJoker") << QStringLiteral("quorlo");
  }
  void memoryStaysFlatOverRounds() {
    QFETCH(QString, game);
    if (game == "rerura") {
      std::unique_ptr<InProcessApi> api;
      ReruraHarness h;
      QVERIFY(!h.rest.container.exists(networkApiServiceProvider));
      api = std::make_unique<InProcessApi>(h.clock());
      h.rest.container.overrideWithValue(networkApiServiceProvider,
                                         static_cast<BaseApiServices&>(*api));
      h.recorder.balance = 1e12;
      int booked = 0;
      int drawn = -1;  // the last round drawn
      Rounds rounds;
      api->on("POST", "/api/rerura_zodaru/bet", [&](const QJsonObject& body) {
        return ticketReply(QStringLiteral("RZ%1").arg(++booked),
                           body.value("games_no").toInteger());
      });
      api->on("GET", "/api/rerura_zodaru/result",
              [&](const QJsonObject&) { return reruraResult(drawn); });
      rounds.second = [&](int t, int s, int gamesNo) {
        if (s == 2 && t == kDrawSeconds) drawn = rounds.round;
        // A bet a round, as a terminal selling all day does.
        if (s == 1 && t == kBetSeconds / 2) {
          h.engine().singleAddBet(rounds.round % 10, 10, 1);
          h.bets().reruraZodaruBetApi(h.state().addReruraZodaruBets, true);
          h.clock().advance(0);  // its answer
        }
        h.second(t, s, gamesNo);
        settleEvents();
      };
      rounds.forget = [&] { h.forgetRecords(); };
      h.connect();
      measure(rounds, *api, [&] { return h.state().timerStatus; });
      QCOMPARE(booked, rounds.round);
      QCOMPARE(h.results().state().lastProcessedId, rounds.round);
    } else if (game == "ruror12") {
      cardRounds<Ruror12Game>();
    } else {
      cardRounds<QuorloJokerGame>();
    }
  }

 private:
  template <typename Game>
  void cardRounds() {
    std::unique_ptr<InProcessApi> api;
    CardGameHarness<Game> h;
    QVERIFY(!h.container.exists(networkApiServiceProvider));
    api = std::make_unique<InProcessApi>(h.clock);
    h.container.overrideWithValue(networkApiServiceProvider, static_cast<BaseApiServices&>(*api));
    Rounds rounds;
    int booked = 0;
    api->on("GET", "/api/profile/101", [&](const QJsonObject&) {
      const QJsonObject data{{"id", 101},
                             {"username", "demo"},
                             {"status", 1},
                             {"wallet", "1000000000000"},
                             {"device_id", h.deviceId()}};
      return QJsonDocument(QJsonObject{{"success", true}, {"data", data}})
          .toJson(QJsonDocument::Compact);
    });
    api->on("POST", CardGameHarness<Game>::path("bet"), [&](const QJsonObject&) {
      return ticketReply(QStringLiteral("QJ%1").arg(++booked), 1000 + rounds.round + 1);
    });
    api->on("GET", CardGameHarness<Game>::path("result"), [&](const QJsonObject&) {
      // The draw of this round: "period_no" is the ticks' "games_no" + 1.
      const int card = rounds.round % 12 + 1;
      const QJsonArray rows{CardGameHarness<Game>::row(
          rounds.round + 1, card, rounds.round % 4 == 0 ? 2 : 1, 1000 + rounds.round + 1)};
      return QJsonDocument(QJsonObject{{"success", true},
                                       {"result_16", rows},
                                       {"win_amount", rounds.round % 3 == 0 ? 20 : 0}})
          .toJson(QJsonDocument::Compact);
    });
    rounds.second = [&](int t, int s, int gamesNo) {
      if (s == 1 && t == kBetSeconds / 2) {
        h.engine().selectChip(0, 10);
        h.engine().addBet(QStringLiteral("KC"));
        h.engine().placeBetsManual();
        h.clock.advance(0);  // its answer
      }
      h.tick(t, s, gamesNo);
      h.clock.advance(1000);
      settleEvents();
    };
    rounds.forget = [&] { h.forgetRecords(); };
    h.connect();
    bool loaded = false;
    h.profile().profileApi([&loaded](const QString&) { loaded = true; });
    h.clock.advance(0);
    QVERIFY(loaded);
    measure(rounds, *api, [&] { return h.state().timerStatus; });
    QCOMPARE(booked, rounds.round);
  }

  void measure(Rounds& rounds, const InProcessApi& api, const std::function<int()>& status) {
    const int warm = warmRounds();
    rounds.play(warm);
    QCOMPARE(status(), 2);
    QVERIFY2(api.unrouted.isEmpty(), qPrintable(QStringList(api.unrouted.values()).join(", ")));
    const qint64 before = heapInUse();
    const int n = measuredRounds();
    QElapsedTimer wall;
    wall.start();
    qint64 grown = 0;
    for (int mark = 1000; rounds.round - warm < n; mark *= 10) {
      rounds.play(std::min(mark, n) - (rounds.round - warm));
      grown = heapInUse() - before;
      qInfo("%d rounds: heap %+lld bytes (%.2f a round), %lld requests, %.3f ms a round",
            rounds.round - warm, static_cast<long long>(grown),
            double(grown) / (rounds.round - warm), static_cast<long long>(api.served),
            double(wall.elapsed()) / (rounds.round - warm));
    }
    QVERIFY2(api.unrouted.isEmpty(), qPrintable(QStringList(api.unrouted.values()).join(", ")));
    QVERIFY2(grown < kAllowedGrowth, qPrintable(QStringLiteral("grew by %1 bytes").arg(grown)));
  }
};

QTEST_MAIN(RoundsMemoryTest)
#include "tst_rounds_memory.moc"
