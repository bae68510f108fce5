/*
 * Checks how the profile notifier turns server replies and local balance changes into its
 * published state. A refresh reads the user id from the session, fetches the profile, updates the
 * state and then hands its callback this terminal's device id, or an empty string when the account
 * was not confirmed as bound here. The game list is loaded separately and reports only that it has
 * finished, so its outcome is read from the state. Replies come from a scripted server and must be
 * registered before the call that fetches them; a later registration for the same path takes over
 * from the earlier one.
 */
#include "support/account_fixture.h"

#include "features/profile/profile_notifier.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// The 7 is the token that Fixture saves; a test that saves another id asks for another path.
const QString kProfilePath = "/api/profile/7";
const QString kGamesPath = "/api/main-games-list";

// `dataJson` goes in as raw JSON, so a text value must bring its own quotes. Both places are
// filled by one arg() call, which leaves any `%1` or `%2` inside the data untouched.
QByteArray profileReply(const QString& dataJson, bool success = true) {
  return QStringLiteral(R"({"success":%1,"message":"ok","data":%2})")
      .arg(success ? "true" : "false", dataJson)
      .toUtf8();
}

// Starts with a session, since without one a refresh sends nothing; tests of the signed-out case
// use AccountFixture directly.
struct Fixture : AccountFixture {
  Fixture() { container.read(userSessionProvider).saveToken("7"); }
  ProfileNotifier& profile() { return container.read(profileProvider); }
  // Replies must carry this id for the account to count as bound to this terminal.
  QString deviceId() { return container.read(localStorageProvider).getDeviceId(); }

  // Runs one refresh and waits for it; answers its result.
  QString refresh() {
    // Optional, because an empty string is a valid result and has to be told apart from a callback
    // that has not run yet.
    std::optional<QString> result;
    profile().profileApi([&](const QString& r) { result = r; });
    // The text returned here is neither empty nor a device id the tests expect, so a refresh that
    // never answers shows up as a failed comparison.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 5000)) return "timed out";
    return *result;
  }
  // True means only that the callback ran within 5 seconds; it runs after a failed load as well.
  bool reloadGames() {
    bool done = false;
    profile().gameListApi([&] { done = true; });
    return QTest::qWaitFor([&] { return done; }, 5000);
  }
};

}  // namespace

class ProfileNotifierTest : public QObject {
  Q_OBJECT

 private slots:
  void walletReadsAsANumberNeverBelowZero_data() {
    // Holds raw JSON, so `"12.5"` with its quotes is a text and `120` a number. An empty column
    // leaves the member out altogether, which differs from `null` and from the empty text `""`.
    QTest::addColumn<QString>("wallet");
    QTest::addColumn<double>("balance");
    QTest::newRow("text with a fraction") << R"("12.5")" << 12.5;
    QTest::newRow("whole number") << "120" << 120.0;
    QTest::newRow("number with a fraction") << "99.75" << 99.75;
    // Below zero is raised to 0 whether the amount comes as text or as a number; text that can't
    // be read as a number ends at 0 too, without failing the refresh.
    QTest::newRow("negative text") << R"("-5")" << 0.0;
    QTest::newRow("negative number") << "-3" << 0.0;
    QTest::newRow("text that is no number") << R"("lots")" << 0.0;
    QTest::newRow("empty text") << R"("")" << 0.0;
    QTest::newRow("null") << "null" << 0.0;
    QTest::newRow("absent") << "" << 0.0;
  }
  void walletReadsAsANumberNeverBelowZero() {
    QFETCH(QString, wallet);
    QFETCH(double, balance);
    Fixture f;
    // The comma belongs to the added part, so the object stays valid JSON when the wallet is
    // absent: 120 becomes `,"wallet":120`, and an empty column adds nothing.
    const QString walletMember = wallet.isEmpty() ? QString() : R"(,"wallet":)" + wallet;
    f.server.on("GET", kProfilePath)
        .reply(200,
               profileReply(QStringLiteral(R"({"username":"SHOP1","status":1,"device_id":"%1"%2})")
                                .arg(f.deviceId(), walletMember)));
    // Status 1 and the matching device id make the refresh answer with the id; with either one
    // wrong it would answer an empty string.
    QCOMPARE(f.refresh(), f.deviceId());
    QCOMPARE(f.profile().state().balance, balance);
    QCOMPARE(f.profile().state().userName, QString("SHOP1"));
    QVERIFY(f.profile().state().profileData.has_value());
    QCOMPARE(f.profile().state().sessionError, std::nullopt);
    QCOMPARE(f.profile().state().isProfileLoading, false);
  }

