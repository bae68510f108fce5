/*
 * Checks the game's audio service against a back end that records each player call as a line of
 * text. A Rig wires the service to that back end and to the shared audio controller, and tests
 * compare the log or the players' last state. Most clear the log or set up a failure after the Rig
 * is built, because building it already produces calls.
 */
#include "support/recording_audio.h"

#include "core/services/audio/audio_controller.h"
#include "core/utils/manual_clock.h"
#include "features/zodir_idiz_12/presentation/services/ruror_12_audio_service.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::ruror12;
using namespace tamvi::test;

namespace {

// The game's players are made first, so they are named tap0 (voice), music (wheel) and
// celebration (win) by the recording back end.
struct Rig {
  // stopAll() creates the three players in a fixed order, which gives them the names used below.
  // The members are declared in order of need: shared refers to clock and backend, audio to
  // backend and shared.
  Rig() { audio.stopAll(); }
  RecordingAudioPlayer* voice() { return backend.player("tap0"); }
  RecordingAudioPlayer* wheel() { return backend.player("music"); }
  RecordingAudioPlayer* win() { return backend.player("celebration"); }

  ManualClock clock;
  RecordingAudioBackend backend;
  AudioController shared{clock, backend};
  Ruror12AudioService audio{backend, shared};
};

}  // namespace

class Ruror12AudioServiceTest final : public QObject {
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
                           "music play assets/sound/ruror_12_wheel_sound.mpeg"};
    // The second call repeats the full sequence, stop first, so a running loop starts over instead
    // of being left alone.
    QCOMPARE(rig.backend.log, once + once);
    QCOMPARE(rig.wheel()->state(), PlaybackState::playing);
    QCOMPARE(rig.wheel()->releaseMode(), ReleaseMode::loop);
  }

  void winPlaysOnceOnItsOwnPlayer() {
    Rig rig;
    rig.audio.playWheelRunning();
    rig.audio.stopWheelRunning();
    rig.audio.playWinAudio();
    QCOMPARE(rig.wheel()->state(), PlaybackState::stopped);
    QCOMPARE(rig.wheel()->releaseMode(), ReleaseMode::once);
    QCOMPARE(rig.win()->source, QString("assets/sound/quorlo/winaudio.mp3"));
    QCOMPARE(rig.win()->releaseMode(), ReleaseMode::once);
  }

  // Players are stopped in the order voice, wheel, win. The failure at the wheel ends stopAll()
  // before the win player is reached, so that one keeps playing.
  void firstStopFailureEndsTheSequenceQuietly() {
    Rig rig;
    rig.audio.playWheelRunning();
    rig.audio.playWinAudio();
    // Set after playWheelRunning(), which itself calls stop on this player.
    rig.wheel()->failOn("stop");
    rig.backend.clear();
    rig.audio.stopAll();
    QVERIFY(rig.backend.calls("celebration").isEmpty());
    QCOMPARE(rig.win()->state(), PlaybackState::playing);
  }

  void aFailingPlayIsOnlyLogged() {
    Rig rig;
    rig.wheel()->failOn("play");
    rig.audio.playWheelRunning();  // does not throw
    rig.audio.playWinAudio();
    QCOMPARE(rig.win()->state(), PlaybackState::playing);
  }

  void buttonTapUsesTheSharedPlayersOnly() {
    Rig rig;
    rig.backend.clear();
    rig.audio.playButtonTap();
    QVERIFY(rig.backend.calls("tap0").isEmpty());
    QVERIFY(rig.backend.calls("music").isEmpty());
    QVERIFY(rig.backend.log.filter("play assets/sound/click_sound.wav").size() == 1);
  }
};

QTEST_MAIN(Ruror12AudioServiceTest)
#include "tst_audio_service.moc"
