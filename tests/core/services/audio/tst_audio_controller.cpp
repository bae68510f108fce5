/*
 * Checks how AudioController turns sound requests into player calls, and how it times, mutes and
 * stops them. In nearly all the tests a recording backend logs the calls as text and a hand-moved
 * clock fires the timers, so order and timing are exact and nothing sounds. A test usually acts,
 * clears the log, moves the clock and compares what was logged since. The last test swaps in the
 * Qt players and checks only that a run gets through to its end.
 */
#include "support/recording_audio.h"

#include "core/services/audio/audio_controller.h"
#include "core/services/audio/qt_audio_backend.h"
#include "core/utils/manual_clock.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

const QString kTap = QStringLiteral("assets/sound/num_select.mp3");
const QString kSpin = QStringLiteral("assets/sound/rerura_zodaru_wheel_sound.mpeg");
const QString kWin = QStringLiteral("assets/sound/win_sound.wav");

// The sound service on a recording backend in virtual time.
struct Rig {
  Rig() : audio(clock, backend) {}
  // The players are created by the first sound call, so ask for one only after a tap or music
  // request. A wrong name ends the whole run through qFatal, since a reference cannot say that
  // nothing was found.
  RecordingAudioPlayer& p(const char* name) {
    RecordingAudioPlayer* player = backend.player(name);
    if (player == nullptr) qFatal("no player %s", name);
    return *player;
  }
  ManualClock clock;
  RecordingAudioBackend backend;
  // Declared last because its constructor takes the two members above: they are built before it
  // and destroyed after it.
  AudioController audio;
};

}  // namespace

class AudioControllerTest final : public QObject {
  Q_OBJECT

 private slots:
  void preparesOnceWithThreeTapsThenMusicThenCelebration() {
    Rig rig;
    rig.audio.playTapSound(kTap);
    rig.audio.playTapSound(kTap);
    // The filter matches the start of an entry, so the taps' own entries are left out. Two taps
    // but one set of creations shows that the setup is not repeated.
    QCOMPARE(rig.backend.calls("c"),
             QStringList({"context", "create tap0", "create tap1", "create tap2", "create music",
                          "create celebration"}));
    QCOMPARE(rig.p("tap0").kind(), PlayerKind::tap);
    QCOMPARE(rig.p("music").kind(), PlayerKind::media);
  }

  void aFailedPreparationIsTriedAgainByTheNextCall() {
    Rig rig;
    // Makes one context call fail; contextsApplied counts only those that succeed.
    rig.backend.failContexts = 1;
    rig.audio.playTapSound(kTap);  // silent, and no crash
    QCOMPARE(rig.backend.contextsApplied, 0);
    QVERIFY(rig.backend.calls("tap").isEmpty());
    rig.audio.playTapSound(kTap);
    QCOMPARE(rig.backend.contextsApplied, 1);
    // The silent tap still used up its turn: it had player 0, so this one lands on player 1.
    QCOMPARE(rig.backend.calls("tap"), QStringList({"tap1 stop", "tap1 play " + kTap}));
  }

  void tapsTakeThePlayersInTurnAndTheFourthCutsTheFirst() {
    Rig rig;
    for (int i = 0; i < 4; ++i) rig.audio.playTapSound(kTap);
    QCOMPARE(rig.backend.calls("tap"),
             QStringList({"tap0 stop", "tap0 play " + kTap, "tap1 stop", "tap1 play " + kTap,
                          "tap2 stop", "tap2 play " + kTap, "tap0 stop", "tap0 play " + kTap}));
    // Four taps took players 0, 1, 2 and 0, so the next is 1.
    QCOMPARE(rig.audio.nextTapIndex(), 1);
  }

  void aTapWithADurationIsCutOffUnlessItsPlayerWasReusedFirst() {
    Rig rig;
    rig.audio.playTapSound(kTap);
    rig.audio.playTapSound(kTap, 300);  // player 1
    rig.backend.clear();
    // One millisecond short of the 300, to pin the cut-off to the exact moment.
    rig.clock.advance(299);
    QVERIFY(rig.backend.calls("tap1").isEmpty());
    rig.clock.advance(1);
    QCOMPARE(rig.backend.calls("tap1"), QStringList({"tap1 stop"}));

    // Reused within its 300 ms: the old timer is cancelled and the new sound plays whole.
    rig.audio.playTapSound(kTap);
    rig.audio.playTapSound(kTap, 300);  // player 1 again
    rig.clock.advance(100);
    rig.audio.playTapSound(kTap);
    rig.audio.playTapSound(kTap);
    rig.audio.playTapSound(kTap);  // player 1, no duration
    rig.backend.clear();
    rig.clock.advance(1000);
    QVERIFY(rig.backend.calls("tap1").isEmpty());
    QCOMPARE(rig.p("tap1").state(), PlaybackState::playing);
  }

