#pragma once

#include "support/scripted_game_socket.h"

// The QuorloJoker engine as the app builds it, with its outside world replaced: a manual clock, a
// scripted game-round socket, recording sound and speech back ends, and the scriptable HTTP
// server as the REST server (the profile holder is the real one, reading the wallet from it).

#include "account_fixture.h"
#include "recording_audio.h"
#include "recording_speech.h"

#include "core/routing/current_route.h"
#include "core/services/audio/audio_backend.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/services/speech/speech_engine.h"
#include "features/profile/profile_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_notifier.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace tamvi::test {

using ScriptedCardSocket = ScriptedGameSocket;

struct QuorloJokerHarness : AccountFixture {
  struct Options {
    bool printing = true;
    QString userId = QStringLiteral("101");
    bool scriptedSocket = true;
  };

  QuorloJokerHarness() : QuorloJokerHarness(Options{}) {}
  explicit QuorloJokerHarness(const Options& options) {
    container.overrideWithValue(audioBackendProvider, static_cast<AudioBackend&>(audio));
    container.overrideWithValue(speechEngineProvider, static_cast<SpeechEngine&>(speech));
    if (options.scriptedSocket) {
      container.overrideWith(quorlo::quorloJokerSocketFactoryProvider, [this](ProviderRef&) {
        return std::make_unique<cards::CardGameSocketFactory>(
            cards::CardGameSocketFactory{[this]() -> std::unique_ptr<cards::CardGameSocket> {
              auto made = std::make_unique<ScriptedCardSocket>();
              socket = made.get();
              ++socketsMade;
              return made;
            }});
      });
      scriptProfile();
    }
    if (!options.userId.isEmpty()) container.read(userSessionProvider).saveToken(options.userId);
    clock.advance(0);  // the settings holder reads its stored value
    settings().setAutoClaim(options.printing);
  }
  ~QuorloJokerHarness() { container.disposeAll(); }

  // The profile route answers the current `walletText`.
  void scriptProfile() {
    server.on("GET", "/api/profile/101").respond([this](const RecordedRequest&) {
      const QJsonObject data{{"id", 101},
                             {"username", "demo"},
                             {"status", 1},
                             {"wallet", walletText},
                             {"device_id", deviceId()}};
      HttpTestServer::Reply reply;
      reply.body = QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson();
      return reply;
    });
  }
  QString deviceId() { return container.read(localStorageProvider).getDeviceId(); }
  // Refreshes the profile and waits for it.
  bool loadProfile() {
    bool done = false;
    profile().profileApi([&done](const QString&) { done = true; });
    return QTest::qWaitFor([&] { return done; }, 5000);
  }
  // The result route answers `rows` (newest first) and `winAmount`.
  void scriptResults(const QJsonArray& rows, const QJsonValue& winAmount = 0, int delayMs = 0) {
    server.on("GET", "/api/zodiridiz/result")
        .reply(200,
               QJsonDocument(
                   QJsonObject{{"success", true}, {"result_16", rows}, {"win_amount", winAmount}})
                   .toJson())
        .delay(delayMs);
  }
  static QJsonObject row(int id, int winNumber, int jackpot = 1) {
    return {
        {"id", id},    {"period_no", 1000 + id}, {"win_number", winNumber}, {"jackpot", jackpot},
        {"status", 1}, {"time", "10:00"},        {"drawtime", "10:02"}};
  }

  quorlo::QuorloJokerNotifier& engine() { return container.read(quorlo::quorloJokerProvider); }
  const quorlo::QuorloJokerState& state() { return engine().state(); }
  quorlo::QuorloJokerResultNotifier& results() {
    return container.read(quorlo::quorloJokerResultProvider);
  }
  quorlo::QuorloJokerBetNotifier& bets() { return container.read(quorlo::quorloJokerBetProvider); }
  ProfileNotifier& profile() { return container.read(profileProvider); }
  GlobalSettingsNotifier& settings() { return container.read(globalSettingsProvider); }

  void connect() {
    setCurrentRouteName(QStringLiteral("/quorloJoker"));
    engine().connectToServer();
  }
  void tick(int t, int s, std::optional<int> gamesNo = 41) {
    QJsonObject payload{{"timerBetTime", t}, {"timerStatus", s}};
    if (gamesNo) payload.insert("games_no", *gamesNo);
    rawTick(QJsonDocument(payload).toJson(QJsonDocument::Compact));
  }
  void rawTick(const QByteArray& text) {
    socket->fire(QStringLiteral("broviktc"), QJsonArray{QString::fromUtf8(text)});
  }
  // Waits for the REST requests the engine started to end.
  bool settle(std::function<bool()> until) { return QTest::qWaitFor(until, 5000); }
  bool resultsSettled() {
    return settle([this] { return !results().state().isLoading; });
  }

  QStringList spoken() const { return speech.spoken; }

  RecordingAudioBackend audio;
  RecordingSpeechEngine speech;
  ScriptedCardSocket* socket = nullptr;
  int socketsMade = 0;
  QString walletText = QStringLiteral("1000");
};

}  // namespace tamvi::test
