/*
 * Prepares both card games' screens for a test. The constructor overrides speech and the two
 * socket providers, scripts the profile route, saves the session and then opens the dashboard.
 * When a game asks for a socket, the shared factory hands one over and keeps a pointer to it in
 * `socket`, through which the test plays the server. Rounds built with `row` are served through
 * `scriptResults`, called before the request that should get them.
 */
#pragma once

#include "recording_speech.h"
#include "screen_fixture.h"
#include "scripted_game_socket.h"

#include "core/services/session/user_session_notifier.h"
#include "core/services/speech/speech_engine.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace tamvi::test {

// Both card games' screens on the app's route table, over a lobby, with scripted game-round
// sockets, the scriptable HTTP server as the REST server and recorded sounds and speech.
struct CardScreenFixture : ScreenFixture {
  CardScreenFixture() {
    container.overrideWithValue(speechEngineProvider, static_cast<SpeechEngine&>(speech));
    // Both games use this one factory, so `socket` points to the socket made last, whichever game
    // asked, and `socketsMade` counts the two games together.
    auto factory = [this](ProviderRef&) {
      return std::make_unique<cards::CardGameSocketFactory>(
          cards::CardGameSocketFactory{[this]() -> std::unique_ptr<cards::CardGameSocket> {
            auto made = std::make_unique<ScriptedGameSocket>();
            socket = made.get();
            ++socketsMade;
            return made;
          }});
    };
    container.overrideWith(ruror12::ruror12Holders.sockets, factory);
    container.overrideWith(quorlo::quorloJokerHolders.sockets, factory);
    server.on("GET", "/api/profile/101").respond([this](const RecordedRequest&) {
      const QJsonObject data{{"id", 101},
                             {"username", "demo"},
                             {"status", 1},
                             {"wallet", "1000"},
                             {"device_id", deviceId()}};
      HttpTestServer::Reply reply;
      reply.body = QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson();
      return reply;
    });
    // The same 101 as in the profile route scripted above.
    container.read(userSessionProvider).saveToken(QStringLiteral("101"));
    clock.advance(0);
    // Pushed last, so that the overrides, the profile route and the session are in place before a
    // screen is built.
    navigator->pushNamed(QStringLiteral("/dashboard"));
  }
  QString deviceId() { return container.read(localStorageProvider).getDeviceId(); }

  // Negative, so that it cannot be mistaken for a delay; 0 means an immediate answer.
  static constexpr int kHeld = -1;
  // The result routes of both games answer `rows` after `delayMs` of real time; kHeld: never.
  void scriptResults(const QJsonArray& rows, int delayMs = 0) {
    for (const char* path : {"/api/ruror12/result", "/api/zodiridiz/result"}) {
      HttpTestServer::Route& route = server.on("GET", path)
                                         .reply(200, QJsonDocument(QJsonObject{{"success", true},
                                                                               {"result_16", rows},
                                                                               {"win_amount", 0}})
                                                         .toJson());
      if (delayMs == kHeld) {
        route.hold();
      } else {
        route.delay(delayMs);
      }
    }
  }
  // The round follows from the id: `id` 7 gives "period_no" 1007, so rows with different ids
  // belong to different rounds.
  static QJsonObject row(int id, int winNumber, int jackpot = 1) {
    return {
        {"id", id},    {"period_no", 1000 + id}, {"win_number", winNumber}, {"jackpot", jackpot},
        {"status", 1}, {"time", "10:00"},        {"drawtime", "10:02"}};
  }

  RecordingSpeechEngine speech;
  QPointer<ScriptedGameSocket> socket;  // null once the screen has dropped it
  int socketsMade = 0;
};

}  // namespace tamvi::test
