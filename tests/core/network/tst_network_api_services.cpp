/*
 * Drives the REST client against local HTTP servers and checks what a caller, the toast and the
 * server-error flag each get to see. A test scripts a reply on the fixture's server, sends a GET
 * or POST through the fixture, then compares the ApiResult with the toasts and the flag. Time-outs
 * are reached by advancing the fixture's clock, while sockets and decoding run in real time on the
 * event loop, so a test must wait for a request to arrive or a result to come before it checks.
 * LimitedRest swaps in a client with a chosen body limit for the tests on size, nesting and
 * decoding.
 */
#include "support/large_replies.h"
#include "support/rest_fixture.h"

#include "core/network/reply_body.h"
#include "core/utils/json_number_text.h"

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
  // Scripts the answer before the request goes out, so the server already knows the path when the
  // GET reaches it.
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
      // The fixture's own server plays no part here: the address points at a port with no
      // listener, so the connection itself fails.
      return f.get(
          QStringLiteral("http://127.0.0.1:%1%2").arg(HttpTestServer::unusedPort()).arg(path));
    case Scenario::Cancelled: {
      f.server.on("GET", path).hold();
      // The outcome lives on the heap and is shared with the callback. Should the wait below run
      // out and this function return, a late answer still writes to live memory.
      auto out = std::make_shared<std::optional<ApiResult>>();
      ApiCall call = f.api().getGetApiResponse(f.server.url(path), nullptr,
                                               [out](const ApiResult& r) { *out = r; });
      // The reply is held, so the call cannot end by itself before the cancel. The count takes in
      // the requests of the whole fixture, so on a fresh one this waits for the first to arrive.
      // If none does, the empty outcome fails the has_value() check in the test.
      if (!QTest::qWaitFor([&] { return f.server.requests().size() == 1; }, 5000)) return {};
      call.cancel();
      (void)QTest::qWaitFor([&] { return out->has_value(); }, 5000);
      return *out;
    }
    case Scenario::ConnectTimeout: {
      f.server.on("GET", path).reply(200, "{}");
      auto out = std::make_shared<std::optional<ApiResult>>();
      // The returned ApiCall is dropped at once. That must not end the request, because its result
      // is still awaited below.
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
      // The held reply leaves the receive time-out as the way this call ends. The clock is moved
      // only after the server has the request, or the connect time-out could be what fires.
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
      // Without TLS there is no certificate to reject, and the empty outcome lets the test skip
      // the row. With it the server would answer 200, so a failure has to come from the handshake.
      if (!f.server.tls()) return std::nullopt;
      f.server.on("GET", path).reply(200, "{}");
      return f.get(f.server.url(path));
  }
  // Each enumerator returns above; this line answers a value outside the enum and spares the
  // function an end without a return.
  return std::nullopt;
}

constexpr qint64 kMb = 1024 * 1024;
// The longest the screen may wait on one reply: beyond a loaded test machine's jitter,
// far below the seconds a decode of megabytes on the screen's thread takes.
constexpr qint64 kMaxStallMs = 500;

// The process's resident memory now and at its highest since resetPeakResident(), in bytes; 0
// off Linux.
qint64 residentBytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    // A line such as "VmRSS: 2048 kB" loses its field name and padding, keeps its first word,
    // 2048, and is answered as 2097152 bytes. The caller passes the colon with the name, so a
    // longer field name with the same start does not match.
    if (line.startsWith(field))
      return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong() * 1024;
  }
  return 0;
}
void resetPeakResident() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  // On Linux, writing 5 here sets the peak resident size back to the current one, so a later VmHWM
  // covers only what happened since. If the file cannot be opened, the old peak stays.
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// A REST fixture whose client refuses bodies past `limit`.
struct LimitedRest : RestFixture {
  // The override is installed in the constructor, before a test asks api() for the client, so that
  // client is built with this limit. The factory may run after the constructor has returned, which
  // is why it captures `limit` by value.
  explicit LimitedRest(qint64 limit) {
    container.overrideWith(networkApiServiceProvider,
                           [limit](ProviderRef& ref) -> std::unique_ptr<BaseApiServices> {
                             return std::make_unique<NetworkApiServices>(
                                 ref.container(), ref.read(clockProvider), limit);
                           });
  }
  // Sends a GET of `url` and waits for its result, however long the decode takes, while `stall`
  // watches the loop.
  std::optional<ApiResult> fetch(const QString& url, LoopStallWatch& stall) {
    // The callback shares ownership of the outcome, so one that comes after the minute's wait
    // still has somewhere to write. In that case the caller gets an empty optional.
    auto out = std::make_shared<std::optional<ApiResult>>();
    api().getGetApiResponse(url, nullptr, [out](const ApiResult& r) { *out = r; });
    (void)QTest::qWaitFor([&] { return out->has_value(); }, 60000);
    // Read before returning, so the figure covers the send, the transfer and the decode but not
    // the checks the test makes afterwards.
    stalledMs = stall.longestMs();
    return *out;
  }
  qint64 stalledMs = 0;
};

