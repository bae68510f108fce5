#pragma once

// The Rerura Zodaru screen opened on the screen fixture's navigator, with no profile and no
// result to credit (404s), up to its betting phase when asked.

#include "rerura_screen_fixture.h"

#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_screen.h"

namespace tamvi::test {

inline constexpr const char* kReruraProfile = "/api/profile/101";
inline constexpr const char* kReruraResult = "/api/rerura_zodaru/result";

struct ReruraGameFixture : ReruraScreenFixture {
  ReruraGameFixture() {
    server().on("GET", kReruraProfile).reply(404, "{}");
    server().on("GET", kReruraResult).reply(404, "{}");
  }
  rerura::ReruraZodaruScreen* open() {
    navigator->pushNamed(QStringLiteral("/reruraZodaru"));
    auto* screen = qobject_cast<rerura::ReruraZodaruScreen*>(navigator->topPage());
    clock().advance(0);
    clock().advance(0);
    return screen;
  }
  // Opens the screen and lets its start-up sequence end.
  rerura::ReruraZodaruScreen* openReady() {
    rerura::ReruraZodaruScreen* screen = open();
    if (!QTest::qWaitFor([this] { return socketsMade > 0; }, 5000)) return nullptr;
    clock().advance(500);
    return screen;
  }
  // The game in its betting phase, its start-up animations over.
  rerura::ReruraZodaruGameView* betting(int seconds = 45) {
    rerura::ReruraZodaruScreen* screen = openReady();
    if (!screen) return nullptr;
    connect();
    tick(seconds, 1);
    clock().advance(1000);
    return screen->game();
  }
};

}  // namespace tamvi::test
