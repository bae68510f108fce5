// What one whole frame of a card game's screen costs to paint at 1600x900 while its wheels turn
// (offscreen raster, as the terminal's backing store), and at rest, in ms and as a multiple of a
// plain full-screen blit timed beside it (x_blit). The screens run on the test fixtures: a manual
// clock, a scripted game socket and a local REST server.

#include "bench_frames.h"
#include "support/card_screen_fixture.h"

#include "features/card_games/presentation/screens/card_game_screen.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"

#include <QTest>

#include <benchmark/benchmark.h>

using namespace tamvi;
using namespace tamvi::test;
using namespace tamvi::bench;

namespace {

// One game's screen past its loading screen, betting open.
struct Game : CardScreenFixture {
  explicit Game(const char* route) : twelveCards(QLatin1String(route) == "/ruror12") {
    scriptResults(QJsonArray{row(1, 1, 3)});
    navigator->resize(1600, 900);
    navigator->show();
    navigator->pushNamed(QLatin1String(route));
    QCoreApplication::processEvents();
    screen = qobject_cast<cards::CardGameScreen*>(navigator->topPage());
    for (int i = 0; i < 2; ++i) {
      clock.advance(0);
      (void)QTest::qWaitFor([this] { return screen && !screen->loading()->requestInFlight(); },
                            5000);
    }
    clock.advance(2000);
    engine([](auto& e) { e.setTimer(45, 1); });
    clock.advance(1000);
  }
  template <typename F>
  void engine(F f) {
    if (twelveCards) {
      f(container.read(ruror12::ruror12Provider));
    } else {
      f(container.read(quorlo::quorloJokerProvider));
    }
  }
  // The draw of JH: both wheels start turning.
  void spin() {
    engine([](auto& e) {
      e.setTimer(18, 2);
      e.rotateWheel(1, 2);
    });
    clock.advance(300);
  }
  bool twelveCards;
  cards::CardGameScreen* screen = nullptr;
};

void frame(benchmark::State& state, const char* route, bool spinning) {
  Game g(route);
  if (!g.screen || !g.screen->content()) {
    state.SkipWithError("the game did not open");
    return;
  }
  if (spinning) g.spin();
  QImage image = frameImage();
  warmUp(g.navigator.get(), image);
  qint64 turned = 0;
  BlitRatio ratio;
  for (auto _ : state) {
    if (spinning) {
      // A new angle every frame; the turn starts again before it ends.
      g.clock.advance(16);
      if ((turned += 16) > 5000) {
        g.spin();
        turned = 0;
      }
    }
    ratio.frame(image, [&] { paintWhole(g.navigator.get(), image); });
  }
  ratio.report(state);
}

void ruror12FrameMidSpin(benchmark::State& state) { frame(state, "/ruror12", true); }
void ruror12FrameAtRest(benchmark::State& state) { frame(state, "/ruror12", false); }
void quorloJokerFrameMidSpin(benchmark::State& state) { frame(state, "/quorloJoker", true); }
void quorloJokerFrameAtRest(benchmark::State& state) { frame(state, "/quorloJoker", false); }
BENCHMARK(ruror12FrameMidSpin)->Unit(benchmark::kMillisecond);
BENCHMARK(ruror12FrameAtRest)->Unit(benchmark::kMillisecond);
BENCHMARK(quorloJokerFrameMidSpin)->Unit(benchmark::kMillisecond);
BENCHMARK(quorloJokerFrameAtRest)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tamvi::bench::runBenchmarks(argc, argv); }
