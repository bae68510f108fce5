// The replies read inside the holders that send their requests: bets and ticket claims of the
// three games, the login and the update check. Every route answers the input as its body, over
// real HTTP, and each holder reads it as it would the server's.

#include "fuzz_input.h"

#include "support/account_fixture.h"
#include "support/card_game_harness.h"
#include "support/rerura_zodaru_harness.h"

#include "core/services/update/app_update_service.h"
#include "core/services/update/installer_verifier.h"
#include "core/services/update/process_launcher.h"
#include "features/auth/auth_notifier.h"

#include <QApplication>

#include <QTest>
#include <cstdlib>

using namespace tamvi;
using namespace tamvi::test;

namespace {

struct NoLauncher final : ProcessLauncher {
  bool startDetached(const QString&) override { return false; }
  void exitApplication(int) override {}
};

struct Replies {
  CardGameHarness<Ruror12Game> ruror12;
  CardGameHarness<QuorloJokerGame> quorlo;
  ReruraHarness rerura;
  AccountFixture account;
  NoLauncher launcher;
  std::unique_ptr<AuthenticodeVerifier> verifier;
  std::unique_ptr<AppUpdateService> update;
  QWidget host;

  Replies() {
    verifier = std::make_unique<AuthenticodeVerifier>(QString(), account.clock);
    AppConfig config = account.config;
    config.appVersion = QStringLiteral("1.2.0");
    update = std::make_unique<AppUpdateService>(config, account.clock, *verifier, launcher);
    ruror12.bets().printReceipt = [](const QJsonObject&, const QJsonArray&, QObject*) {};
    quorlo.bets().printReceipt = [](const QJsonObject&, const QJsonArray&, QObject*) {};
  }

  void answerWith(const QByteArray& body) {
    for (HttpTestServer* server : {&ruror12.server, &quorlo.server}) {
      for (const char* route : {"bet", "check-ticket", "bet_history"}) {
        server
            ->on("POST",
                 QString("%1%2").arg(
                     server == &ruror12.server ? "/api/ruror12/" : "/api/zodiridiz/", route))
            .reply(200, body);
      }
    }
    for (const char* route : {"/api/rerura_zodaru/bet", "/api/rerura_zodaru/check-ticket"}) {
      rerura.server().on("POST", route).reply(200, body);
    }
    rerura.server().on("GET", "/api/rerura_zodaru/bet_history").reply(200, body);
    account.server.on("POST", "/api/login").reply(200, body);
    account.server.on("GET", "/api/app/version").reply(200, body);
  }

  void run(const QByteArray& body) {
    answerWith(body);
    int pending = 7;
    auto one = [&pending] { --pending; };
    const QJsonObject bet =
        cards::CardBetRequest{"101", {{3, 10}}, "10:00", "10:02", false}.toJson();
    ruror12.bets().betApi(bet, [one](cards::CardBetNotifier::Outcome) { one(); });
    quorlo.bets().betApi(bet, [one](cards::CardBetNotifier::Outcome) { one(); });
    ruror12.bets().checkTicketApi(QStringLiteral("T1"), [one](const QJsonObject&) { one(); });
    rerura.bets().reruraZodaruBetApi({{7, 10, 1}}, false, [one] { one(); });
    rerura.bets().checkTicketApi(QStringLiteral("T1"), [one](const QJsonObject&) { one(); });
    update->checkForUpdates(&host, [one](bool) { one(); });
    account.container.read(authProvider).loginApi(QStringLiteral("DEMO"), QStringLiteral("pw"));
    one();
    (void)QTest::qWaitFor([&] { return pending <= 0; }, 3000);
    (void)QTest::qWaitFor([&] { return !account.container.read(authProvider).state().loading; },
                          3000);
    // An offered update opens its dialog over the host: close it for the next input.
    qDeleteAll(host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    for (ManualClock* clock : {&ruror12.clock, &quorlo.clock, &rerura.clock(), &account.clock}) {
      clock->advance(30000);  // whatever waits on a timer (a settling bet, a retry) runs out
    }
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
