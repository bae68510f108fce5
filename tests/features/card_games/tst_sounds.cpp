/*
 * Checks which audio player each of the two card games uses for its sounds, and what happens when
 * a player fails. A Rig builds one game's service on a back end that logs the calls made on its
 * players, and the tests compare that log, or a player's state, with what they expect. The player
 * names in the log depend on creation order, so a Rig runs stopAll before a test touches it. Tests
 * that look only at later calls clear the log first. Failures are scripted on a single player, and
 * their messages are caught by a temporary Qt message handler.
 */
#include "support/card_game_harness.h"
#include "support/recording_audio.h"

#include "core/services/audio/audio_controller.h"
#include "core/utils/manual_clock.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// A Qt message handler is a plain function and cannot hold a test's local list, so the list is
// reached through this pointer. While it is null, messages are dropped.
QStringList* captured = nullptr;
void capture(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (captured) captured->append(text);
}

// A game's sound service on a recording back end. Its players are made first, so the recording
// back end names them tap0 (voice), tap1 (wheel) and tap2 (win).
struct Rig {
  explicit Rig(CardGame game) {
    if (game == CardGame::Ruror12) {
      ruror12 = std::make_unique<ruror12::Ruror12AudioService>(backend, shared);
      service = ruror12.get();
    } else {
      quorlo = std::make_unique<quorlo::QuorloJokerAudioService>(backend);
      service = quorlo.get();
    }
    // The players are made on this first call, in the order voice, wheel, win. Had a wheel sound
    // come first, the wheel would be tap0 and the accessors below would return the wrong players.
    service->stopAll();
  }
  RecordingAudioPlayer* voice() { return backend.player("tap0"); }
  RecordingAudioPlayer* wheel() { return backend.player("tap1"); }
  RecordingAudioPlayer* win() { return backend.player("tap2"); }
  // The constructor fills just one of the two service pointers, so one branch runs.
  void playWheel() {
    if (ruror12) ruror12->playWheelRunning();
    if (quorlo) quorlo->playWheelRunning();
  }
  // The game's sound of its own besides the wheel: the win, or the two round calls.
  void playOwn() {
    if (ruror12) ruror12->playWinAudio();
    if (quorlo) {
      quorlo->playPlaceYourBets();
      quorlo->playNoMoreBet();
    }
  }

  // Declaration order matters: shared is built from clock and backend, and the services, declared
  // later, are destroyed before all three.
  ManualClock clock;
  RecordingAudioBackend backend;
  AudioController shared{clock, backend};
  std::unique_ptr<ruror12::Ruror12AudioService> ruror12;
  std::unique_ptr<quorlo::QuorloJokerAudioService> quorlo;
  cards::CardGameAudioService* service = nullptr;
};

// The four log entries of one play, in order. For tap1, x.mp3 and loop they are "tap1 stop", "tap1
// mode loop", "tap1 volume 1" and "tap1 play x.mp3".
QStringList played(const QString& player, const QString& asset, const QString& mode) {
  return {player + " stop", player + " mode " + mode, player + " volume 1",
          player + " play " + asset};
}

}  // namespace

class CardSoundsTest final : public QObject {
  Q_OBJECT

 private slots:
  void stopAllBeforeAnySoundMakesAndStopsTheThreePlayers_data() { bothGames(); }
  void stopAllBeforeAnySoundMakesAndStopsTheThreePlayers() {
    QFETCH(CardGame, game);
    Rig rig(game);
    QCOMPARE(rig.backend.log,
             (QStringList{"create tap0", "tap0 mode once", "tap0 stop", "create tap1",
                          "tap1 mode once", "tap1 stop", "create tap2",
                          "tap2 mode once", "tap2 stop"}));
    // A media player would load the media back end, GStreamer, for a loop a tap player plays
    // as well.
    for (RecordingAudioPlayer* p : {rig.voice(), rig.wheel(), rig.win()})
      QCOMPARE(p->kind(), PlayerKind::tap);
  }

