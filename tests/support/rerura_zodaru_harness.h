#pragma once

#include "support/scripted_game_socket.h"

// The Rerura Zodaru engine as the app builds it, with its outside world replaced: a manual clock,
// a scripted game-round socket, recording profile, sound and speech hooks, a seeded random source
// and the scriptable HTTP server as the REST server.

#include "rest_fixture.h"

#include "core/app_config.h"
#include "core/routing/current_route.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "features/rerura_zodaru/data/game_round_socket.h"
#include "features/rerura_zodaru/domain/random_source.h"
#include "features/rerura_zodaru/domain/rerura_zodaru_links.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_bet_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace tamvi::test {

using FakeGameSocket = ScriptedGameSocket;

// Profile, sound and speech hooks that keep what they were asked, in order.
struct RecordingLinks {
  double balance = 0;
  QStringList calls;
  QStringList sessionErrors;
  int profileRefreshes = 0;
  // Refreshes that have read a wallet: only those that ran `refresh`.
  int walletReads = 0;
  // When set, a profile refresh runs this instead (for example, reads the server's wallet) and
  // calls its argument when it ends.
  std::function<void(std::function<void()> done)> refresh;

  rerura::ReruraZodaruLinks links() {
    rerura::ReruraZodaruLinks l;
    l.balance = [this] { return balance; };
    l.deductBalance = [this](int amount) {
      calls << QStringLiteral("deduct:%1").arg(amount);
      balance = std::max(0.0, balance - amount);
    };
    l.addBalance = [this](int amount) {
      calls << QStringLiteral("add:%1").arg(amount);
      balance += amount;
    };
    l.profileApi = [this](std::function<void()> done) {
      ++profileRefreshes;
      if (refresh) {
        refresh([this, done = std::move(done)] {
          ++walletReads;
          if (done) done();
        });
      } else if (done) {
        done();
      }
    };
    l.walletReads = [this] { return walletReads; };
    l.setSessionError = [this](const QString& text) { sessionErrors << text; };
    l.playTapSound = [this](const QString& path) { calls << "tap:" + path; };
    l.playSpinMusic = [this](const QString& path, bool loop) {
      calls << QStringLiteral("spin:%1:%2").arg(path, loop ? "loop" : "once");
    };
    l.stopSpinMusic = [this] { calls << "stopSpin"; };
    l.stopAudio = [this] { calls << "stopAudio"; };
    l.playCelebrationSound = [this] { calls << "celebrate"; };
    l.stopCelebrationSound = [this] { calls << "stopCelebrate"; };
    l.speak = [this](const QString& text) { calls << "speak:" + text; };
    l.stopSpeech = [this] { calls << "stopSpeech"; };
    return l;
  }
  QStringList spoken() const { return filtered("speak:"); }
  QStringList filtered(const QString& prefix) const {
    QStringList out;
    for (const QString& call : calls) {
      if (call.startsWith(prefix)) out << call.mid(prefix.size());
    }
    return out;
  }
};

struct ReruraHarness {
  struct Options {
    bool printing = true;
    QString userId = QStringLiteral("101");
    // Empty: the scriptable HTTP server, and a scripted socket.
    QString apiBase;
    QString gameSocketUrl;
  };

  explicit ReruraHarness(bool printing = true, const QString& userId = QStringLiteral("101"))
      : ReruraHarness(Options{printing, userId, {}, {}}) {}

