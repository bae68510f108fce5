// What one tick of the game-round socket and one whole round cost the Rerura Zodaru engine: the
// state updates, bet staging and the draw timeline, on a manual clock with the socket and the
// REST server replaced by instant stand-ins.

#include "core/app_config.h"
#include "core/routing/current_route.h"
#include "core/services/session/user_session_notifier.h"
#include "core/utils/clock_provider.h"
#include "core/utils/manual_clock.h"
#include "features/rerura_zodaru/data/game_round_socket.h"
#include "features/rerura_zodaru/data/rerura_zodaru_repository.h"
#include "features/rerura_zodaru/domain/rerura_zodaru_links.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tamvi;
using namespace tamvi::rerura;

namespace {

// Keeps the handlers the engine registers and calls them directly from fire, with no network or
// event loop between. It reports itself connected from the start, so connect and disconnect have
// nothing to do.
class ScriptedSocket final : public GameRoundSocket {
 public:
  void on(const QString& event, Handler handler) override { handlers[event].push_back(handler); }
  void offAll() override { handlers.clear(); }
  void connect() override {}
  void disconnect() override {}
  bool isConnected() const override { return true; }
  void fire(const QString& event, const QJsonArray& args) {
    // value returns a copy of the list, so a handler that registers or clears handlers while it
    // runs does not disturb this loop. An event without handlers gives an empty list and does
    // nothing.
    for (const auto& handler : handlers.value(event)) handler(args);
  }
  QHash<QString, std::vector<Handler>> handlers;
};

// Answers every call at once: a new draw for each latest-result request, every bet accepted.
class InstantRepository final : public ReruraZodaruRepository {
 public:
  // The callback runs before this call returns, so the cost of handling the reply falls within the
  // tick that placed the bet.
  void reruraZodaruBetApi(const JsonBody&, QObject*, Done<QJsonObject> done) override {
    done({QJsonObject{{"status", 200}}, {}, {}});
  }
  void reruraZodaruResultApi(const QString&, int, int, const QString&, const QString&, QObject*,
                             Done<ReruraZodaruResultModel> done) override {
    ResultReruraZodaru r;
    r.id = ++id;
    // The wheels take the decimal digits of the running id, lowest first: id 123 gives 3, 2 and 1.
    // Successive draws therefore differ, and the digits repeat after 1000 draws.
    r.wheel1Index = r.wheel1Result = id % 10;
    r.wheel2Index = r.wheel2Result = (id / 10) % 10;
    r.wheel3Index = r.wheel3Result = (id / 100) % 10;
    r.wheel1winResult = QString::number(id % 10);
    ReruraZodaruResultModel m;
    m.success = true;
    // The same win for each draw, whatever was staked.
    m.winAmount = 90;
    m.resultReruraZodaru = QList<ResultReruraZodaru>{r};
    done({m, {}, {}});
  }
  // The history, report and ticket calls below drop their callback without answering, so a
  // benchmark must not wait on them.
  void reruraZodaruHistoryApi(const QString&, int, int, const QString&, const QString&,
                              const QString&, QObject*, Done<ReruraZodaruHistoryModel>) override {}
  void tcReportHistoryApi(const JsonBody&, QObject*, Done<TcReportDetailsModel>) override {}
  void unclaimedTCHistoryApi(const JsonBody&, QObject*, Done<TCUnclaimedModel>) override {}
  void checkTicketTcApi(const JsonBody&, QObject*, Done<QJsonObject>) override {}
  int id = 0;
};

struct Engine {
  Engine() {
    AppConfig config;
    config.dataDir = dir.path();
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
    container.overrideWith(appConfigProvider,
                           [config](ProviderRef&) { return std::make_unique<AppConfig>(config); });
    container.overrideWithValue(reruraZodaruRepositoryProvider,
                                static_cast<ReruraZodaruRepository&>(repository));
    container.overrideWith(reruraZodaruLinksProvider, [this](ProviderRef&) {
      auto links = std::make_unique<ReruraZodaruLinks>();
      // The balance lives in this struct, and the engine reads and changes it through these three
      // functions. It starts at 1e9, large beside the stakes of a round.
      links->balance = [this] { return balance; };
      links->deductBalance = [this](int a) { balance -= a; };
      links->addBalance = [this](int a) { balance += a; };
      return links;
    });
    container.overrideWith(reruraZodaruSocketFactoryProvider, [this](ProviderRef&) {
      return std::make_unique<GameRoundSocketFactory>(
          GameRoundSocketFactory{[this]() -> std::unique_ptr<GameRoundSocket> {
            auto made = std::make_unique<ScriptedSocket>();
            // Ownership goes to the caller; the plain pointer is kept so that tick can fire
            // events. A later socket replaces it, and it is valid only while its owner keeps the
            // socket.
            socket = made.get();
            return made;
          }});
    });
    container.read(userSessionProvider).saveToken("101");
    clock.advance(0);
    setCurrentRouteName(QStringLiteral("/reruraZodaru"));
    engine().connectToServer();
  }
  // The holders go while the clock, the repository and the balance they refer to still exist.
  ~Engine() { container.disposeAll(); }
  ReruraZodaruNotifier& engine() { return container.read(reruraZodaruProvider); }
  // Sends one server tick and then lets its second pass. The payload is an array with one string
  // of JSON text, not an object: tick(50, 1) sends {"timerBetTime":50,"timerStatus":1}. The socket
  // must have been made by then.
  void tick(int t, int s) {
    socket->fire("broviktc", QJsonArray{QString::fromUtf8(
                                 QJsonDocument(QJsonObject{{"timerBetTime", t}, {"timerStatus", s}})
                                     .toJson(QJsonDocument::Compact))});
    clock.advance(1000);
  }

  QTemporaryDir dir;
  ManualClock clock;
  InstantRepository repository;
  double balance = 1e9;
  ScriptedSocket* socket = nullptr;
  // Declared last so that it is destroyed first, ahead of what its overrides refer to.
  ProviderContainer container;
};

void BM_OneBettingTick(benchmark::State& state) {
  Engine e;
  e.tick(120, 1);
  // Forty numbers are staged before the timing, so the tick is measured with bets on the board.
  for (int i = 0; i < 40; ++i) e.engine().singleAddBet(i, 10, 2);
  // The same time is sent again on each pass, so the countdown stays at 50 and the iterations
  // remain comparable.
  for (auto _ : state) e.tick(50, 1);
}
BENCHMARK(BM_OneBettingTick);

// One engine serves all iterations, so each round starts from what the previous one left. A round
// is 120 ticks with status 1, 20 with status 2 and 15 seconds more: 155 seconds on the manual
// clock.
void BM_OneFullRound(benchmark::State& state) {
  Engine e;
  for (auto _ : state) {
    for (int t = 120; t >= 1; --t) {
      e.tick(t, 1);
      // Bets are staged after the tick for 60, so 61 ticks run on an empty board and 59 with the
      // three kinds of bet on it.
      if (t == 60) {
        for (int n = 0; n < 10; ++n) e.engine().singleAddBet(n, 10, 1);
        e.engine().doubleRowAddBets(3, 10);
        e.engine().randomTripleBets(25, 10, "400", 4);
      }
    }
    for (int t = 20; t >= 1; --t) e.tick(t, 2);
    e.clock.advance(15000);  // result show, win effects, crediting
  }
}
BENCHMARK(BM_OneFullRound)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The core application is enough here, as nothing is painted.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