  // Each game's sounds: its assets, on which player, looping or once.
  void soundsOfEachGame_data() {
    addGameColumn();
    QTest::addColumn<QStringList>("log");
    gameRow(CardGame::Ruror12, "wheel twice, then the win")
        << played("tap1", "assets/sound/ruror_12_wheel_sound.mpeg", "loop") +
               played("tap1", "assets/sound/ruror_12_wheel_sound.mpeg", "loop") +
               played("tap2", "assets/sound/quorlo/winaudio.mp3", "once");
    // The two round calls share the voice player: a new one cuts off the one still playing.
    gameRow(CardGame::QuorloJoker, "wheel twice, then the round calls")
        << played("tap1", "assets/sound/quorlo/wheel_running.mp3", "loop") +
               played("tap1", "assets/sound/quorlo/wheel_running.mp3", "loop") +
               played("tap0", "assets/sound/quorlo/place_your_bets.mp3", "once") +
               played("tap0", "assets/sound/quorlo/no_more_bet_please.mp3", "once");
  }
  void soundsOfEachGame() {
    QFETCH(CardGame, game);
    QFETCH(QStringList, log);
    Rig rig(game);
    rig.backend.clear();
    rig.playWheel();
    // The repeat must stop and restart the same player, not make another: 12 entries in all for
    // Ruror12 (three plays) and 16 for QuorloJoker (four).
    rig.playWheel();
    rig.playOwn();
    QCOMPARE(rig.backend.log, log);
    QCOMPARE(rig.wheel()->releaseMode(), ReleaseMode::loop);
    rig.service->stopWheelRunning();
    QCOMPARE(rig.wheel()->state(), PlaybackState::stopped);
    QCOMPARE(rig.wheel()->releaseMode(), ReleaseMode::once);
  }

  void firstStopFailureEndsTheSequence_data() {
    addGameColumn();
    QTest::addColumn<QString>("logged");
    gameRow(CardGame::Ruror12) << "";
    gameRow(CardGame::QuorloJoker) << "Quorlo Joker Audio -> Stop error: scripted failure";
  }
  void firstStopFailureEndsTheSequence() {
    QFETCH(CardGame, game);
    QFETCH(QString, logged);
    Rig rig(game);
    rig.playWheel();
    rig.playOwn();
    // Armed only after the sounds have started, because a play begins with a stop of its own.
    rig.wheel()->failOn("stop");
    // Without this, the tap2 entries from the Rig's own stopAll would fail the check below.
    rig.backend.clear();
    QStringList log;
    captured = &log;
    QtMessageHandler previous = qInstallMessageHandler(capture);
    rig.service->stopAll();
    rig.service->stopWheelRunning();
    // Restored before the checks, since a failing check returns at once and would leave the
    // handler writing to a dead list.
    qInstallMessageHandler(previous);
    captured = nullptr;
    QVERIFY(rig.backend.calls("tap2").isEmpty());  // not reached
    if (logged.isEmpty()) {
      QVERIFY(log.isEmpty());
    } else {
      QCOMPARE(log.first(), logged);
      QCOMPARE(log.value(1), QString("Quorlo Joker Audio -> Wheel stop error: scripted failure"));
    }
  }

  void aFailingPlayIsOnlyLogged_data() {
    addGameColumn();
    QTest::addColumn<QString>("logged");
    gameRow(CardGame::Ruror12)
        << "Ruror12 Audio Error playing assets/sound/ruror_12_wheel_sound.mpeg: scripted failure";
    gameRow(CardGame::QuorloJoker)
        << "Quorlo Audio -> ERROR playing assets/sound/quorlo/wheel_running.mp3: scripted failure";
  }
  void aFailingPlayIsOnlyLogged() {
    QFETCH(CardGame, game);
    QFETCH(QString, logged);
    Rig rig(game);
    rig.wheel()->failOn("play");
    QStringList log;
    captured = &log;
    QtMessageHandler previous = qInstallMessageHandler(capture);
    rig.playWheel();  // does not throw
    qInstallMessageHandler(previous);
    captured = nullptr;
    QCOMPARE(log, QStringList{logged});
    rig.playOwn();
    // The wheel's failure must leave the game's other player working: tap2 for Ruror12, tap0 for
    // QuorloJoker.
    QCOMPARE((game == CardGame::Ruror12 ? rig.win() : rig.voice())->state(),
             PlaybackState::playing);
  }

  // The card games' click (here through the twelve-card game's service) uses the shared tap
  // players only.
  void buttonTapUsesTheSharedPlayersOnly() {
    Rig rig(CardGame::Ruror12);
    rig.backend.clear();
    rig.ruror12->playButtonTap();
    QVERIFY(rig.backend.calls("tap0").isEmpty());
    QVERIFY(rig.backend.calls("tap1").isEmpty());
    QCOMPARE(rig.backend.log.filter("play assets/sound/click_sound.wav").size(), 1);
  }
};

QTEST_MAIN(CardSoundsTest)
#include "tst_sounds.moc"
