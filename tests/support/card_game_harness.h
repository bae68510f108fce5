#pragma once

#include "support/scripted_game_socket.h"

// A card game's engine as the app builds it, with its outside world replaced: a manual clock, a
// scripted game-round socket, recording sound and speech back ends, and the scriptable HTTP
// server as the REST server (the profile holder is the real one, reading the wallet from it).
// Tests run over both games: a `_data()` row per game, and `onGame` runs the body with the
// game's configuration.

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
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace tamvi::test {

enum class CardGame { Ruror12, QuorloJoker };

// What a test needs to know of each game.
struct Ruror12Game {
  using Engine = ruror12::Ruror12Notifier;
  static constexpr CardGame kGame = CardGame::Ruror12;
  static constexpr const char* kPrefix = "/api/ruror12/";
  static constexpr const char* kTicketTitle = "QUORLO JOKER";
  static const auto& engine() { return ruror12::ruror12Provider; }
  static const cards::CardGameHolders& holders() { return ruror12::ruror12Holders; }
  static const auto& audio() { return ruror12::ruror12AudioServiceProvider; }
};

struct QuorloJokerGame {
  using Engine = quorlo::QuorloJokerNotifier;
  static constexpr CardGame kGame = CardGame::QuorloJoker;
  static constexpr const char* kPrefix = "/api/zodiridiz/";
  static constexpr const char* kTicketTitle = "ZODIR IDIZ";
  static const auto& engine() { return quorlo::quorloJokerProvider; }
  static const cards::CardGameHolders& holders() { return quorlo::quorloJokerHolders; }
  static const auto& audio() { return quorlo::quorloJokerAudioServiceProvider; }
};

inline QString gameName(CardGame game) {
  return game == CardGame::Ruror12 ? QStringLiteral("Ruror12") : QStringLiteral("QuorloJoker");
}

// Runs `body` with the game's configuration (Ruror12Game or QuorloJokerGame).
template <typename Body>
void onGame(CardGame game, Body&& body) {
  if (game == CardGame::Ruror12) {
    body(Ruror12Game{});
  } else {
    body(QuorloJokerGame{});
  }
}

void addGameColumn();
// One row a game: "<game>" or "<game>: <name>".
QTestData& gameRow(CardGame game, const QString& name = {});
// The game column and a row for each game, for a test without cases of its own.
void bothGames();

using ScriptedCardSocket = ScriptedGameSocket;

template <typename Game>
struct CardGameHarness : AccountFixture {
  struct Options {
    bool printing = true;
    QString userId = QStringLiteral("101");
    bool scriptedSocket = true;
  };
  using Engine = typename Game::Engine;
  using State = typename Engine::State;

  CardGameHarness() : CardGameHarness(Options{}) {}
  explicit CardGameHarness(const Options& options) {
    container.overrideWithValue(audioBackendProvider, static_cast<AudioBackend&>(audio));
    container.overrideWithValue(speechEngineProvider, static_cast<SpeechEngine&>(speech));
    if (options.scriptedSocket) {
      container.overrideWith(Game::holders().sockets, [this](ProviderRef&) {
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
  ~CardGameHarness() { container.disposeAll(); }

  static constexpr CardGame game() { return Game::kGame; }
  static constexpr bool isRuror12() { return Game::kGame == CardGame::Ruror12; }
  static QString path(const char* route) { return QLatin1String(Game::kPrefix) + route; }

  // The profile route answers the current `walletText` (as it stands when the request comes
  // in, `delayMs` before the answer).
  void scriptProfile(int delayMs = 0) {
    server.on("GET", "/api/profile/101").delay(delayMs).respond([this](const RecordedRequest&) {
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
    scriptResultsText(
        QJsonDocument(
            QJsonObject{{"success", true}, {"result_16", rows}, {"win_amount", winAmount}})
            .toJson(),
        delayMs);
  }
  void scriptResultsText(const QByteArray& body, int delayMs = 0) {
    server.on("GET", path("result")).reply(200, body).delay(delayMs);
  }
  // A drawn round; its "period_no" is the round of the ticks' "games_no" `gamesNo` (42 for the
  // default ticks) unless given.
  static QJsonObject row(int id, int winNumber, int jackpot = 1, int periodNo = 42) {
    return {{"id", id},    {"period_no", periodNo}, {"win_number", winNumber}, {"jackpot", jackpot},
            {"status", 1}, {"time", "10:00"},       {"drawtime", "10:02"}};
  }

  Engine& engine() { return container.read(Game::engine()); }
  const State& state() { return engine().state(); }
  cards::CardResultNotifier& results() { return container.read(Game::holders().results); }
  cards::CardBetNotifier& bets() { return container.read(Game::holders().bets); }
  ProfileNotifier& profile() { return container.read(profileProvider); }
  GlobalSettingsNotifier& settings() { return container.read(globalSettingsProvider); }

  void connect() {
    setCurrentRouteName(isRuror12() ? QStringLiteral("/ruror12") : QStringLiteral("/quorloJoker"));
    engine().connectToServer();
  }
  void tick(int t, int s, std::optional<int> gamesNo = 41) {
    QJsonObject payload{{"timerBetTime", t}, {"timerStatus", s}};
    if (gamesNo) payload.insert("games_no", *gamesNo);
    rawTick(QJsonDocument(payload).toJson(QJsonDocument::Compact));
  }
  // The set-up most bet tests share: the bet route answers `betReply`, the profile is loaded,
  // the game is connected and a betting tick with `seconds` left has come. False when the
  // profile did not load.
  bool openForBets(const QByteArray& betReply = R"({"success":true})", int seconds = 30) {
    server.on("POST", path("bet")).reply(200, betReply);
    return joinBetting(seconds);
  }
  // The profile loaded, the game connected and a betting tick with `seconds` left come. False
  // when the profile did not load.
  bool joinBetting(int seconds = 30) {
    if (!loadProfile()) return false;
    connect();
    tick(seconds, 1);
    return true;
  }
  // One stake on `spot`, sent at once with BET.
  void placeOn(const QString& spot) {
    engine().addBet(spot);
    engine().placeBetsManual();
  }
  void rawTick(const QByteArray& text) {
    socket->fire(QStringLiteral("broviktc"), QJsonArray{QString::fromUtf8(text)});
  }
  // Waits for the REST requests the engine started to end.
  bool settle(std::function<bool()> until) { return QTest::qWaitFor(until, 5000); }
  bool resultsSettled() {
    return settle([this] { return !results().state().isLoading; });
  }
  // A round drawn as the server plays it: the result fetched in the last betting seconds, the
  // wheel started by the first draw tick. False when the wheel did not start.
  bool drawAsServed() {
    connect();
    tick(2, 1);
    if (!resultsSettled()) return false;
    tick(20, 2);
    return state().wheelRoundStarted;
  }

  // Drops what the harness has recorded, for runs of many rounds.
  void forgetRecords() {
    RestFixture::forgetRecords();
    audio.clear();
    speech.log.clear();
    speech.spoken.clear();
  }

  QStringList spoken() const { return speech.spoken; }
  // The voice clips and wheel sounds played, as the recording back end lists its calls.
  QStringList played(const QString& asset) const { return audio.calls().filter(asset); }

  RecordingAudioBackend audio;
  RecordingSpeechEngine speech;
  // The engine's socket; null once the engine has dropped it.
  QPointer<ScriptedCardSocket> socket;
  int socketsMade = 0;
  QString walletText = QStringLiteral("1000");
};

}  // namespace tamvi::test

Q_DECLARE_METATYPE(tamvi::test::CardGame)
