// Ticks of the game-round socket, handled by the engines of the three games as they run: each
// line of the input is one tick's payload, a second of the round clock apart. A line that holds
// a result reply (an object with "result_16", or with "result_rerura_zodaru") is no tick: from
// then on the card games' result route, or Rerura Zodaru's, answers it, so that a round's draw
// runs on the result it fetched. The engines stay up from one input to the next, as they do over
// a day of rounds.

#include "fuzz_input.h"

#include "support/card_game_harness.h"
#include "support/rerura_zodaru_harness.h"
#include "support/watched_api.h"

#include "features/card_games/presentation/notifier/card_engine_support.h"

#include "core/routing/current_route.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace tamvi;
using namespace tamvi::test;

namespace {

constexpr int kLinesAnInput = 64;
// A request is answered on loopback within milliseconds. The waits of one input stop at this,
// so that a request that never ends costs an input seconds, not minutes.
constexpr int kResultWaitsAnInputMs = 3000;

struct Games {
  ReruraHarness rerura;
  CardGameHarness<Ruror12Game> ruror12;
  CardGameHarness<QuorloJokerGame> quorlo;

  WatchedApi* reruraApi = watchApi(rerura.rest.container);
  WatchedApi* ruror12Api = watchApi(ruror12.container);
  WatchedApi* quorloApi = watchApi(quorlo.container);

  Games() { reopenClosed(); }
  bool busy() const {
    for (WatchedApi* api : {reruraApi, ruror12Api, quorloApi}) {
      if (api && api->busy()) return true;
    }
    return false;
  }
  // A game whose engine has no socket (at the start, or once it dropped it) is opened again, as
  // the retailer opens its screen.
  void reopenClosed() {
    open("/reruraZodaru", rerura);
    open("/ruror12", ruror12);
    open("/quorloJoker", quorlo);
  }
  template <typename Harness>
  static void open(const char* route, Harness& game) {
    if (game.socket) return;
    setCurrentRouteName(QString::fromLatin1(route));
    game.engine().connectToServer();
    if (!game.socket) return;
    game.socket->connected = true;
    game.socket->fire(QStringLiteral("connect"));
  }
  QDeadlineTimer waits;

  void forgetRecords() {
    rerura.forgetRecords();
    ruror12.forgetRecords();
    quorlo.forgetRecords();
  }
  // True when the line is a result reply, now served by its game's result route.
  bool serveResult(const QJsonObject& reply, const QByteArray& line) {
    if (reply.contains(QLatin1String("result_16"))) {
      ruror12.scriptResultsText(line);
      quorlo.scriptResultsText(line);
      return true;
    }
    if (reply.contains(QLatin1String("result_rerura_zodaru"))) {
      rerura.server().on("GET", "/api/rerura_zodaru/result").reply(200, line);
      return true;
    }
    return false;
  }
  void tick(const QJsonArray& args) {
    cards::readTick(args, QStringLiteral("tick: "));
    // Each engine plays only on its own screen: the tick reaches each as if its screen were up.
    const struct {
      const char* route;
      std::function<ScriptedGameSocket*()> socket;  // read when the tick comes: it may be gone
      ManualClock& clock;
      WatchedApi* api;
    } games[] = {
        {"/reruraZodaru", [this] { return rerura.socket; }, rerura.clock(), reruraApi},
        {"/ruror12", [this] { return ruror12.socket.data(); }, ruror12.clock, ruror12Api},
        {"/quorloJoker", [this] { return quorlo.socket.data(); }, quorlo.clock, quorloApi},
    };
    for (const auto& game : games) {
      setCurrentRouteName(QString::fromLatin1(game.route));
      if (ScriptedGameSocket* socket = game.socket()) {
        socket->fire(QStringLiteral("broviktc"), args);
      }
      game.clock.advance(1000);
      // The draw follows the result it fetched: the next tick comes once what the tick started
      // (the result, the wallet, the bet history) is in.
      (void)QTest::qWaitFor([&game] { return !game.api || !game.api->busy(); },
                            int(std::max<qint64>(0, waits.remainingTime())));
    }
  }
};

Games* games = nullptr;

}  // namespace

extern "C" void tamviFuzzEnd() { fuzz::endQtWorld(games); }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  new QApplication(*argc, *argv);
  games = new Games;
  std::atexit(tamviFuzzEnd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QList<QByteArray> lines = fuzz::bytes(data, size).split('\n');
  games->waits.setRemainingTime(kResultWaitsAnInputMs);
  for (const QByteArray& line : lines.mid(0, kLinesAnInput)) {
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    if (doc.isObject() && games->serveResult(doc.object(), line)) continue;
    games->reopenClosed();
    // As the server sends it (the tick as JSON text), and as an object when it is one.
    games->tick(QJsonArray{QString::fromUtf8(line)});
    if (doc.isObject()) games->tick(QJsonArray{doc.object()});
  }
  // An input ends with no request in flight, whatever its waits had left (see endQtWorld).
  (void)QTest::qWaitFor([] { return !games->busy(); }, kResultWaitsAnInputMs);
  QCoreApplication::processEvents();
  // No event loop runs between inputs: what was released with deleteLater (every finished
  // reply) is deleted here, or it piles up input after input.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The harnesses record every request, toast, sound and word; a run of millions of inputs
  // keeps none of it, so that what grows is the engines' own.
  games->forgetRecords();
  return 0;
}
