/*
 * Drives a LifecycleController in virtual time and checks what it does when the terminal's window
 * goes away and comes back. Each case builds a Rig, sets the route name, raises away and back
 * events and moves the manual clock by hand, so delays are checked to the millisecond without real
 * waiting. The hooks write to the Rig's log while the window's opacity and full-screen calls are
 * read from its own list, so order is compared within each list, not across them. The route name
 * is shared by the whole process, so it is reset after every case.
 */
#include "app/lifecycle_controller.h"
#include "core/routing/current_route.h"
#include "core/utils/manual_clock.h"
#include "support/fake_window_manager.h"

#include <QtTest>

using namespace tamvi;
using tamvi::test::FakeWindowManager;

namespace {

// The first two arrive as window events, the other three as application states handed straight to
// the controller; all five must have the same effect.
enum class Away { minimize, blur, inactive, hidden, paused };
enum class Back { restore, focus, resumed };

}  // namespace
// QTest columns carry their values in QVariant, which needs these types registered. The macro has
// to stand at global scope, hence after the namespace closes.
Q_DECLARE_METATYPE(Away)
Q_DECLARE_METATYPE(Back)
Q_DECLARE_METATYPE(std::optional<QString>)

class LifecycleControllerTest : public QObject {
  Q_OBJECT

  // Everything the shell was asked to do, in order; the fake window's calls join the same log.
  struct Rig {
    ManualClock clock;
    FakeWindowManager window;
    QStringList log;
    std::optional<QString> session = QString("42");
    // Declared last so that it is destroyed first, while the clock, window and log it was built
    // over still exist.
    std::unique_ptr<LifecycleController> controller;

    Rig() {
      LifecycleHooks hooks;
      hooks.pauseAudio = [this] { log << "pauseAudio"; };
      hooks.resumeAudio = [this] { log << "resumeAudio"; };
      hooks.muteSpeech = [this] { log << "mute"; };
      hooks.unmuteSpeech = [this] { log << "unmute"; };
      hooks.stopQuorloJokerAudio = [this] { log << "stopQuorlo"; };
      // Logs before it throws, so the call still shows in the log.
      hooks.disconnectPresence = [this] {
        log << "presenceOff";
        throw std::runtime_error("socket gone");  // must not stop the pause
      };
      hooks.connectPresence = [this](const QString& id) { log << "presenceOn " + id; };
      // Answers at once, with the session as it is at the time of the call, so a case may change
      // it after the Rig is built.
      hooks.readSession = [this](auto answer) { answer(session); };
      hooks.logout = [this] { log << "logout"; };
      controller = std::make_unique<LifecycleController>(clock, window, hooks);
    }
    void away(Away how) {
      switch (how) {
        case Away::minimize:
          window.raiseMinimize();
          break;
        case Away::blur:
          window.raiseBlur();
          break;
        case Away::inactive:
          controller->handleLifecycleState(AppLifecycleState::inactive);
          break;
        case Away::hidden:
          controller->handleLifecycleState(AppLifecycleState::hidden);
          break;
        case Away::paused:
          controller->handleLifecycleState(AppLifecycleState::paused);
          break;
      }
    }
    void back(Back how) {
      switch (how) {
        case Back::restore:
          window.raiseRestore();
          break;
        case Back::focus:
          window.raiseFocus();
          break;
        case Back::resumed:
          controller->handleLifecycleState(AppLifecycleState::resumed);
          break;
      }
    }
    int logouts() const { return log.count("logout"); }
  };

 private slots:
  void cleanup() { setCurrentRouteName(std::nullopt); }

  // Five ways of leaving times five routes. The pause itself is the same on every row; only the
  // logout timer depends on the route, and login, no route and an empty name leave it unarmed.
  void awayEventsPauseAndArmTheLogoutByRoute_data() {
    QTest::addColumn<Away>("how");
    QTest::addColumn<std::optional<QString>>("route");
    QTest::addColumn<bool>("armed");
    const std::pair<const char*, Away> ways[] = {{"minimize", Away::minimize},
                                                 {"blur", Away::blur},
                                                 {"inactive", Away::inactive},
                                                 {"hidden", Away::hidden},
                                                 {"paused", Away::paused}};
    for (const auto& [label, how] : ways) {
      QTest::addRow("%s on lobby", label) << how << std::optional<QString>("/dashboard") << true;
      QTest::addRow("%s on game", label) << how << std::optional<QString>("/ruror12") << true;
      QTest::addRow("%s on login", label) << how << std::optional<QString>("/login") << false;
      QTest::addRow("%s before any route", label) << how << std::optional<QString>() << false;
      QTest::addRow("%s on empty name", label) << how << std::optional<QString>("") << false;
    }
  }
  void awayEventsPauseAndArmTheLogoutByRoute() {
    QFETCH(Away, how);
    QFETCH(std::optional<QString>, route);
    QFETCH(bool, armed);
    Rig rig;
    setCurrentRouteName(route);
    rig.away(how);
    // Compared before the clock moves, since an armed timer would add "logout" to the log.
    QCOMPARE(rig.log, (QStringList{"pauseAudio", "mute", "stopQuorlo", "presenceOff"}));
    QCOMPARE(rig.controller->isAutoLogoutPending(), armed);
    rig.clock.advance(LifecycleController::autoLogoutMs);
    QCOMPARE(rig.logouts(), armed ? 1 : 0);
  }