  explicit ReruraHarness(const Options& options) {
    const bool printing = options.printing;
    const QString& userId = options.userId;
    AppConfig config;
    config.apiBase = options.apiBase.isEmpty() ? rest.server.baseUrl() : options.apiBase;
    config.gameSocketUrl = options.gameSocketUrl.isEmpty() ? QStringLiteral("http://127.0.0.1:1")
                                                           : options.gameSocketUrl;
    config.dataDir = data.path();
    ProviderContainer& c = rest.container;
    c.overrideWith(appConfigProvider,
                   [config](ProviderRef&) { return std::make_unique<AppConfig>(config); });
    c.overrideWith(rerura::reruraZodaruLinksProvider, [this](ProviderRef&) {
      return std::make_unique<rerura::ReruraZodaruLinks>(recorder.links());
    });
    if (options.gameSocketUrl.isEmpty()) fakeSockets();
    c.overrideWith(rerura::reruraZodaruRandomProvider, [this](ProviderRef&) {
      return std::make_unique<rerura::RandomSource>([this](int bound) {
        return std::uniform_int_distribution<int>(0, bound - 1)(generator);
      });
    });
    if (!userId.isEmpty()) c.read(userSessionProvider).saveToken(userId);
    clock().advance(0);  // the settings holder reads its stored value
    settings().setAutoClaim(printing);
  }

  void fakeSockets() {
    rest.container.overrideWith(rerura::reruraZodaruSocketFactoryProvider, [this](ProviderRef&) {
      return std::make_unique<rerura::GameRoundSocketFactory>(
          rerura::GameRoundSocketFactory{[this]() -> std::unique_ptr<rerura::GameRoundSocket> {
            auto made = std::make_unique<FakeGameSocket>();
            socket = made.get();
            ++socketsMade;
            made->dropped = [this](const FakeGameSocket& gone) {
              droppedDisconnects += gone.disconnects;
              if (socket == &gone) socket = nullptr;
            };
            return made;
          }});
    });
  }

  // The holders go first: their disposal still talks to the recorders below.
  ~ReruraHarness() { rest.container.disposeAll(); }

  ManualClock& clock() { return rest.clock; }
  HttpTestServer& server() { return rest.server; }
  rerura::ReruraZodaruNotifier& engine() {
    return rest.container.read(rerura::reruraZodaruProvider);
  }
  const rerura::ReruraZodaruState& state() { return engine().state(); }
  rerura::ReruraZodaruResultNotifier& results() {
    return rest.container.read(rerura::reruraZodaruResultProvider);
  }
  rerura::ReruraZodaruBetNotifier& bets() {
    return rest.container.read(rerura::reruraZodaruBetProvider);
  }
  GlobalSettingsNotifier& settings() { return rest.container.read(globalSettingsProvider); }

  // A profile refresh, as the top bar or the lobby starts one.
  void refreshProfile() { rest.container.read(rerura::reruraZodaruLinksProvider).refreshProfile(); }

  // Connects the engine on a game route with a connected socket.
  void connect() {
    setCurrentRouteName(QStringLiteral("/reruraZodaru"));
    engine().connectToServer();
    socket->connected = true;
    socket->fire("connect");
  }
  // One tick, handled as the engine does it: on the next turn of the loop.
  void tick(int t, int s, std::optional<qint64> gamesNo = std::nullopt) {
    QJsonObject payload{{"timerBetTime", t}, {"timerStatus", s}};
    if (gamesNo) payload.insert("games_no", *gamesNo);
    socket->fire(
        "broviktc",
        QJsonArray{QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact))});
    clock().advance(0);
  }
  // A second of the round clock: the tick, then the second passes.
  void second(int t, int s, std::optional<qint64> gamesNo = std::nullopt) {
    tick(t, s, gamesNo);
    clock().advance(1000);
  }

  // Drops what the harness has recorded, for runs of many rounds.
  void forgetRecords() {
    rest.forgetRecords();
    recorder.calls.clear();
    recorder.sessionErrors.clear();
  }

  RestFixture rest;
  QTemporaryDir data;
  RecordingLinks recorder;
  // The engine's socket; null once the engine has dropped it.
  FakeGameSocket* socket = nullptr;
  int socketsMade = 0;
  // The disconnects of the sockets the engine has dropped.
  int droppedDisconnects = 0;
  std::mt19937 generator{12345};
};

}  // namespace tamvi::test
