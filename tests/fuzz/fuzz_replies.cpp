// The replies read inside the holders that send their requests: bets and ticket claims of the
// three games, the login and the update check. Every route answers the input as its body, over
// real HTTP, and each holder reads it as it would the server's. A bet whose answer does not read
// is settled from the bet history, which answers the input too; whatever is still unsettled then
// is settled from a history that holds no ticket of it. So every input ends at rest: no bet
// unsettled, no request in flight. An input then runs alone as it runs in a corpus, and with
// libFuzzer's main, whose exit ends Qt Network's own statics before our world, no network thread
// starts a request on them.

#include "fuzz_input.h"

#include "support/account_fixture.h"
#include "support/card_game_harness.h"
#include "support/rerura_zodaru_harness.h"
#include "support/watched_api.h"

#include "core/services/update/app_update_service.h"
#include "core/services/update/installer_verifier.h"
#include "core/services/update/process_launcher.h"
#include "features/auth/auth_notifier.h"

#include <QApplication>

#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace tamvi;
using namespace tamvi::test;

namespace {

struct NoLauncher final : ProcessLauncher {
  bool startDetached(const QString&) override { return false; }
  void exitApplication(int) override {}
};

// A request on loopback ends within milliseconds: a wait for answers stops at this.
constexpr int kAnswersWaitMs = 3000;
// Virtual time moved on a time: past every retry of a bet's settlement (a look with no answer
// is asked again after at most 30 s), and past the update check's time-out.
constexpr int kSettleStepMs = 30000;
// Steps a settlement takes at the most: a look on the input's history, then two that find no
// ticket of the bet, each with what it starts (a page more, the wallet read after it).
constexpr int kSettleSteps = 8;

// The watched REST client of `container`, which must not have made its own yet.
WatchedApi& watched(ProviderContainer& container) {
  WatchedApi* api = watchApi(container);
  if (!api) std::abort();
  return *api;
}

struct Replies {
  CardGameHarness<Ruror12Game> ruror12;
  CardGameHarness<QuorloJokerGame> quorlo;
  ReruraHarness rerura;
  AccountFixture account;
  NoLauncher launcher;
  std::unique_ptr<AuthenticodeVerifier> verifier;
  std::unique_ptr<AppUpdateService> update;
  QWidget host;
  const std::vector<WatchedApi*> apis{&watched(ruror12.container), &watched(quorlo.container),
                                      &watched(rerura.rest.container), &watched(account.container)};

  Replies() {
    verifier = std::make_unique<AuthenticodeVerifier>(QString(), account.clock);
    AppConfig config = account.config;
    config.appVersion = QStringLiteral("1.2.0");
    update = std::make_unique<AppUpdateService>(config, account.clock, *verifier, launcher);
    ruror12.bets().printReceipt = [](const QJsonObject&, const QJsonArray&, QObject*) {};
    quorlo.bets().printReceipt = [](const QJsonObject&, const QJsonArray&, QObject*) {};
  }

  void answerWith(const QByteArray& body) {
    for (auto* game : {&ruror12.server, &quorlo.server}) {
      const QString prefix = game == &ruror12.server ? "/api/ruror12/" : "/api/zodiridiz/";
      for (const char* route : {"bet", "check-ticket"}) {
        game->on("POST", prefix + route).reply(200, body);
      }
      game->on("GET", prefix + "bet_history").reply(200, body);
    }
    for (const char* route : {"/api/rerura_zodaru/bet", "/api/rerura_zodaru/check-ticket"}) {
      rerura.server().on("POST", route).reply(200, body);
    }
    rerura.server().on("GET", "/api/rerura_zodaru/bet_history").reply(200, body);
    account.server.on("POST", "/api/login").reply(200, body);
    account.server.on("GET", "/api/app/version").reply(200, body);
  }
  // The bet histories as the server has them when none of the bets was booked.
  void answerNothingBooked() {
    const QByteArray cards =
        R"({"success":true,"message":"Bet history","result_count":0,"data":[]})";
    ruror12.server.on("GET", "/api/ruror12/bet_history").reply(200, cards);
    quorlo.server.on("GET", "/api/zodiridiz/bet_history").reply(200, cards);
    rerura.server()
        .on("GET", "/api/rerura_zodaru/bet_history")
        .reply(200, R"({"success":true,"message":"Bet history","result_count":0,)"
                    R"("history_rerurazodaru":[]})");
  }

  bool busy() const {
    return std::any_of(apis.begin(), apis.end(), [](WatchedApi* api) { return api->busy(); });
  }
  bool atRest() {
    const auto idle = [](const auto& bets) {
      return !bets.state().loading && !bets.state().ticketLoading;
    };
    return !busy() && idle(ruror12.bets()) && idle(quorlo.bets()) && idle(rerura.bets()) &&
           !account.container.read(authProvider).state().loading;
  }
  // Moves virtual time on until every bet is settled: on this input's history first, then on
  // one that holds no ticket of the bet. False when that did not bring every holder to rest.
  bool settleAll() {
    for (int step = 0; step < kSettleSteps; ++step) {
      for (ManualClock* clock : {&ruror12.clock, &quorlo.clock, &rerura.clock(), &account.clock}) {
        clock->advance(kSettleStepMs);
      }
      (void)QTest::qWaitFor([this] { return !busy(); }, kAnswersWaitMs);
      if (atRest()) return true;
      if (step == 0) answerNothingBooked();
    }
    return false;
  }

  void run(const QByteArray& body) {
    answerWith(body);
    // Shared with the answers, which may come after this input has returned.
    const auto unanswered = std::make_shared<int>(5);
    auto answered = [unanswered] { --*unanswered; };
    const auto checked = std::make_shared<bool>(false);
    const QJsonObject bet =
        cards::CardBetRequest{"101", {{3, 10}}, "10:00", "10:02", false}.toJson();
    ruror12.bets().betApi(bet, [answered](cards::CardBetNotifier::Outcome) { answered(); });
    quorlo.bets().betApi(bet, [answered](cards::CardBetNotifier::Outcome) { answered(); });
    ruror12.bets().checkTicketApi(QStringLiteral("T1"),
                                  [answered](const QJsonObject&) { answered(); });
    rerura.bets().reruraZodaruBetApi({{7, 10, 1}}, false, [answered] { answered(); });
    rerura.bets().checkTicketApi(QStringLiteral("T1"),
                                 [answered](const QJsonObject&) { answered(); });
    update->checkForUpdates(&host, [checked](bool) { *checked = true; });
    account.container.read(authProvider).loginApi(QStringLiteral("DEMO"), QStringLiteral("pw"));
    (void)QTest::qWaitFor([&] { return *checked && !busy(); }, kAnswersWaitMs);
    // Its answer is never given then: the check ends here, not as the application goes.
    if (!*checked) update->cancelCheck();
    // An offered update opens its dialog over the host: close it for the next input.
    qDeleteAll(host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    // A holder at rest has answered its caller: a bet or a claim left without an outcome would
    // leave the retailer guessing.
    if (settleAll() && *unanswered != 0) __builtin_trap();
    // No event loop runs between inputs: delete what was released with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ruror12.forgetRecords();
    quorlo.forgetRecords();
    rerura.forgetRecords();
    account.forgetRecords();
  }
};

Replies* replies = nullptr;

}  // namespace

extern "C" void tamviFuzzEnd() { fuzz::endQtWorld(replies); }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  new QApplication(*argc, *argv);
  replies = new Replies;
  std::atexit(tamviFuzzEnd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  replies->run(fuzz::bytes(data, size));
  return 0;
}