  void logoutComesExactly180SecondsAfterTheLastPause() {
    Rig rig;
    setCurrentRouteName("/dashboard");
    rig.away(Away::minimize);
    rig.clock.advance(60'000);
    rig.away(Away::hidden);  // the same minimise reported again restarts the timer
    // Now at 239,999 ms: a timer still counting from the first pause would have fired at 180,000.
    // The next millisecond completes 180 s from the second pause.
    rig.clock.advance(179'999);
    QCOMPARE(rig.logouts(), 0);
    rig.clock.advance(1);
    QCOMPARE(rig.logouts(), 1);
    // The timer fires once and does not repeat while the window stays away.
    rig.clock.advance(600'000);
    QCOMPARE(rig.logouts(), 1);
  }

  void returningBefore180SecondsCancelsTheLogout_data() {
    QTest::addColumn<Back>("how");
    QTest::newRow("restore") << Back::restore;
    QTest::newRow("focus") << Back::focus;
    QTest::newRow("resumed") << Back::resumed;
  }
  void returningBefore180SecondsCancelsTheLogout() {
    QFETCH(Back, how);
    Rig rig;
    setCurrentRouteName("/dashboard");
    rig.away(Away::blur);
    rig.clock.advance(179'000);
    rig.log.clear();
    rig.back(how);
    QVERIFY(!rig.controller->isAutoLogoutPending());
    // Far beyond the old deadline, which was 1,000 ms off, and long enough for any delayed restore
    // step to show up in the log as well.
    rig.clock.advance(400'000);
    QCOMPARE(rig.logouts(), 0);
    QCOMPARE(rig.log, (QStringList{"resumeAudio", "unmute"}));
  }

  void restoreFadesInFullScreenThenResumesAndReopensPresenceOnAGame() {
    Rig rig;
    setCurrentRouteName("/reruraZodaru");
    // A window out of full screen takes the delayed path: hidden at 0 ms, full screen at 150,
    // visible at 200. Audio, speech and presence wait for that last step.
    rig.window.fullScreenState = false;
    rig.back(Back::focus);
    QCOMPARE(rig.window.calls, (QStringList{"opacity 0"}));
    rig.clock.advance(149);
    QCOMPARE(rig.window.calls.size(), 1);
    rig.clock.advance(1);
    QCOMPARE(rig.window.calls, (QStringList{"opacity 0", "fullScreen 1"}));
    rig.clock.advance(49);
    QVERIFY(rig.log.isEmpty());
    rig.clock.advance(1);
    QCOMPARE(rig.window.calls, (QStringList{"opacity 0", "fullScreen 1", "opacity 1"}));
    QCOMPARE(rig.log, (QStringList{"resumeAudio", "unmute", "presenceOn 42"}));
  }

  // The window goes away again during the restore's 150 + 50 ms: the rest of the restore is
  // called off, so nothing resumes and the presence socket stays closed while it is away.
  void aPauseDuringTheRestoreCancelsItsRemainingSteps_data() {
    // 100 falls before the full-screen step at 150 ms; 170 falls between that step and the final
    // one at 200 ms.
    QTest::addColumn<int>("pauseAtMs");
    QTest::newRow("in the 150 ms") << 100;
    QTest::newRow("in the 50 ms") << 170;
  }

  void aPauseDuringTheRestoreCancelsItsRemainingSteps() {
    QFETCH(int, pauseAtMs);
    Rig rig;
    setCurrentRouteName("/reruraZodaru");
    rig.window.fullScreenState = false;
    rig.back(Back::focus);
    rig.clock.advance(pauseAtMs);
    rig.log.clear();
    rig.away(Away::blur);
    rig.clock.advance(1000);
    QCOMPARE(rig.log, (QStringList{"pauseAudio", "mute", "stopQuorlo", "presenceOff"}));
    QCOMPARE(rig.window.calls.last(), QString("opacity 1"));  // the window is not left invisible
    // Exactly one, so the cancelled last step did not run later on top of the pause.
    QCOMPARE(rig.window.calls.count("opacity 1"), 1);
    QVERIFY(rig.controller->isAutoLogoutPending());
    // The next return restores in full.
    rig.log.clear();
    rig.back(Back::focus);
    rig.clock.advance(200);
    QCOMPARE(rig.log, (QStringList{"resumeAudio", "unmute", "presenceOn 42"}));
  }

  // The session is read asynchronously; a pause before it answers opens no presence socket.
  void aPauseWhileTheSessionIsReadOpensNoPresence() {
    Rig rig;
    setCurrentRouteName("/ruror12");
    std::function<void(std::optional<QString>)> pending;
    // Dropped first, because assigning over it would build the new controller while the old one
    // was still alive on the same clock and window.
    rig.controller = nullptr;
    LifecycleHooks hooks;
    // Only the presence and session hooks are set here, so any entry in the log means presence was
    // opened.
    hooks.connectPresence = [&](const QString& id) { rig.log << "presenceOn " + id; };
    hooks.readSession = [&](auto answer) { pending = answer; };
    rig.controller = std::make_unique<LifecycleController>(rig.clock, rig.window, hooks);
    rig.back(Back::focus);
    rig.clock.advance(200);
    // Shows that the restore got as far as asking for the session; otherwise the empty log below
    // would prove nothing.
    QVERIFY(pending);
    rig.away(Away::blur);
    pending(QString("42"));
    QVERIFY(rig.log.isEmpty());
  }

  void restoreOpensNoPresenceWithoutAUsableSession_data() {
    QTest::addColumn<std::optional<QString>>("session");
    QTest::newRow("unset") << std::optional<QString>();
    QTest::newRow("empty") << std::optional<QString>("");
    QTest::newRow("zero") << std::optional<QString>("0");
  }
  // An unset, empty or "0" session counts as none. Audio and speech resume all the same, and the
  // game route leaves the session as the only reason for presence to stay closed.
  void restoreOpensNoPresenceWithoutAUsableSession() {
    QFETCH(std::optional<QString>, session);
    Rig rig;
    rig.session = session;
    setCurrentRouteName("/quorloJoker");
    rig.back(Back::restore);
    rig.clock.advance(1000);
    QCOMPARE(rig.log, (QStringList{"resumeAudio", "unmute"}));
  }

  void restoreOffAGameRouteOpensNoPresence() {
    Rig rig;
    setCurrentRouteName("/dashboard");
    rig.back(Back::focus);
    rig.clock.advance(1000);
    QVERIFY(!rig.log.contains("presenceOn 42"));
  }

  void focusWhileStillMinimisedNeitherRestoresNorCancelsTheLogout_data() {
    QTest::addColumn<Back>("how");
    QTest::newRow("focus") << Back::focus;
    QTest::newRow("resumed") << Back::resumed;
  }
  void focusWhileStillMinimisedNeitherRestoresNorCancelsTheLogout() {
    QFETCH(Back, how);
    Rig rig;
    setCurrentRouteName("/ruror12");
    rig.away(Away::minimize);
    rig.log.clear();
    rig.window.calls.clear();
    rig.back(how);  // the window is still minimised
    rig.clock.advance(1000);
    QVERIFY(rig.window.calls.isEmpty());
    QVERIFY(rig.log.isEmpty());
    QVERIFY(rig.controller->isAutoLogoutPending());
    // 1,000 + 179,000 ms is exactly 180 s after the minimise, so the ignored event did not push
    // the deadline back either.
    rig.clock.advance(179'000);
    QCOMPARE(rig.logouts(), 1);
  }

  // The timer was armed on the lobby, so the route has to be looked at again when it expires, not
  // just when it starts.
  void expiryOnTheLoginScreenDoesNotLogOut() {
    Rig rig;
    setCurrentRouteName("/dashboard");
    rig.away(Away::blur);
    setCurrentRouteName("/login");  // e.g. a session error took the terminal to login meanwhile
    rig.clock.advance(180'000);
    QCOMPARE(rig.logouts(), 0);
  }

  // A pause on login arms no timer of its own, but it must not cancel one armed on an earlier
  // route.
  void pauseOnLoginKeepsATimerAlreadyRunning() {
    Rig rig;
    setCurrentRouteName("/dashboard");
    rig.away(Away::blur);
    rig.clock.advance(100'000);
    setCurrentRouteName("/login");
    rig.away(Away::blur);
    QVERIFY(rig.controller->isAutoLogoutPending());
  }
};

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(LifecycleControllerTest)
#include "tst_lifecycle_controller.moc"
