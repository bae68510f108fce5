/*
 * Checks the game's sound service against a back end that records its calls in a log. Each test
 * builds a Rig, whose constructor calls stopAll so that the three players exist under known names.
 * The test then drives the service and compares the recorded calls or the players' states.
 * Clearing the log first leaves out what the constructor did. Failures are set per player and per
 * call with failOn.
 */
#include "support/recording_audio.h"

#include "features/quorlo_joker/presentation/services/quorlo_joker_audio_service.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::quorlo;
using namespace tamvi::test;

namespace {

// The game's players are made first, so they are named tap0 (voice), music (wheel) and
// celebration (win) by the recording back end.
struct Rig {
  Rig() { audio.stopAll(); }
  RecordingAudioPlayer* voice() { return backend.player("tap0"); }
  RecordingAudioPlayer* wheel() { return backend.player("music"); }
  RecordingAudioPlayer* win() { return backend.player("celebration"); }

  // Must stay above audio: members are built in order of declaration, and the service is handed
  // the back end in its initializer.
  RecordingAudioBackend backend;
  QuorloJokerAudioService audio{backend};
};

}  // namespace

class QuorloJokerAudioServiceTest final : public QObject {
  Q_OBJECT

 private slots:
  void stopAllBeforeAnySoundMakesAndStopsTheThreePlayers() {
    Rig rig;
    QCOMPARE(rig.backend.log,
             (QStringList{"create tap0", "tap0 mode once", "tap0 stop", "create music",
                          "music mode once", "music stop", "create celebration",
                          "celebration mode once", "celebration stop"}));
  }

  void wheelLoopRestartsFromItsBeginning() {
    Rig rig;
    rig.backend.clear();
    rig.audio.playWheelRunning();
    rig.audio.playWheelRunning();
    const QStringList once{"music stop", "music mode loop", "music volume 1",
                           "music play assets/sound/quorlo/wheel_running.mp3"};
    // The second call begins with its own stop, so a loop already running starts over instead of
    // being left alone.
    QCOMPARE(rig.backend.log, once + once);
    QCOMPARE(rig.wheel()->state(), PlaybackState::playing);
    QCOMPARE(rig.wheel()->releaseMode(), ReleaseMode::loop);
  }

  // Both calls share the voice player: a new one cuts off the one still playing.
  void announcementsShareTheVoicePlayer() {
    Rig rig;
    rig.backend.clear();
    rig.audio.playPlaceYourBets();
    rig.audio.playNoMoreBet();
    const QStringList head{"tap0 stop", "tap0 mode once", "tap0 volume 1"};
    QCOMPARE(rig.backend.log,
             head + QStringList{"tap0 play assets/sound/quorlo/place_your_bets.mp3"} + head +
                 QStringList{"tap0 play assets/sound/quorlo/no_more_bet_please.mp3"});
    QCOMPARE(rig.voice()->state(), PlaybackState::playing);
    QVERIFY(rig.backend.calls("celebration").isEmpty());
  }

  void firstStopFailureEndsTheSequenceQuietly() {
    Rig rig;
    rig.audio.playPlaceYourBets();
    rig.audio.playWheelRunning();
    // stopAll reaches the voice player first, so a failure here leaves the music player without
    // any call and the wheel still sounding.
    rig.voice()->failOn("stop");
    rig.backend.clear();
    rig.audio.stopAll();
    QVERIFY(rig.backend.calls("music").isEmpty());
    QCOMPARE(rig.wheel()->state(), PlaybackState::playing);
  }

  void failuresAreOnlyLogged() {
    Rig rig;
    // Only the wheel player fails, first on play and then on stop. The announcement afterwards
    // shows that neither failure disables the service.
    rig.wheel()->failOn("play");
    rig.audio.playWheelRunning();  // does not throw
    rig.wheel()->failOn("stop");
    rig.audio.stopWheelRunning();
    rig.audio.playNoMoreBet();
    QCOMPARE(rig.voice()->state(), PlaybackState::playing);
  }
};

QTEST_MAIN(QuorloJokerAudioServiceTest)
#include "tst_audio_service.moc"