// Many small records, as a long list from the server: what is costly to decode.
QByteArray manyRecords(qsizetype size) {
  // `size` is a target, not an exact length: the loop stops after the record that reaches it, and
  // the closing "]}" comes on top. The spare 64 bytes leave room for that without another
  // allocation.
  QByteArray out = R"({"success":true,"data":[)";
  out.reserve(size + 64);
  for (int i = 0; out.size() < size; ++i) {
    if (i > 0) out += ',';
    // The ids count up from 0, so the last id is the number of records less one, which the
    // large-body test relies on. The amount is written 10.0, a form that a plain number does not
    // keep once decoded.
    out += R"({"id":)" + QByteArray::number(i) + R"(,"name":"row )" + QByteArray::number(i) +
           R"(","amount":10.0})";
  }
  return out + "]}";
}

}  // namespace

// The test tables store their cells through Qt's meta-type system. The macro specialises one of
// Qt's own templates, so it has to stand outside the anonymous namespace that holds the enum.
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
    // Text that does not parse is still a success and comes through as a string, unchanged. That
    // holds for the cut-off object in the next row too, and an empty body answers an empty string
    // rather than null.
    QTest::newRow("not JSON") << QByteArray("<html>ok</html>") << QJsonValue("<html>ok</html>");
    QTest::newRow("broken JSON") << QByteArray(R"({"a":)") << QJsonValue(R"({"a":)");
    QTest::newRow("empty") << QByteArray() << QJsonValue(QString());
  }
  void successAnswersTheDecodedBody() {
    QFETCH(QByteArray, body);
    QFETCH(QJsonValue, expected);
    RestFixture f;
    // Served as text/plain on purpose: decoding must go by the body and not by the announced
    // content type.
    f.server.on("GET", "/api/main-games-list").reply(200, body, "text/plain");
    const auto result = f.get(f.server.url("/api/main-games-list"));
    QVERIFY(result.has_value());
    // The message may be built even when the check passes, so the error is read only if there is
    // one.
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
    // The keys are deliberately out of alphabetical order. JsonBody must send them as listed here,
    // username, password, n, and the comparison of raw bytes below would fail if they were sorted.
    const JsonBody body{{"username", "RETAIL1"}, {"password", "pw"}, {"n", 3}};
    QVERIFY(f.post(f.server.url("/api/login"), body)->ok());
    QVERIFY(f.get(f.server.url("/api/app/version?platform=windows"))->ok());
    // A QJsonObject still posts, in its own (sorted) key order.
    QVERIFY(f.post(f.server.url("/api/login"), QJsonObject{{"b", 1}, {"a", "x"}})->ok());

    const auto sent = f.server.requests();
    // Each call above waited for its answer before the next went out, so the requests stand in the
    // order they were written.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[0].method, QByteArray("POST"));
    QCOMPARE(sent[0].path, QString("/api/login"));
    QCOMPARE(sent[0].header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
    QCOMPARE(sent[0].body, QByteArray(R"({"username":"RETAIL1","password":"pw","n":3})"));
    QCOMPARE(sent[0].header("Content-Length"), QByteArray::number(sent[0].body.size()));
    QCOMPARE(sent[1].method, QByteArray("GET"));
    QCOMPARE(sent[1].rawQuery, QString("platform=windows"));
    // A GET carries the JSON content type as well, although it has no body.
    QCOMPARE(sent[1].header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
    QVERIFY(sent[1].body.isEmpty());
    QCOMPARE(sent[2].body, QByteArray(R"({"a":"x","b":1})"));
  }

  void failuresMapToTheirKindAndFlag_data() {
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("text");  // the exception's text form; "…" ends a known start
    QTest::addColumn<AppException::Kind>("kind");
    // The flag expected on an ordinary path; the test itself lowers the expectation for the
    // profile path, so a row needs only one value.
    QTest::addColumn<bool>("flag");
    using K = AppException::Kind;
    QTest::newRow("400") << Scenario::Status400 << R"(Invalid Request: {"message":"bad"})"
                         << K::BadRequest << false;
    QTest::newRow("404") << Scenario::Status404 << "Unauthorised Request: not here"
                         << K::Unauthorised << false;
    QTest::newRow("500") << Scenario::Status500
                         << "Error During Communication: Error occurred with status code 500"
                         << K::FetchData << true;
    // Same kind and same wording as a 500, yet no flag: the kind alone does not decide whether the
    // server-error panel is raised.
    QTest::newRow("503") << Scenario::Status503
                         << "Error During Communication: Error occurred with status code 503"
                         << K::FetchData << false;
    QTest::newRow("302 not followed")
        << Scenario::Status302
        << "Error During Communication: Redirect Not Followed: status code 302" << K::FetchData
        << false;
    QTest::newRow("cancelled") << Scenario::Cancelled
                               << "Error During Communication: Request Cancelled" << K::FetchData
                               << false;
    QTest::newRow("refused") << Scenario::Refused
                             << "Error During Communication: No Internet Connection" << K::FetchData
                             << true;
    // The 25000 in the text ties the row to the client's time-out constants, so changing one of
    // them means changing the message here.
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
    // The rest of this message comes from the network layer and may vary by platform, so the row
    // gives only the known start.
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
      // A new fixture for each path keeps the flag and the toast of the first run from counting in
      // the second.
      RestFixture f;
      const auto result = runScenario(f, scenario, path);
      if (scenario == Scenario::BadCertificate && !result) QSKIP("openssl is not available");
      QVERIFY2(result.has_value(), qPrintable(path));
      QVERIFY(!result->ok());
      const QString got = result->error->toString();
      // U+2026 is the "…" that closes an open-ended text. It is chopped off before the prefix is
      // compared, and since the length still counts it, the message must run at least two
      // characters past the prefix. An error with nothing after "occurred: " therefore fails.
      if (text.endsWith(QChar(0x2026))) {
        QVERIFY2(got.startsWith(text.chopped(1)) && got.size() > text.size(), qPrintable(got));
      } else {
        QCOMPARE(got, text);
      }
      QCOMPARE(result->error->kind(), kind);
      // A 500, for instance, must raise the flag on the result path and leave it down on
      // /api/profile/42.
      QCOMPARE(f.serverErrorFlag(), flag && !path.contains("/api/profile/"));
      // One toast is due whatever the flag says, for a cancelled call and for the profile path
      // too.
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
    // The toast shows what follows the last slash, query included. This address ends in a slash,
    // so its URL line is expected to be empty.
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
    // The scenario moves the clock by exactly the connect time-out, so the elapsed time is known
    // to the millisecond: 25000. The tail of the path, "bet", is the URL shown.
    runScenario(f, Scenario::ConnectTimeout, "/api/ruror12/bet");
    QCOMPARE(f.toaster.messages.size(), 1);
    QVERIFY2(f.toaster.messages[0].contains("URL: bet\nMSG: Time: 25000ms | Err: The connection"),
             qPrintable(f.toaster.messages[0]));
  }

  void aFlagAlreadyRaisedStaysRaisedOnce() {
    RestFixture f;
    int publishes = 0;
    QObject owner;
    // The selector narrows the state to the flag, so the counter rises when the flag is published.
    // Two failures in a row raise it once: the second finds it already true and must not notify
    // again.
    f.connectivity().select(
        &owner, [](const ConnectivityState& s) { return s.isServerError; },
        [&](bool) { ++publishes; });
    runScenario(f, Scenario::Status500, "/api/a");
    runScenario(f, Scenario::Status500, "/api/b");
    QVERIFY(f.serverErrorFlag());
    QCOMPARE(publishes, 1);
  }

  // A caller that has gone (a loading screen that gave up) must not have its late failure cover
  // the screen that followed with the server-error panel.
  void aGoneCallerIsNotCalledButTheFailureIsStillShownAndCoversNothing() {
    RestFixture f;
    // The delay leaves time to delete the caller while its request is still out.
    f.server.on("GET", "/api/slow").reply(500, "").delay(100);
    bool called = false;
    auto* caller = new QObject;
    f.api().getGetApiResponse(f.server.url("/api/slow"), caller,
                              [&](const ApiResult&) { called = true; });
    delete caller;
    // The toast is the sign that the failure has been handled. Checked any earlier, the two
    // negatives below would hold simply because nothing had happened yet.
    QTRY_COMPARE_WITH_TIMEOUT(f.toaster.messages.size(), 1, 5000);
    QVERIFY(!called);
    QVERIFY(!f.serverErrorFlag());
  }

  void aCancelAfterTheEndChangesNothing() {
    RestFixture f;
    f.server.on("GET", "/api/x").reply(200, "{}");
    // A success adds 1 and a failure 100, so the sum tells what was heard: 1 is a single success,
    // 2 would be a repeated one and 101 a success followed by a late failure.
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
    // Path=/ makes the cookie match /api/b as well, so a client that kept cookies would send it
    // back with the next request.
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
      // This exchange leaves an open connection behind for the POST to use. A reused connection is
      // a case of its own, since a close there can look like an idle connection that ran out,
      // which invites a resend.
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
    // The server gives up idle connections after 100 ms and the test waits 300 ms, so the
    // connection opened by the profile call has been timed out before the next request is sent.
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
    // One connection served the profile call and the second carried the repeat. The single /api/x
    // request on record shows that the server took the bet once, although the client may have sent
    // it twice.
    QCOMPARE(f.server.connectionsAccepted(), 2);
    QCOMPARE(f.server.requests("/api/x").size(), 1);
    // The repeat must carry the same bytes as the first attempt, with the keys still in the order
    // given.
    if (post) QCOMPARE(f.server.requests("/api/x")[0].body, bet.toJson());
    QVERIFY(f.toaster.messages.isEmpty());
    QVERIFY(!f.serverErrorFlag());
  }

  // Qt follows a redirect by itself: a bet answered with a 302 to another host went on there, and
  // that host's made-up booking came back as the server's answer. A 3xx is the answer.
  void aRedirectIsNotFollowed_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<int>("status");
    // Two methods and five statuses make ten rows. Some clients turn a POST into a GET on certain
    // of these statuses and repeat it unchanged on others, so each is tried with both.
    for (const char* method : {"GET", "POST"}) {
      for (int status : {301, 302, 303, 307, 308}) {
        QTest::addRow("%s %d", method, status) << QByteArray(method) << status;
      }
    }
  }
  void aRedirectIsNotFollowed() {
    QFETCH(QByteArray, method);
    QFETCH(int, status);
    RestFixture f;
    // The second server is ready to answer with a success, so a client that followed the redirect
    // would show it twice: in an ok result and in this server's list of requests.
    HttpTestServer elsewhere;
    elsewhere.on(method, "/api/bet").reply(200, R"({"success":true,"status":200})");
    f.server.on(method, "/api/bet")
        .reply(status, "moved")
        .header("Location", elsewhere.url("/api/bet").toLatin1());
    const JsonBody bet{{"user_id", "101"}, {"total_bet", 20}};
    const auto result =
        method == "GET" ? f.get(f.server.url("/api/bet")) : f.post(f.server.url("/api/bet"), bet);
    QVERIFY(result.has_value());
    QVERIFY(!result->ok());
    // The result keeps the status the server sent even though the call counts as failed.
    QCOMPARE(result->status, status);
    QCOMPARE(result->error->kind(), AppException::Kind::FetchData);
    QCOMPARE(result->error->toString(),
             QStringLiteral("Error During Communication: Redirect Not Followed: status code %1")
                 .arg(status));
    QCOMPARE(f.toaster.messages.size(), 1);
    QVERIFY2(f.toaster.messages.first().endsWith(
                 QStringLiteral("The reply redirects elsewhere, status code %1").arg(status)),
             qPrintable(f.toaster.messages.first()));
    QVERIFY(!f.serverErrorFlag());
    QTest::qWait(200);  // a request sent on would arrive now
    QCOMPARE(f.server.requests("/api/bet").size(), 1);
    QVERIFY(elsewhere.requests().isEmpty());
  }

  void aSecond408IsAFailure() {
    RestFixture f;
    // The scripted 408 answers the repeat as well as the first request, which is how the retry is
    // made to run out. The two requests counted below are the original and its one repeat.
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

  // A body past the limit ends its reply as soon as the limit is passed (at its announced
  // length, else at the byte past it), however large the rest would be: the screen never waits
  // for it to arrive or to decode.
  void aBodyPastTheLimitIsRefusedAsItArrives_data() {
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QString>("text");
    const QString fourMb = "Error During Communication: The reply is larger than 4 MB";
    const QString oneMb = "Error During Communication: The reply is larger than 1 MB";
    const qint64 byDefault = NetworkApiServices::kDefaultMaxReplyBytes;
    QTest::newRow("50 MB, its length announced") << byDefault << 50 * kMb << true << fourMb;
    QTest::newRow("50 MB, chunked") << byDefault << 50 * kMb << false << fourMb;
    // The limit is 1048576 bytes and this body has 1048577. Together with the rows in the next
    // test that fill the limit exactly, it pins the bound as inclusive.
    QTest::newRow("a byte past, its length announced") << kMb << kMb + 1 << true << oneMb;
    QTest::newRow("a byte past, chunked") << kMb << kMb + 1 << false << oneMb;
  }
  void aBodyPastTheLimitIsRefusedAsItArrives() {
    QFETCH(qint64, limit);
    QFETCH(qint64, size);
    QFETCH(bool, announced);
    QFETCH(QString, text);
    // Made once outside the loop, so a body of up to 50 MB is built a single time and serves both
    // paths.
    TrickleServer big(paddedJson(R"("success":true)", size), 256 * 1024, announced);
    for (const QString& path : {QStringLiteral("/api/login"), QStringLiteral("/api/profile/101")}) {
      LimitedRest f(limit);
      LoopStallWatch stall;
      const auto result = f.fetch(big.url(path), stall);
      QVERIFY2(result.has_value(), qPrintable(path));
      QVERIFY(!result->ok());
      QCOMPARE(result->error->toString(), text);
      QCOMPARE(result->error->kind(), AppException::Kind::FetchData);
      // Nothing of the part that did arrive is handed to the caller.
      QVERIFY(result->raw.isEmpty());
      QCOMPARE(f.toaster.messages.size(), 1);
      // The toast leaves out the "Error During Communication" prefix: section() drops everything
      // up to the first ": ", which leaves "The reply is larger than 4 MB".
      QVERIFY2(f.toaster.messages[0].endsWith("Err: " + text.section(": ", 1)),
               qPrintable(f.toaster.messages[0]));
      QCOMPARE(f.serverErrorFlag(), !path.contains("/api/profile/"));
      QVERIFY2(f.stalledMs < kMaxStallMs, qPrintable(QString::number(f.stalledMs)));
    }
  }

  // A server that sends as fast as the connection goes: Qt's network thread reads ahead of the
  // client into a buffer of its own, which held the whole 50 MB before the limit could act.
  void aFloodPastTheLimitTakesInLittleMemory_data() {
    QTest::addColumn<bool>("announced");
    QTest::newRow("its length announced") << true;
    QTest::newRow("chunked") << false;
  }
  void aFloodPastTheLimitTakesInLittleMemory() {
#ifndef __linux__
    QSKIP("reads the process's memory from /proc");
#endif
    QFETCH(bool, announced);
    FloodServer flood(paddedJson(R"("success":true)", 50 * kMb), announced);
    LimitedRest f(NetworkApiServices::kDefaultMaxReplyBytes);
    LoopStallWatch stall;
    // The order matters. The server's 50 MB body lives in this same process, so it is built first
    // and is already part of `before`; the peak is reset next, and the fetch comes last. What
    // remains in `grown` is the highest rise during the transfer.
    resetPeakResident();
    const qint64 before = residentBytes("VmRSS:");
    const auto result = f.fetch(flood.url("/api/profile/101"), stall);
    const qint64 grown = residentBytes("VmHWM:") - before;
    QVERIFY(result.has_value());
    QCOMPARE(result->error->toString(),
             QString("Error During Communication: The reply is larger than 4 MB"));
#ifndef __SANITIZE_ADDRESS__  // whose quarantine keeps every freed block resident a while
    // The bound lies well above the 4 MB the client may take in and well below the 50 MB that
    // reading the whole body ahead would cost.
    QVERIFY2(grown < 16 * kMb, qPrintable(QString::number(grown / kMb) + " MB"));
#else
    Q_UNUSED(grown);
#endif
    QVERIFY2(f.stalledMs < kMaxStallMs, qPrintable(QString::number(f.stalledMs)));
  }

  void aBodyWithinTheLimitStillDecodes_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("announced");
    // The 1.50 is there for its trailing zero: as a number it is just 1.5, so only the raw bytes
    // and the number text can show how it was written.
    const QByteArray filled = paddedJson(R"("success":true,"n":1.50)", kMb);
    const QByteArray under = paddedJson(R"("success":true,"n":1.50)", kMb - 1);
    const QByteArray small = paddedJson(R"("success":true,"n":1.50)", 1000);
    QTest::newRow("filling it, announced") << filled << true;
    QTest::newRow("filling it, chunked") << filled << false;
    QTest::newRow("a byte under, announced") << under << true;
    QTest::newRow("a byte under, chunked") << under << false;
    QTest::newRow("small, chunked") << small << false;
    // Records overshoot their target slightly. With five-digit ids the last one adds up to 46
    // bytes, comma included, from at most one byte short of the target, and "]}" adds 2. That is
    // 47 bytes over at worst, so aiming 100 below the limit stays within it.
    QTest::newRow("records, chunked") << manyRecords(kMb - 100) << false;
    QTest::newRow("nested to the bound")
        << nestedJson(R"("success":true)", NetworkApiServices::kMaxReplyDepth) << true;
    // The 500 brackets would far exceed the bound of 64 levels if they were counted, but inside a
    // string they are only text.
    QTest::newRow("brackets in a string do not nest")
        << QByteArray(R"({"success":true,"text":")" + QByteArray(500, '[') + R"("})") << true;
  }
  void aBodyWithinTheLimitStillDecodes() {
    QFETCH(QByteArray, body);
    QFETCH(bool, announced);
    LimitedRest f(kMb);
    TrickleServer server(body, 64 * 1024, announced);
    LoopStallWatch stall;
    const auto result = f.fetch(server.url("/api/x"), stall);
    QVERIFY(result.has_value());
    QVERIFY2(result->ok(), qPrintable(result->ok() ? QString() : result->error->toString()));
    QCOMPARE(result->status, 200);
    QCOMPARE(result->raw, body);  // the written form of its numbers is kept
    QCOMPARE(result->body, decodeReplyBody(body));
    QCOMPARE(result->numberText, jsonNumberTextTwin(body));  // read with the body, not later
    QVERIFY(result->body.toObject().value("success").toBool());
    QVERIFY(f.toaster.messages.isEmpty());
  }

  // A body of many records within the limit is decoded on another thread: the screen goes on
  // while it is, and the result comes back to the loop.
  void aLargeBodyIsDecodedOffTheScreensThread() {
    LimitedRest f(64 * kMb);
    // At up to 48 bytes a record this comes to roughly 354000 rows, hence the check for more than
    // 300000 below. The limit above is raised to 64 MB so that size does not refuse it.
    const QByteArray body = manyRecords(16 * kMb);
    TrickleServer server(body, 1024 * 1024);
    LoopStallWatch stall;
    const auto result = f.fetch(server.url("/api/history"), stall);
    QVERIFY(result.has_value());
    QVERIFY2(result->ok(), qPrintable(result->ok() ? QString() : result->error->toString()));
    const QJsonArray rows = result->body.toObject().value("data").toArray();
    QVERIFY(rows.size() > 300000);
    QCOMPARE(rows.last().toObject().value("id").toInteger(), rows.size() - 1);
    // The number text has the same shape as the body, with each number held as the string it was
    // written as. That is why the last id is compared with a string here and with an integer
    // above.
    const QJsonArray written = result->numberText.toObject().value("data").toArray();
    QCOMPARE(written.last().toObject().value("id"), QJsonValue(QString::number(rows.size() - 1)));
    QCOMPARE(result->raw, body);
    QVERIFY2(f.stalledMs < kMaxStallMs, qPrintable(QString::number(f.stalledMs)));
  }

  void aBodyNestedPastTheBoundIsRefused_data() {
    QTest::addColumn<QByteArray>("body");
    // One level past the bound, 65 where 64 are allowed, while the previous test decodes a body
    // nested to exactly the bound.
    const int past = NetworkApiServices::kMaxReplyDepth + 1;
    QTest::newRow("small") << nestedJson(R"("success":true)", past);
    // The padded object loses its outer braces here because nestedJson() is given bare members, as
    // in the row above. Left on, they would put an object where a key is due.
    QTest::newRow("large enough to decode off the thread")
        << nestedJson(paddedJson(R"("success":true)", 200 * 1024).mid(1).chopped(1), past);
    QTest::newRow("as deep as the decoder reads") << nestedJson(R"("success":true)", 1000);
  }
  void aBodyNestedPastTheBoundIsRefused() {
    QFETCH(QByteArray, body);
    LimitedRest f(kMb);
    f.server.on("POST", "/api/bet").reply(200, body);
    const auto result = f.post(f.server.url("/api/bet"), QJsonObject{{"total_bet", 20}});
    QVERIFY(result.has_value());
    QVERIFY(!result->ok());
    QCOMPARE(result->error->toString(),
             QString("Error During Communication: The reply is nested deeper than 64 levels"));
    QCOMPARE(result->error->kind(), AppException::Kind::FetchData);
    QCOMPARE(f.toaster.messages.size(), 1);
    // The reply had status 200, yet being refused for its depth raises the flag on this path like
    // any other broken answer.
    QVERIFY(f.serverErrorFlag());
  }

  // Decoding some bodies elsewhere reorders nothing: each caller hears in the order its reply
  // ended.
  void resultsComeInTheOrderTheirRepliesEnded() {
    LimitedRest f(64 * kMb);
    f.server.on("GET", "/api/big").reply(200, manyRecords(8 * kMb));
    f.server.on("GET", "/api/small").reply(200, R"({"success":true})").delay(200);
    QStringList heard;
    f.api().getGetApiResponse(f.server.url("/api/big"), nullptr, [&](const ApiResult& r) {
      heard << (r.ok() ? "big" : "big failed");
    });
    // The small one ends while the big one is being decoded.
    QVERIFY(QTest::qWaitFor([&] { return f.server.requests("/api/big").size() == 1; }, 5000));
    // Sent only after the server has the big request, and its own answer is delayed by another 200
    // ms. It needs next to no decoding, so if results were delivered as soon as they were ready,
    // it could be heard first.
    f.api().getGetApiResponse(f.server.url("/api/small"), nullptr, [&](const ApiResult& r) {
      heard << (r.ok() ? "small" : "small failed");
    });
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 2, 60000);
    QCOMPARE(heard, (QStringList{"big", "small"}));
  }

  void disposingTheClientDropsRequestsInFlight() {
    RestFixture f;
    f.server.on("GET", "/api/stuck").hold();
    bool called = false;
    f.api().getGetApiResponse(f.server.url("/api/stuck"), nullptr,
                              [&](const ApiResult&) { called = true; });
    // The request has to be under way before the client is dropped; otherwise there would be
    // nothing in flight to abandon.
    QTRY_COMPARE_WITH_TIMEOUT(f.server.requests().size(), 1, 5000);
    f.container.invalidate(networkApiServiceProvider);
    // Well past both 25000 ms time-outs: a timer that outlived the client would fire now and show
    // itself as a call or a toast.
    f.clock.advance(60000);
    QTest::qWait(20);
    QVERIFY(!called);
    QVERIFY(f.toaster.messages.isEmpty());
  }

  // Gone with a decode running: the decode is waited for and its result dropped.
  void disposingTheClientDuringADecodeDeliversNothing() {
    LimitedRest f(64 * kMb);
    f.server.on("GET", "/api/big").reply(200, manyRecords(8 * kMb));
    bool called = false;
    ApiCall call = f.api().getGetApiResponse(f.server.url("/api/big"), nullptr,
                                             [&](const ApiResult&) { called = true; });
    QVERIFY(QTest::qWaitFor([&] { return f.server.requests("/api/big").size() == 1; }, 5000));
    // Gives the body time to arrive and its decode time to begin. The check that follows makes
    // sure the call has not already ended, or the test would prove nothing.
    QTest::qWait(50);
    QVERIFY(call.isRunning());
    f.container.invalidate(networkApiServiceProvider);
    // The handle outlives the client it came from, so it must still be able to answer, and must
    // report that the call is over.
    QVERIFY(!call.isRunning());
    // Lets the loop run, so a result still queued for this thread would be delivered before the
    // checks below.
    QTest::qWait(100);
    QVERIFY(!called);
    QVERIFY(f.toaster.messages.isEmpty());
  }
};

// The .moc include that follows holds the meta-object code of a Q_OBJECT class defined in a source
// file. QTest finds the private slots and their _data partners through it.
QTEST_MAIN(NetworkApiServicesTest)
#include "tst_network_api_services.moc"
