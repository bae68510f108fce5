// Ticks of the game-round socket, handled by the engines of the three games as they run: each
// line of the input is one tick's payload, a second of the round clock apart. The engines stay up
// from one input to the next, as they do over a day of rounds.

#include "fuzz_input.h"

#include "support/card_game_harness.h"
#include "support/rerura_zodaru_harness.h"

#include "features/card_games/presentation/notifier/card_engine_support.h"

#include "core/routing/current_route.h"

#include <QApplication>

#include <cstdlib>

using namespace tamvi;
using namespace tamvi::test;

namespace {

struct Games {
  ReruraHarness rerura;
  CardGameHarness<Ruror12Game> ruror12;
  CardGameHarness<QuorloJokerGame> quorlo;

  Games() {
    rerura.connect();
    ruror12.connect();
    quorlo.connect();
    for (ScriptedGameSocket* socket : {ruror12.socket, quorlo.socket}) {
      socket->connected = true;
      socket->fire(QStringLiteral("connect"));
    }
  }
  void forgetRecords() {
    rerura.forgetRecords();
    ruror12.forgetRecords();
    quorlo.forgetRecords();
  }
  void tick(const QJsonArray& args) {
    cards::readTick(args, QStringLiteral("tick: "));
    // Each engine plays only on its own screen: the tick reaches each as if its screen were up.
    const struct {
      const char* route;
      ScriptedGameSocket* socket;
      ManualClock& clock;
    } games[] = {{"/reruraZodaru", rerura.socket, rerura.clock()},
                 {"/ruror12", ruror12.socket, ruror12.clock},
                 {"/quorloJoker", quorlo.socket, quorlo.clock}};
    for (const auto& game : games) {
      setCurrentRouteName(QString::fromLatin1(game.route));
      if (game.socket) game.socket->fire(QStringLiteral("broviktc"), args);
      game.clock.advance(1000);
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
  for (const QByteArray& line : lines.mid(0, 32)) {
    // As the server sends it (the tick as JSON text), and as an object when it is one.
    games->tick(QJsonArray{QString::fromUtf8(line)});
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    if (doc.isObject()) games->tick(QJsonArray{doc.object()});
  }
  QCoreApplication::processEvents();
  // No event loop runs between inputs: what was released with deleteLater (every finished
  // reply) is deleted here, or it piles up input after input.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The harnesses record every request, toast, sound and word; a run of millions of inputs
  // keeps none of it, so that what grows is the engines' own.
  games->forgetRecords();
  return 0;
}