  void spinMusicStartsAfterItsRestAndIsNotRestartedWhilePlaying() {
    Rig rig;
    rig.audio.playSpinMusic(kSpin, true);
    // The stop goes out at once; mode, play and volume wait until the clock has moved by the rest.
    QCOMPARE(rig.backend.calls("music"), QStringList({"music stop"}));
    rig.clock.advance(AudioController::kMusicRestartDelayMs);
    QCOMPARE(rig.backend.calls("music"), QStringList({"music stop", "music mode loop",
                                                      "music play " + kSpin, "music volume 1"}));

    rig.backend.clear();
    rig.audio.playSpinMusic(kSpin, true);
    rig.clock.advance(1000);
    QVERIFY(rig.backend.calls("music").isEmpty());

    rig.audio.stopSpinMusic();
    QCOMPARE(rig.backend.calls(),
             QStringList({"music mode once", "music stop", "celebration stop"}));
    // The same track is accepted again after a stop: a repeat is ignored while it plays, not
    // because its path was used before.
    rig.audio.playSpinMusic(kSpin, true);
    rig.clock.advance(100);
    QCOMPARE(rig.p("music").state(), PlaybackState::playing);
    QCOMPARE(rig.audio.currentMusicPath(), kSpin);
  }

  // A stop, or another track, during the rest before a track starts wins: the old track never
  // starts after the wheel has stopped or the screen has closed.
  void aStopDuringTheRestKeepsTheTrackFromStarting() {
    Rig rig;
    rig.audio.playSpinMusic(kSpin, true);
    rig.audio.stopAudio();
    rig.clock.advance(1000);
    QVERIFY(!rig.backend.calls("music play").size());
    QCOMPARE(rig.p("music").state(), PlaybackState::stopped);

    rig.audio.playSpinMusic(kSpin, true);
    // These 50 ms must end inside the rest, while the 100 ms steps in other tests must cover it.
    // So kMusicRestartDelayMs has to stay above 50 and at most 100 for both to hold.
    rig.clock.advance(50);
    rig.audio.playSpinMusic(kWin);
    rig.clock.advance(1000);
    QCOMPARE(rig.backend.calls("music play"), QStringList({"music play " + kWin}));
  }

  void whilePausedNothingPlaysAndTheLoopComesBackOnResume() {
    Rig rig;
    rig.audio.playSpinMusic(kSpin, true);
    rig.clock.advance(100);
    rig.audio.playCelebrationSound();
    rig.backend.clear();

    rig.audio.pauseAudio();
    QVERIFY(rig.audio.isPaused());
    // A pause mutes instead of pausing: the players keep their state, and the celebration player
    // gets no call.
    QCOMPARE(rig.backend.calls(),
             QStringList({"tap0 volume 0", "tap1 volume 0", "tap2 volume 0", "music volume 0"}));
    rig.backend.clear();
    rig.audio.playTapSound(kTap);
    rig.audio.playSpinMusic(kWin);
    rig.audio.playCelebrationSound();
    rig.clock.advance(1000);
    // Even the stop that playSpinMusic otherwise sends at once is missing, so the request for kWin
    // leaves the running loop untouched.
    QVERIFY(rig.backend.log.isEmpty());
    // The loop plays on, silent; the celebration is left alone.
    QCOMPARE(rig.p("music").state(), PlaybackState::playing);
    QCOMPARE(rig.p("celebration").state(), PlaybackState::playing);
    // Stops still work while paused.
    rig.audio.stopCelebrationSound();
    QCOMPARE(rig.p("celebration").state(), PlaybackState::stopped);

    rig.audio.resumeAudio();
    QVERIFY(!rig.audio.isPaused());
    QCOMPARE(rig.p("music").volume, 1.0);
    QCOMPARE(rig.p("tap2").volume, 1.0);
    QVERIFY(rig.backend.calls("music play").isEmpty());  // it never stopped
  }

