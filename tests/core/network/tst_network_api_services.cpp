#include "support/rest_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// What a failing scenario does to the request, one per row of the error mapping.
enum class Scenario {
  Status400,
  Status404,
  Status500,
  Status503,
  Status302,
  Dropped,
  Refused,
  Cancelled,
  ConnectTimeout,
  ReceiveTimeout,
  BadCertificate
};

// Runs `scenario` against `path` and answers the outcome.
std::optional<ApiResult> runScenario(RestFixture& f, Scenario scenario, const QString& path) {
  auto reply = [&](int status, const QByteArray& body) {
    f.server.on("GET", path).reply(status, body);
    return f.get(f.server.url(path));
  };
  switch (scenario) {
    case Scenario::Status400:
      return reply(400, R"({"message":"bad"})");
    case Scenario::Status404:
      return reply(404, "not here");
    case Scenario::Status500:
      return reply(500, "boom");
    case Scenario::Status503:
      return reply(503, "busy");
    case Scenario::Status302:
      f.server.on("GET", path).reply(302, "").header("Location", "ftp://elsewhere/");
      return f.get(f.server.url(path));
    case Scenario::Dropped:
      f.server.on("GET", path).drop();
      return f.get(f.server.url(path));
    case Scenario::Refused:
      return f.get(
          QStringLiteral("http://127.0.0.1:%1%2").arg(HttpTestServer::unusedPort()).arg(path));
    case Scenario::Cancelled: {
      f.server.on("GET", path).hold();
      auto out = std::make_shared<std::optional<ApiResult>>();
      ApiCall call = f.api().getGetApiResponse(f.server.url(path), nullptr,
                                               [out](const ApiResult& r) { *out = r; });
      if (!QTest::qWaitFor([&] { return f.server.requests().size() == 1; }, 5000)) return {};
      call.cancel();
      (void)QTest::qWaitFor([&] { return out->has_value(); }, 5000);
      return *out;
    }
    case Scenario::ConnectTimeout: {
      f.server.on("GET", path).reply(200, "{}");
      auto out = std::make_shared<std::optional<ApiResult>>();
      f.api().getGetApiResponse(f.server.url(path), nullptr,
                                [out](const ApiResult& r) { *out = r; });
      // No event has been processed yet, so the connection cannot be up.
      f.clock.advance(NetworkApiServices::kConnectTimeoutMs);
      (void)QTest::qWaitFor([&] { return out->has_value(); }, 5000);
      return *out;
    }
    case Scenario::ReceiveTimeout: {
      f.server.on("GET", path).hold();
      auto out = std::make_shared<std::optional<ApiResult>>();
      f.api().getGetApiResponse(f.server.url(path), nullptr,
                                [out](const ApiResult& r) { *out = r; });
      if (!QTest::qWaitFor([&] { return f.server.requests().size() == 1; }, 5000)) return {};
      QTest::qWait(100);  // lets the client hear that its request went out
      f.clock.advance(NetworkApiServices::kReceiveTimeoutMs - 1);
      if (out->has_value()) return *out;
      f.clock.advance(1);
      (void)QTest::qWaitFor([&] { return out->has_value(); }, 5000);
      return *out;
    }
    case Scenario::BadCertificate:
      if (!f.server.tls()) return std::nullopt;
      f.server.on("GET", path).reply(200, "{}");
      return f.get(f.server.url(path));
  }
  return std::nullopt;
}

}  // namespace

Q_DECLARE_METATYPE(Scenario)

class NetworkApiServicesTest : public QObject {
  Q_OBJECT