  // Every session rule: the reply, the error it leaves, and whether the record was stored.
  void sessionRules_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");  // %DEV% stands for this terminal's device id
    QTest::addColumn<QString>("sessionError");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("boundHere");
    const QString none;
    // The words that mark a refusal as a session problem are found in any letter case, and the
    // server's message is kept unchanged behind the prefix.
    QTest::newRow("refusal naming the Session, capital S")
        << 200 << R"({"success":false,"message":"Session Expired for SHOP1"})"
        << "Session Error: Session Expired for SHOP1" << false << false;
    QTest::newRow("refusal: unauthorized")
        << 200 << R"({"success":false,"message":"UNAUTHORIZED user"})"
        << "Session Error: UNAUTHORIZED user" << false << false;
    QTest::newRow("refusal: deactivated")
        << 200 << R"({"success":false,"message":"Account deactivated"})"
        << "Session Error: Account deactivated" << false << false;
    QTest::newRow("refusal: blocked") << 200 << R"({"success":false,"message":"You are Blocked"})"
                                      << "Session Error: You are Blocked" << false << false;
    // An ordinary refusal must not end the session: it leaves no error and stores no record.
    QTest::newRow("refusal naming none of the words")
        << 200 << R"({"success":false,"message":"Try later"})" << none << false << false;
    QTest::newRow("refusal without a message")
        << 200 << R"({"success":false})" << none << false << false;
    // A status of 0 blocks the account even though the reply succeeded and the device matches. The
    // record is stored all the same, so name and balance are updated along with the error.
    QTest::newRow("status number 0")
        << 200
        << R"({"success":true,"data":{"username":"A","wallet":5,"status":0,"device_id":"%DEV%"}})"
        << ProfileNotifier::kBlocked << true << false;
    QTest::newRow("status text 0")
        << 200
        << R"({"success":true,"data":{"username":"A","wallet":5,"status":"0","device_id":"%DEV%"}})"
        << ProfileNotifier::kBlocked << true << false;
    QTest::newRow("another device")
        << 200
        << R"({"success":true,"data":{"username":"A","wallet":5,"status":1,"device_id":"other"}})"
        << ProfileNotifier::kOtherDevice << true << false;
    // A null or missing device id counts as another device, so an account with no binding is not
    // accepted here.
    QTest::newRow("device id null")
        << 200
        << R"({"success":true,"data":{"username":"A","wallet":5,"status":1,"device_id":null}})"
        << ProfileNotifier::kOtherDevice << true << false;
    QTest::newRow("device id missing")
        << 200 << R"({"success":true,"data":{"username":"A","wallet":5,"status":1}})"
        << ProfileNotifier::kOtherDevice << true << false;
    QTest::newRow("bound to this terminal")
        << 200
        << R"({"success":true,"data":{"username":"A","wallet":5,"status":1,"device_id":"%DEV%"}})"
        << none << true << true;
    // The reply itself is stored though it holds no record, and with no device to compare there is
    // no error; the result is still empty.
    QTest::newRow("success without a record")
        << 200 << R"({"success":true})" << none << true << false;
    // Of the HTTP failures listed, only 404 asks for a new login; 400 and 500 leave the session
    // error empty.
    QTest::newRow("HTTP 404") << 404 << "gone" << ProfileNotifier::kLoginAgain << false << false;
    QTest::newRow("HTTP 500") << 500 << "boom" << none << false << false;
    QTest::newRow("HTTP 400") << 400 << "bad" << none << false << false;
  }
  void sessionRules() {
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, sessionError);
    QFETCH(bool, stored);
    QFETCH(bool, boundHere);
    Fixture f;
    f.profile().setSessionError("Old: pending");  // every refresh starts by clearing it
    // replace() changes `body` itself, so the device id is filled in before the reply is
    // registered. It has to be read from this fixture, as the data rows are built before the
    // fixture exists.
    f.server.on("GET", kProfilePath).reply(status, body.replace("%DEV%", f.deviceId()).toUtf8());
    const QString result = f.refresh();
    const ProfileState& s = f.profile().state();
    QCOMPARE(result, boundHere ? f.deviceId() : QString());
    QCOMPARE(s.sessionError.value_or(QString()), sessionError);
    QCOMPARE(s.profileData.has_value(), stored);
    QCOMPARE(s.isProfileLoading, false);
    // The success without a record is stored too but has no wallet or name to compare.
    if (stored && body.contains("wallet")) {
      QCOMPARE(s.balance, 5.0);
      QCOMPARE(s.userName, QString("A"));
    }
    // Profile failures never cover the screen.
    QCOMPARE(f.serverErrorFlag(), false);
  }

  void refusalLeavesBalanceAndNameAsTheyWere() {
    Fixture f;
    f.server.on("GET", kProfilePath)
        .reply(200,
               profileReply(QStringLiteral(
                                R"({"username":"SHOP1","wallet":"40","status":1,"device_id":"%1"})")
                                .arg(f.deviceId())));
    f.refresh();
    // Takes over from the first reply, so the second refresh is refused after a good one has
    // filled in the state.
    f.server.on("GET", kProfilePath).reply(200, R"({"success":false,"message":"session gone"})");
    f.refresh();
    QCOMPARE(f.profile().state().balance, 40.0);
    QCOMPARE(f.profile().state().userName, QString("SHOP1"));
    QCOMPARE(f.profile().state().sessionError, QString("Session Error: session gone"));
  }

  void aTimeOutRaisesNoSessionError() {
    Fixture f;
    // Keeps the request open without an answer, so only the clock can end it.
    f.server.on("GET", kProfilePath).hold();
    std::optional<QString> result;
    f.profile().profileApi([&](const QString& r) { result = r; });
    // The clock may move only once the request is under way; otherwise the advance could pass
    // before there is a time limit to run out.
    QTRY_COMPARE(f.server.requests(kProfilePath).size(), 1);
    QCOMPARE(f.profile().state().isProfileLoading, true);
    // Moves the fixture's clock by 25 seconds, so the time-out is reached without a real wait.
    f.clock.advance(25'000);
    QTRY_VERIFY(result.has_value());
    QCOMPARE(f.profile().state().sessionError, std::nullopt);
    QCOMPARE(f.profile().state().isProfileLoading, false);
    QCOMPARE(f.serverErrorFlag(), false);
  }

  void withoutASessionNothingIsSentAndNothingChanges() {
    AccountFixture f;
    auto& profile = f.container.read(profileProvider);
    // A refresh with a session would clear this error, so finding it unchanged shows that the call
    // ended before touching the state.
    profile.setSessionError("Session Error: pending");
    const ProfileState before = profile.state();
    int publishes = 0;
    QObject owner;
    profile.listen(&owner, [&](const ProfileState&) { ++publishes; });
    std::optional<QString> result;
    profile.profileApi([&](const QString& r) { result = r; });
    // Read without waiting: with no session the callback runs before profileApi() returns. A
    // callback that never ran would leave the optional empty and fail the comparison.
    QCOMPARE(result, QString());
    QCOMPARE(profile.state(), before);
    QCOMPARE(publishes, 0);
    QTest::qWait(50);
    QCOMPARE(f.server.requests().size(), 0);
  }

  void theUserIdIsOnePercentEncodedPathSegment() {
    // The slash, `?`, `=` and `#` are escaped while the dots stay, so an id can neither add path
    // segments nor start a query or fragment.
    QCOMPARE(ProfileRepositoryImpl::profileUrl("http://h:1", "7/../x?y=1#z"),
             QString("http://h:1/api/profile/7%2F..%2Fx%3Fy%3D1%23z"));
    Fixture f;
    f.container.read(userSessionProvider).saveToken("7/x?y=1");
    f.refresh();
    QCOMPARE(f.server.requests().size(), 1);
    // The server reports the path decoded, so the slash and `?` appear again here; the empty raw
    // query below proves that the `?` travelled as part of the id.
    QCOMPARE(f.server.requests().first().path, QString("/api/profile/7/x?y=1"));
    QCOMPARE(f.server.requests().first().rawQuery, QString());
  }

  // Replies no reader may choke on: each leaves the state as it was, loading off.
  void malformedProfileRepliesChangeNothing_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << QByteArray("<html>oops</html>");
    QTest::newRow("empty body") << QByteArray("");
    QTest::newRow("truncated") << QByteArray(R"({"success":true,"data":{"wallet":)");
    QTest::newRow("array") << QByteArray(R"([{"success":true}])");
    QTest::newRow("string") << QByteArray(R"("success")");
    QTest::newRow("number") << QByteArray("42");
    QTest::newRow("success as text") << QByteArray(R"({"success":"true","data":{}})");
    // A wrong type in one member spoils the whole reply, so even this refusal raises no session
    // error.
    QTest::newRow("message a number") << QByteArray(R"({"success":false,"message":7})");
    QTest::newRow("data an array") << QByteArray(R"({"success":true,"data":[]})");
    QTest::newRow("data a text") << QByteArray(R"({"success":true,"data":"x"})");
    QTest::newRow("username a number") << QByteArray(R"({"success":true,"data":{"username":5}})");
    QTest::newRow("email an object") << QByteArray(R"({"success":true,"data":{"email":{}}})");
    QTest::newRow("created_at a flag")
        << QByteArray(R"({"success":true,"data":{"created_at":true}})");
    // The brackets are balanced, so depth is the only unusual thing about the text.
    QTest::newRow("deeply nested") << (QByteArray(2000, '[') + QByteArray(2000, ']'));
  }
  void malformedProfileRepliesChangeNothing() {
    QFETCH(QByteArray, body);
    Fixture f;
    // Moves the state away from its defaults; a reply that reset the balance to 0 would otherwise
    // go unnoticed.
    f.profile().addBalance(30);
    const ProfileState before = f.profile().state();
    f.server.on("GET", kProfilePath).reply(200, body);
    QCOMPARE(f.refresh(), QString());
    QCOMPARE(f.profile().state(), before);
  }

  void anyJsonValueMembersAreKeptAsRead() {
    Fixture f;
    f.server.on("GET", kProfilePath)
        .reply(200, R"({"success":true,"data":{"id":"7","parent_id":[1],"role_id":{"a":1},)"
                    R"("revenue":1.5,"status":true,"wallet":"3","device_id":9}})");
    f.refresh();
    const auto& data = *f.profile().state().profileData->data;
    QCOMPARE(data.parentId, QJsonValue(QJsonArray{1}));
    QCOMPARE(data.revenue, QJsonValue(1.5));
    QCOMPARE(data.status, QJsonValue(true));
    const QJsonObject written = data.toJson();
    // All 14 members are written even though the reply had only seven; the ones that were absent,
    // like `username`, come out as null.
    QCOMPARE(written.size(), 14);
    QCOMPARE(written.value("username"), QJsonValue(QJsonValue::Null));
    QCOMPARE(written.value("wallet"), QJsonValue("3"));
    const QJsonObject model = f.profile().state().profileData->toJson();
    QVERIFY(model.contains("data"));
    // The outer model differs from the record: when it has no data, the `data` key is left out
    // instead of being written as null.
    profile::ProfileModel bare;
    bare.success = true;
    QVERIFY(!bare.toJson().contains("data"));
  }

  void gameListReplies() {
    Fixture f;
    // Covers the optional parts in one reply: the sub-game with id 7 has no name, which reads as
    // nullopt, and `sub_games` set to null reads as an empty list.
    f.server.on("GET", kGamesPath)
        .reply(200, R"({"success":true,"message":"ok","data":[{"id":1,"game_name":"Wheels",)"
                    R"("game_image":"/a.png","sub_games":[{"id":11,"sub_game_name":"RZ",)"
                    R"("sub_game_image":"b.png"},{"id":7}]},{"id":2,"sub_games":null}]})");
    QVERIFY(f.reloadGames());
    const auto& list = f.profile().state().gameListData;
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].gameName, QString("Wheels"));
    QCOMPARE(list[0].subGames.size(), 2);
    QCOMPARE(list[0].subGames[0].id, 11);
    QCOMPARE(list[0].subGames[1].subGameName, std::nullopt);
    QCOMPARE(list[1].subGames.size(), 0);
    QCOMPARE(f.profile().state().isGameListLoading, false);

    f.server.on("GET", kGamesPath).reply(200, R"({"success":false,"data":[]})");
    QVERIFY(f.reloadGames());
    QCOMPARE(f.profile().state().gameListData.size(), 2);  // a refusal keeps the old list

    // A success without `data` counts as an empty list and replaces the old one, unlike the
    // refusal above.
    f.server.on("GET", kGamesPath).reply(200, R"({"success":true})");
    QVERIFY(f.reloadGames());
    QCOMPARE(f.profile().state().gameListData.size(), 0);
  }

  void malformedGameListsKeepTheOldList_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("HTTP 500") << QByteArray("boom") << 500;
    QTest::newRow("not JSON") << QByteArray("nope") << 200;
    QTest::newRow("array") << QByteArray("[]") << 200;
    QTest::newRow("data an object") << QByteArray(R"({"success":true,"data":{}})") << 200;
    // From here on the JSON is well formed and a single value has the wrong type, at the top, in a
    // game or in a sub-game. One such value refuses the entire list; no part of it is taken over.
    QTest::newRow("element no object") << QByteArray(R"({"success":true,"data":[1]})") << 200;
    QTest::newRow("message a number")
        << QByteArray(R"({"success":true,"message":1,"data":[]})") << 200;
    QTest::newRow("id as text") << QByteArray(R"({"success":true,"data":[{"id":"1"}]})") << 200;
    // Ids have to be whole numbers, so 1.5 is refused rather than rounded.
    QTest::newRow("id with a fraction")
        << QByteArray(R"({"success":true,"data":[{"id":1.5}]})") << 200;
    QTest::newRow("name a number")
        << QByteArray(R"({"success":true,"data":[{"game_name":3}]})") << 200;
    QTest::newRow("sub_games a text")
        << QByteArray(R"({"success":true,"data":[{"sub_games":"x"}]})") << 200;
    QTest::newRow("sub-game no object")
        << QByteArray(R"({"success":true,"data":[{"sub_games":[[]]}]})") << 200;
    QTest::newRow("sub-game image a flag")
        << QByteArray(R"({"success":true,"data":[{"sub_games":[{"sub_game_image":false}]}]})")
        << 200;
  }
  void malformedGameListsKeepTheOldList() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    Fixture f;
    // Loads one game first, so that a kept list (size 1) can be told from an emptied one (size 0).
    f.server.on("GET", kGamesPath).reply(200, R"({"success":true,"data":[{"id":1}]})");
    QVERIFY(f.reloadGames());
    f.server.on("GET", kGamesPath).reply(status, body);
    QVERIFY(f.reloadGames());
    QCOMPARE(f.profile().state().gameListData.size(), 1);
    QCOMPARE(f.profile().state().isGameListLoading, false);
  }

  void localBalanceChanges() {
    // No session is saved: local balance changes work on the state alone.
    AccountFixture f;
    auto& profile = f.container.read(profileProvider);
    profile.addBalance(30);
    profile.deductBalance(50);
    // 30 - 50 stops at 0 and the missing 20 is not remembered: adding 30 and 50 afterwards gives
    // 80, where a carried debt would give 60.
    QCOMPARE(profile.state().balance, 0.0);
    profile.addBalance(30);
    profile.addBalance(50);
    QCOMPARE(profile.state().balance, 80.0);
    profile.setSessionError("Session Error: x");
    // A deduction clears a pending session error as a side effect, besides lowering the balance
    // from 80 to 75.
    profile.deductBalance(5);
    QCOMPARE(profile.state().balance, 75.0);
    QCOMPARE(profile.state().sessionError, std::nullopt);
    profile.setSessionError("Session Error: x");
    profile.clearSessionError();
    QCOMPARE(profile.state().sessionError, std::nullopt);
  }
};

QTEST_MAIN(ProfileNotifierTest)
#include "tst_profile_notifier.moc"
