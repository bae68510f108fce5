// What one whole frame of a screen costs to paint at 1600x900 (offscreen raster, as the
// terminal's backing store), in ms and as a multiple of a plain full-screen blit timed beside it
// (x_blit): the Rerura Zodaru game at rest (budget 4 blits; its buttons' borders' breaths over)
// and mid-spin, and the lobby. And what one second costs through the widgets' own repaint path
// (the update requests, the backing store; all but the copy to the display) at 1920x1080: the
// Rerura Zodaru loading screen (its bar and blinking line) and the game while its buttons'
// borders breathe; at 1600x900, the draw and the rest after a round. The screens run on the test
// fixtures: a manual clock, a scripted game socket and a local REST server.

#include "bench_frames.h"
#include "support/rerura_game_fixture.h"
#include "support/rerura_screen_fixture.h"
#include "support/screen_fixture.h"

#include "core/widgets/clocked_animation.h"
#include "features/dashboard/game_lobby_screen.h"
#include "features/profile/profile_notifier.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_game_view.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_screen.h"
#include "features/rerura_zodaru/presentation/widgets/number_wheels.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_bottom.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

using namespace tamvi;
using namespace tamvi::rerura;
using namespace tamvi::test;
using namespace tamvi::bench;

namespace {

// The game in its betting phase, its start-up over.
struct Game : ReruraScreenFixture {
  Game() {
    server()
        .on("GET", "/api/profile/101")
        .reply(200, QStringLiteral(R"({"success":true,"data":{"username":"SHOP","wallet":5000,)"
                                   R"("status":1,"device_id":"%1"}})")
                        .arg(container().read(localStorageProvider).getDeviceId())
                        .toUtf8());
    server().on("GET", "/api/rerura_zodaru/result").reply(404, "{}");
    navigator->pushNamed(QStringLiteral("/reruraZodaru"));
    screen = qobject_cast<ReruraZodaruScreen*>(navigator->topPage());
    clock().advance(0);
    clock().advance(0);
    // Long enough for a run under valgrind.
    (void)QTest::qWaitFor([this] { return socketsMade > 0; }, 120000);
    clock().advance(500);
    connect();
    tick(45, 1);
    clock().advance(1000);
  }
  ReruraZodaruScreen* screen = nullptr;
};

// The reference every frame here is given against (x_blit): one plain full-screen blit.
void fullScreenBlit(benchmark::State& state) {
  BlitRatio blits;
  QImage image = frameImage();
  for (auto _ : state) blits.blit(image);
}
BENCHMARK(fullScreenBlit)->Unit(benchmark::kMillisecond);

void reruraZodaruFrameAtRest(benchmark::State& state) {
  Game g;
  if (!g.screen || !g.screen->game()) {
    state.SkipWithError("the game did not show");
    return;
  }
  // At rest: the buttons' borders have ended their breaths.
  g.clock().advance(qint64(kBottomStyle.breaths) * 2 * kBottomStyle.glowMs);
  QImage image = frameImage();
  warmUp(g.navigator.get(), image, "rerura_zodaru_at_rest");
  BlitRatio ratio;
  for (auto _ : state) ratio.frame(image, [&] { paintWhole(g.navigator.get(), image); });
  ratio.report(state);
}
BENCHMARK(reruraZodaruFrameAtRest)->Unit(benchmark::kMillisecond);

void reruraZodaruFrameMidSpin(benchmark::State& state) {
  Game g;
  g.tick(5, 2);
  ReruraZodaruGameView* game = g.screen->game();
  for (int n = 1; n <= 3; ++n) game->wheel(n)->startWheel();
  g.clock().advance(300);
  QImage image = frameImage();
  warmUp(g.navigator.get(), image, "rerura_zodaru_mid_spin");
  BlitRatio ratio;
  for (auto _ : state) {
    g.clock().advance(16);  // a new angle every frame
    ratio.frame(image, [&] { paintWhole(g.navigator.get(), image); });
  }
  ratio.report(state);
}
BENCHMARK(reruraZodaruFrameMidSpin)->Unit(benchmark::kMillisecond);

// The decoded art the game holds once painted, and what is left of it when the screen closes
// (counters, in MB; one iteration).
void reruraZodaruArt(benchmark::State& state) {
  const auto mb = [](qint64 bytes) { return double(bytes) / (1024 * 1024); };
  const std::string_view art = "assets/rerura_zodaru/";
  double held = 0, total = 0, left = 0;
  for (auto _ : state) {
    Game g;
    QImage image = frameImage();
    g.navigator->render(&image);
    held = mb(AssetGenImage::cachedBytes(art) + AnimationFrames::cachedBytes(art));
    total = mb(AssetGenImage::cachedBytes() + AnimationFrames::cachedBytes());
    g.navigator->pushNamedAndRemoveUntil(QStringLiteral("/login"),
                                         [](const QString&) { return false; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    left = mb(AssetGenImage::cachedBytes(art) + AnimationFrames::cachedBytes(art));
  }
  state.counters["game_art_MB"] = held;
  state.counters["all_art_MB"] = total;
  state.counters["game_art_after_close_MB"] = left;
}
BENCHMARK(reruraZodaruArt)->Iterations(1)->Unit(benchmark::kMillisecond);

// Advances the clock by one virtual second in frame steps, delivering the update requests after
// each step as the event loop would.
void restSecond(ManualClock& clock) {
  for (int done = 0; done < 1000; done += FrameTicker::kFrameMs) {
    clock.advance(FrameTicker::kFrameMs);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
  }
}

// At the terminal's 1920x1080, while the enabled buttons' borders still breathe (their first
// seconds on screen).
void reruraZodaruBreathingSecond(benchmark::State& state) {
  Game g;
  g.navigator->resize(1920, 1080);
  (void)QTest::qWaitForWindowExposed(g.navigator.get());
  restSecond(g.clock());
  for (auto _ : state) restSecond(g.clock());
}
BENCHMARK(reruraZodaruBreathingSecond)->Iterations(10)->Unit(benchmark::kMillisecond);

// One second of the draw with the three wheels turning (the multiplier slider in the centre),
// through the widgets' own repaint path at 1600x900.
void reruraZodaruSpinSecond(benchmark::State& state) {
  Game g;
  (void)QTest::qWaitForWindowExposed(g.navigator.get());
  g.tick(19, 2);
  ReruraZodaruGameView* game = g.screen->game();
  for (int n = 1; n <= 3; ++n) game->wheel(n)->startWheel();
  restSecond(g.clock());
  for (auto _ : state) restSecond(g.clock());
}
BENCHMARK(reruraZodaruSpinSecond)->Iterations(5)->Unit(benchmark::kMillisecond);

// One second at rest after a round, its borders' breaths over, through the widgets' own repaint
// path at 1600x900: with a jackpot (5) its multiplier and the result row pulse at the loop rate;
// without one (1) the diamond sparkles.
void reruraZodaruRestAfterRoundSecond(benchmark::State& state) {
  ReruraGameFixture g;
  if (!g.afterARound(int(state.range(0)))) {
    state.SkipWithError("the round did not end");
    return;
  }
  (void)QTest::qWaitForWindowExposed(g.navigator.get());
  const qint64 breathsMs = qint64(kBottomStyle.breaths) * 2 * kBottomStyle.glowMs;
  for (qint64 done = 0; done < breathsMs; done += 1000) restSecond(g.clock());
  for (auto _ : state) restSecond(g.clock());
}
BENCHMARK(reruraZodaruRestAfterRoundSecond)
    ->Arg(1)
    ->Arg(5)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void reruraZodaruLoadingSecond(benchmark::State& state) {
  ReruraScreenFixture f;
  f.navigator->resize(1920, 1080);
  f.server().on("GET", "/api/profile/101").hold();  // the loading screen waits here
  f.navigator->pushNamed(QStringLiteral("/reruraZodaru"));
  f.clock().advance(0);
  f.clock().advance(0);
  (void)QTest::qWaitForWindowExposed(f.navigator.get());
  for (int s = 0; s < 3; ++s) restSecond(f.clock());  // the logo's growth and the first run
  for (auto _ : state) restSecond(f.clock());
}
BENCHMARK(reruraZodaruLoadingSecond)->Unit(benchmark::kMillisecond);

QByteArray gameList() {
  QJsonArray games;
  int id = 100;
  for (int g = 0; g < 2; ++g) {
    QJsonArray subs;
    for (int i = 0; i < 4; ++i) {
      subs.append(QJsonObject{{"id", id++}, {"sub_game_name", QString("Game %1").arg(id)}});
    }
    games.append(
        QJsonObject{{"id", g + 1}, {"game_name", QString("Main %1").arg(g)}, {"sub_games", subs}});
  }
  return QJsonDocument(QJsonObject{{"success", true}, {"data", games}}).toJson();
}

void lobbyFrame(benchmark::State& state) {
  ScreenFixture f;
  f.container.read(userSessionProvider).saveToken("7");
  f.server.on("GET", "/api/profile/7")
      .reply(200, QStringLiteral(R"({"success":true,"data":{"username":"SHOP","wallet":5,)"
                                 R"("status":1,"device_id":"%1"}})")
                      .arg(f.container.read(localStorageProvider).getDeviceId())
                      .toUtf8());
  f.server.on("GET", "/api/main-games-list").reply(200, gameList());
  ProfileNotifier& profile = f.container.read(profileProvider);
  bool done = false;
  profile.profileApi([&](const QString&) { profile.gameListApi([&] { done = true; }); });
  (void)QTest::qWaitFor([&] { return done; }, 5000);
  f.open<GameLobbyScreen>(QStringLiteral("/dashboard"));
  f.navigator->show();
  f.clock.advance(3000);  // the entrance
  QImage image = frameImage();
  warmUp(f.navigator.get(), image, "lobby");
  BlitRatio ratio;
  for (auto _ : state) ratio.frame(image, [&] { paintWhole(f.navigator.get(), image); });
  ratio.report(state);
}
BENCHMARK(lobbyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tamvi::bench::runBenchmarks(argc, argv); }