 private slots:
  void successAnswersTheDecodedBody_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonValue>("expected");
    QTest::newRow("object") << QByteArray(R"({"success":true,"n":2})")
                            << QJsonValue(QJsonObject{{"success", true}, {"n", 2}});
    QTest::newRow("list") << QByteArray("[1,2]") << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("scalar") << QByteArray("true") << QJsonValue(true);
    QTest::newRow("not JSON") << QByteArray("<html>ok</html>") << QJsonValue("<html>ok</html>");
    QTest::newRow("broken JSON") << QByteArray(R"({"a":)") << QJsonValue(R"({"a":)");
    QTest::newRow("empty") << QByteArray() << QJsonValue(QString());
  }
  void successAnswersTheDecodedBody() {
    QFETCH(QByteArray, body);
    QFETCH(QJsonValue, expected);
    RestFixture f;
    f.server.on("GET", "/api/main-games-list").reply(200, body, "text/plain");
    const auto result = f.get(f.server.url("/api/main-games-list"));
    QVERIFY(result.has_value());
    QVERIFY2(result->ok(), qPrintable(result->ok() ? QString() : result->error->toString()));
    QCOMPARE(result->body, expected);
    QCOMPARE(result->raw, body);
    QCOMPARE(result->status, 200);
    QVERIFY(f.toaster.messages.isEmpty());
    QVERIFY(!f.serverErrorFlag());
  }

  void sendsTheJsonHeaderAndTheBodyAsJson() {
    RestFixture f;
    f.server.on("POST", "/api/login").reply(200, R"({"success":true})");
    f.server.on("GET", "/api/app/version").reply(200, "{}");
    const JsonBody body{{"username", "RETAIL1"}, {"password", "pw"}, {"n", 3}};
    QVERIFY(f.post(f.server.url("/api/login"), body)->ok());
    QVERIFY(f.get(f.server.url("/api/app/version?platform=windows"))->ok());
    // A QJsonObject still posts, in its own (sorted) key order.
    QVERIFY(f.post(f.server.url("/api/login"), QJsonObject{{"b", 1}, {"a", "x"}})->ok());

    const auto sent = f.server.requests();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[0].method, QByteArray("POST"));
    QCOMPARE(sent[0].path, QString("/api/login"));
    QCOMPARE(sent[0].header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
    QCOMPARE(sent[0].body, QByteArray(R"({"username":"RETAIL1","password":"pw","n":3})"));
    QCOMPARE(sent[0].header("Content-Length"), QByteArray::number(sent[0].body.size()));
    QCOMPARE(sent[1].method, QByteArray("GET"));
    QCOMPARE(sent[1].rawQuery, QString("platform=windows"));
    QCOMPARE(sent[1].header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
    QVERIFY(sent[1].body.isEmpty());
    QCOMPARE(sent[2].body, QByteArray(R"({"a":"x","b":1})"));
  }

  void failuresMapToTheirKindAndFlag_data() {
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("text");  // the exception's text form; "…" ends a known start
    QTest::addColumn<AppException::Kind>("kind");
    QTest::addColumn<bool>("flag");
    using K = AppException::Kind;
    QTest::newRow("400") << Scenario::Status400 << R"(Invalid Request: {"message":"bad"})"
                         << K::BadRequest << false;
    QTest::newRow("404") << Scenario::Status404 << "Unauthorised Request: not here"
                         << K::Unauthorised << false;
    QTest::newRow("500") << Scenario::Status500
                         << "Error During Communication: Error occurred with status code 500"
                         << K::FetchData << true;
    QTest::newRow("503") << Scenario::Status503
                         << "Error During Communication: Error occurred with status code 503"
                         << K::FetchData << false;
    QTest::newRow("302 not followed")
        << Scenario::Status302 << "Error During Communication: Error occurred with status code 302"
        << K::FetchData << false;
    QTest::newRow("cancelled") << Scenario::Cancelled
                               << "Error During Communication: Request Cancelled" << K::FetchData
                               << false;
    QTest::newRow("refused") << Scenario::Refused
                             << "Error During Communication: No Internet Connection" << K::FetchData
                             << true;
    QTest::newRow("connect time-out")
        << Scenario::ConnectTimeout
        << "Error During Communication: TIMEOUT [connectionTimeout]: The connection was not made "
           "within 25000 ms | Response: null"
        << K::FetchData << true;
    QTest::newRow("receive time-out")
        << Scenario::ReceiveTimeout
        << "Error During Communication: TIMEOUT [receiveTimeout]: No data was received for 25000 "
           "ms | Response: null"
        << K::FetchData << true;
    QTest::newRow("dropped connection")
        << Scenario::Dropped << "Error During Communication: Unexpected Error occurred: …"
        << K::FetchData << true;
    QTest::newRow("bad certificate")
        << Scenario::BadCertificate << "Error During Communication: Unexpected Error occurred: …"
        << K::FetchData << true;
  }
  void failuresMapToTheirKindAndFlag() {
    QFETCH(Scenario, scenario);
    QFETCH(QString, text);
    QFETCH(AppException::Kind, kind);
    QFETCH(bool, flag);
    // The same failure on the profile call never raises the flag.
    for (const QString& path :
         {QStringLiteral("/api/rerura_zodaru/result"), QStringLiteral("/api/profile/42")}) {
      RestFixture f;
      const auto result = runScenario(f, scenario, path);
      if (scenario == Scenario::BadCertificate && !result) QSKIP("openssl is not available");
      QVERIFY2(result.has_value(), qPrintable(path));
      QVERIFY(!result->ok());
      const QString got = result->error->toString();
      if (text.endsWith(QChar(0x2026))) {
        QVERIFY2(got.startsWith(text.chopped(1)) && got.size() > text.size(), qPrintable(got));
      } else {
        QCOMPARE(got, text);
      }
      QCOMPARE(result->error->kind(), kind);
      QCOMPARE(f.serverErrorFlag(), flag && !path.contains("/api/profile/"));
      QCOMPARE(f.toaster.messages.size(), 1);
    }
  }

  void timeOutsAreTheirOwnNotACancel() {
    // Both end the transfer with Qt's cancel; only the caller's cancel reads as one.
    RestFixture f;
    const auto timedOut = runScenario(f, Scenario::ReceiveTimeout, "/api/a");
    const auto cancelled = runScenario(f, Scenario::Cancelled, "/api/b");
    QVERIFY(timedOut && cancelled);
    QVERIFY(timedOut->error->message().startsWith("TIMEOUT [receiveTimeout]"));
    QCOMPARE(cancelled->error->message(), QString("Request Cancelled"));
  }

  void theToastNamesTheUrlTailTheTimeAndTheError() {
    RestFixture f;
    f.server.on("GET", "/api/app/version").reply(500, "boom");
    f.clock.advance(1234);  // the stopwatch starts at the request, not at the clock's zero
    f.get(f.server.url("/api/app/version?platform=windows"));
    f.server.on("GET", "/api/dir/").reply(404, "x");
    f.get(f.server.url("/api/dir/"));
    QCOMPARE(f.toaster.messages,
             (QStringList{"API Error\nURL: version?platform=windows\nMSG: Time: 0ms | Err: The "
                          "reply has the status code 500",
                          "API Error\nURL: \nMSG: Time: 0ms | Err: The reply has the status code "
                          "404"}));
    QCOMPARE(f.toaster.colors, (QList<QColor>{kErrorToastColor, kErrorToastColor}));
  }

  void theToastCarriesTheElapsedTime() {
    RestFixture f;
    runScenario(f, Scenario::ConnectTimeout, "/api/ruror12/bet");
    QCOMPARE(f.toaster.messages.size(), 1);
    QVERIFY2(f.toaster.messages[0].contains("URL: bet\nMSG: Time: 25000ms | Err: The connection"),
             qPrintable(f.toaster.messages[0]));
  }

  void aFlagAlreadyRaisedStaysRaisedOnce() {
    RestFixture f;
    int publishes = 0;
    QObject owner;
    f.connectivity().select(
        &owner, [](const ConnectivityState& s) { return s.isServerError; },
        [&](bool) { ++publishes; });
    runScenario(f, Scenario::Status500, "/api/a");
    runScenario(f, Scenario::Status500, "/api/b");
    QVERIFY(f.serverErrorFlag());
    QCOMPARE(publishes, 1);
  }

  void aGoneCallerIsNotCalledButTheFailureIsStillShown() {
    RestFixture f;
    f.server.on("GET", "/api/slow").reply(500, "").delay(100);
    bool called = false;
    auto* caller = new QObject;
    f.api().getGetApiResponse(f.server.url("/api/slow"), caller,
                              [&](const ApiResult&) { called = true; });
    delete caller;
    QTRY_COMPARE_WITH_TIMEOUT(f.toaster.messages.size(), 1, 5000);
    QVERIFY(!called);
    QVERIFY(f.serverErrorFlag());
  }

  void aCancelAfterTheEndChangesNothing() {
    RestFixture f;
    f.server.on("GET", "/api/x").reply(200, "{}");
    auto out = std::make_shared<int>(0);
    ApiCall call = f.api().getGetApiResponse(
        f.server.url("/api/x"), nullptr, [out](const ApiResult& r) { *out += r.ok() ? 1 : 100; });
    QVERIFY(call.isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(*out, 1, 5000);
    QVERIFY(!call.isRunning());
    call.cancel();
    f.clock.advance(60000);  // the stopped time-out timers stay silent
    QTest::qWait(20);
    QCOMPARE(*out, 1);
    QVERIFY(f.toaster.messages.isEmpty());
  }

  void keepsNoCookies() {
    RestFixture f;
    f.server.on("GET", "/api/a").reply(200, "{}").header("Set-Cookie", "sid=abc; Path=/");
    f.server.on("GET", "/api/b").reply(200, "{}");
    f.get(f.server.url("/api/a"));
    f.get(f.server.url("/api/b"));
    QCOMPARE(f.server.requests("/api/b").size(), 1);
    QVERIFY(f.server.requests("/api/b")[0].header("Cookie").isEmpty());
  }

  void aPostIsNeverSentTwice_data() {
    QTest::addColumn<bool>("reusedConnection");
    QTest::newRow("fresh connection") << false;
    QTest::newRow("kept-alive connection") << true;
  }
  void aPostIsNeverSentTwice() {
    // Qt sends a request again by itself when the server closes the connection before its
    // answer; a bet the server took would be booked twice. The caller hears a failure instead.
    QFETCH(bool, reusedConnection);
    RestFixture f;
    if (reusedConnection) {
      f.server.on("GET", "/api/warm").reply(200, "{}");
      QVERIFY(f.get(f.server.url("/api/warm")).has_value());
    }
    f.server.on("POST", "/api/bet").drop();
    const auto result = f.post(f.server.url("/api/bet"), QJsonObject{{"total_bet", 20}});
    QVERIFY(result.has_value());
    QVERIFY(!result->ok());
    QCOMPARE(result->error->kind(), AppException::Kind::FetchData);
    QTest::qWait(200);  // a second copy would arrive now
    QCOMPARE(f.server.requests("/api/bet").size(), 1);
    QCOMPARE(f.server.requests("/api/bet")[0].json()["total_bet"].toInt(), 20);
  }

  // A server times out a connection that has sat idle with "408 Request Timeout" and closes it;
  // a request sent as that answer crosses it reads the 408. The server took nothing, so the
  // request goes once more on a new connection, a bet too, and no more than once.
  void aRequestAnsweredWithAnIdleTimeOutIsSentOnceMoreOnANewConnection_data() {
    QTest::addColumn<bool>("post");
    QTest::newRow("results (GET)") << false;
    QTest::newRow("bet (POST)") << true;
  }
  void aRequestAnsweredWithAnIdleTimeOutIsSentOnceMoreOnANewConnection() {
    QFETCH(bool, post);
    RestFixture f;
    f.server.timeOutIdleConnections(100);
    f.server.on("GET", "/api/profile/101").reply(200, R"({"success":true})");
    f.server.on(post ? "POST" : "GET", "/api/x").reply(200, R"({"success":true,"n":1})");
    QVERIFY(f.get(f.server.url("/api/profile/101"))->ok());
    QCOMPARE(f.server.connectionsAccepted(), 1);
    QTest::qWait(300);  // the server times the kept-alive connection out

    const JsonBody bet{{"user_id", "101"}, {"total_bet", 20}};
    const auto result = post ? f.post(f.server.url("/api/x"), bet) : f.get(f.server.url("/api/x"));
    QVERIFY(result.has_value());
    QVERIFY2(result->ok(), qPrintable(result->ok() ? QString() : result->error->toString()));
    QCOMPARE(result->status, 200);
    QCOMPARE(result->body.toObject()["n"].toInt(), 1);
    QCOMPARE(f.server.connectionsAccepted(), 2);
    QCOMPARE(f.server.requests("/api/x").size(), 1);
    if (post) QCOMPARE(f.server.requests("/api/x")[0].body, bet.toJson());
    QVERIFY(f.toaster.messages.isEmpty());
    QVERIFY(!f.serverErrorFlag());
  }

  void aSecond408IsAFailure() {
    RestFixture f;
    f.server.on("POST", "/api/bet").reply(408, "");
    const auto result = f.post(f.server.url("/api/bet"), QJsonObject{{"total_bet", 20}});
    QVERIFY(result.has_value());
    QVERIFY(!result->ok());
    QCOMPARE(result->status, 408);
    QCOMPARE(result->error->kind(), AppException::Kind::FetchData);
    QTest::qWait(200);  // a third copy would arrive now
    QCOMPARE(f.server.requests("/api/bet").size(), 2);
    QCOMPARE(f.toaster.messages.size(), 1);
  }

  void disposingTheClientDropsRequestsInFlight() {
    RestFixture f;
    f.server.on("GET", "/api/stuck").hold();
    bool called = false;
    f.api().getGetApiResponse(f.server.url("/api/stuck"), nullptr,
                              [&](const ApiResult&) { called = true; });
    QTRY_COMPARE_WITH_TIMEOUT(f.server.requests().size(), 1, 5000);
    f.container.invalidate(networkApiServiceProvider);
    f.clock.advance(60000);
    QTest::qWait(20);
    QVERIFY(!called);
    QVERIFY(f.toaster.messages.isEmpty());
  }
};

QTEST_MAIN(NetworkApiServicesTest)
#include "tst_network_api_services.moc"