  void resumePlaysALoopStoppedFromOutsideAndResumesPausedPlayers() {
    Rig rig;
    rig.audio.playSpinMusic(kSpin, true);
    rig.clock.advance(100);
    rig.audio.playTapSound(kTap);
    // Changes the player behind the controller's back, which still has kSpin as its current loop.
    rig.p("music").setState(PlaybackState::stopped);
    rig.p("tap0").setState(PlaybackState::paused);
    rig.backend.clear();
    // No pauseAudio came before: resumeAudio goes by the state it finds in the players.
    rig.audio.resumeAudio();
    QCOMPARE(rig.backend.calls("music play"), QStringList({"music play " + kSpin}));
    QCOMPARE(rig.backend.calls("tap0 resume"), QStringList({"tap0 resume"}));

    // A one-shot track that ended is not played again.
    rig.audio.playSpinMusic(kWin);
    rig.clock.advance(100);
    rig.p("music").setState(PlaybackState::stopped);
    rig.backend.clear();
    rig.audio.resumeAudio();
    QVERIFY(rig.backend.calls("music play").isEmpty());
  }

  void aPauseDuringTheRestStartsTheTrackSilent() {
    Rig rig;
    rig.audio.playSpinMusic(kSpin, true);
    rig.audio.pauseAudio();
    // Unlike a stop, a pause leaves the waiting start alone. The track begins at volume 0, so the
    // resume needs only to raise the volume.
    rig.clock.advance(100);
    QCOMPARE(rig.p("music").state(), PlaybackState::playing);
    QCOMPARE(rig.p("music").volume, 0.0);
    rig.audio.resumeAudio();
    QCOMPARE(rig.p("music").volume, 1.0);
  }

  void stopAudioStopsEveryPlayerInOrderAndEndsAtTheFirstFailure() {
    Rig rig;
    rig.audio.playTapSound(kTap, 500);
    rig.audio.playTapSound(kTap);
    rig.audio.playTapSound(kTap);
    rig.backend.clear();
    rig.audio.stopAudio();
    QCOMPARE(rig.backend.log, QStringList({"tap0 stop", "tap1 stop", "tap2 stop", "music mode once",
                                           "music stop", "celebration stop"}));
    rig.backend.clear();
    rig.clock.advance(1000);  // tap 0's stop timer was cancelled
    QVERIFY(rig.backend.log.isEmpty());
    QVERIFY(!rig.audio.currentMusicPath());

    rig.p("tap1").failOn("stop");
    rig.audio.stopAudio();
    // The failing stop is logged too, then the round ends: tap2, music and celebration get no
    // call, and the failure does not reach the caller.
    QCOMPARE(rig.backend.log, QStringList({"tap0 stop", "tap1 stop"}));
  }

  void playerFailuresAreSwallowed() {
    Rig rig;
    rig.audio.playTapSound(kTap);
    rig.p("tap1").failOn("play");
    // This failure comes up inside clock.advance, when the rest is over, and not in playSpinMusic
    // itself.
    rig.p("music").failOn("play");
    rig.audio.playTapSound(kTap, 200);
    rig.audio.playSpinMusic(kSpin, true);
    rig.clock.advance(500);
    rig.audio.pauseAudio();
    rig.audio.resumeAudio();
    rig.audio.playTapSound(kTap);
    // The failed tap on player 1 moved the turn on as well, so the third tap plays on player 2.
    QCOMPARE(rig.p("tap2").state(), PlaybackState::playing);
  }

  // The real players without a sound device, or on the test session's null sink: nothing may
  // hang or crash, whatever the device does with the sound.
  void theQtPlayersPlayAndStopWithoutASoundDevice() {
    {
      // Two times run here: the controller's timers move only with advance, while the Qt players
      // need real time and a running event loop, which qWait gives them.
      ManualClock clock;
      QtAudioBackend backend;
      AudioController audio(clock, backend);
      audio.playTapSound(QStringLiteral("assets/sound/click_sound.wav"), 50);
      audio.playSpinMusic(kSpin, true);
      clock.advance(100);
      audio.playCelebrationSound();
      QTest::qWait(200);
      audio.pauseAudio();
      audio.resumeAudio();
      clock.advance(100);
      audio.playTapSound(QStringLiteral("assets/sound/missing.mp3"));
      // The second stop below meets players that were already stopped, which must do no harm
      // either.
      audio.stopAudio();
      audio.stopSpinMusic();
      QTest::qWait(50);
    }
    // The sound server's client finishes on its own threads after the players are gone; a
    // process that ends at once can meet them halfway (libpulse then asserts).
    QTest::qWait(500);
  }
};

// The moc file is included after this because the Q_OBJECT class is defined in a source file, not
// in a header.
QTEST_MAIN(AudioControllerTest)
#include "tst_audio_controller.moc"
