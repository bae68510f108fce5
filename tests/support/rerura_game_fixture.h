#pragma once

// The Rerura Zodaru screen opened on the screen fixture's navigator, with no profile and no
// result to credit (404s), up to its betting phase when asked.

#include "rerura_screen_fixture.h"

#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_screen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tamvi::test {

inline constexpr const char* kReruraProfile = "/api/profile/101";
inline constexpr const char* kReruraResult = "/api/rerura_zodaru/result";

// The result endpoint's reply with one round drawn `d1`, `d2`, `d3` and its jackpot multiplier.
inline QByteArray drawnResultReply(int id, int d1, int d2, int d3, int jackpot = 1) {
  const QJsonObject result{
      {"id", id},           {"games_no", 1000 + id}, {"wheel1_index", d1}, {"wheel1_result", d1},
      {"wheel2_index", d2}, {"wheel2_result", d2},   {"wheel3_index", d3}, {"wheel3_result", d3},
      {"jackpot", jackpot}, {"drawtime", "10:02 AM"}};
  return QJsonDocument(QJsonObject{{"success", true},
                                   {"win_amount", 0},
                                   {"result_rerura_zodaru", QJsonArray{result}}})
      .toJson(QJsonDocument::Compact);
}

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
  // A profile that reads, so that no session dialog lies over the game.
  void answerProfile() {
    server()
        .on("GET", kReruraProfile)
        .reply(200, QStringLiteral(R"({"success":true,"data":{"username":"SHOP","wallet":5000,)"
                                   R"("status":1,"device_id":"%1"}})")
                        .arg(container().read(localStorageProvider).getDeviceId())
                        .toUtf8());
  }
  // A whole round up to the next betting: the lock, the draw with its three stops at 16, 15 and
  // 14, the wheels' landings, and the first ticks of the next round.
  rerura::ReruraZodaruGameView* afterARound(int jackpot = 1) {
    answerProfile();
    server().on("GET", kReruraResult).reply(200, drawnResultReply(2, 4, 0, 5, jackpot));
    rerura::ReruraZodaruGameView* game = betting();
    if (!game) return nullptr;
    for (int t = 10; t >= 0; --t) second(t, 1);
    tick(20, 2);
    if (!QTest::qWaitFor([this] { return results().state().lastProcessedId == 2; }, 5000)) {
      return nullptr;
    }
    for (int t = 19; t >= 14; --t) second(t, 2);
    for (int t = 13; t >= 1; --t) second(t, 2);
    tick(100, 1, 1003);
    clock().advance(1000);
    second(99, 1);
    return state().gridWinTriple == QLatin1String("405") ? game : nullptr;
  }
};

}  // namespace tamvi::test
