/*
 * Checks that the links handed to the game reach the shared audio, speech and profile services.
 * Calls go in through the links and are observed in the recorders or the profile state, all
 * resolved from one container.
 */
#include "core/services/audio/audio_backend.h"
#include "core/services/speech/speech_engine.h"
#include "core/utils/clock_provider.h"
#include "core/utils/manual_clock.h"
#include "features/profile/profile_notifier.h"
#include "features/rerura_zodaru/domain/rerura_zodaru_links.h"
#include "support/recording_audio.h"
#include "support/recording_speech.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::rerura;

namespace {

// The game's links over a container with a recording audio backend and speech engine.
struct Links {
  // The overrides must be in place before anything is read from the container. The clock and
  // recorders are declared before the container, so they are destroyed after it and its references
  // stay valid.
  Links() {
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
    container.overrideWithValue(audioBackendProvider, static_cast<AudioBackend&>(audio));
    container.overrideWithValue(speechEngineProvider, static_cast<SpeechEngine&>(speech));
  }
  const ReruraZodaruLinks& links() { return container.read(reruraZodaruLinksProvider); }
  ManualClock clock;
  test::RecordingAudioBackend audio;
  test::RecordingSpeechEngine speech;
  ProviderContainer container;
};

}  // namespace

class LinksTest : public QObject {
  Q_OBJECT

 private slots:
  void soundsAndSpeechReachTheSharedServices() {
    Links f;
    const ReruraZodaruLinks& links = f.links();
    links.playTapSound("assets/sound/click_sound.wav");
    links.speak("Insufficient balance");
    // The recorders are read only after virtual time has moved on, so work scheduled on the clock
    // can run first.
    f.clock.advance(1000);
    QVERIFY2(f.audio.calls().join(' ').contains("assets/sound/click_sound.wav"),
             qPrintable(f.audio.calls().join(", ")));
    QCOMPARE(f.speech.spoken, QStringList{"Insufficient balance"});
    f.speech.failStop = true;
    links.stopSpeech();  // a failing engine is not the game's concern
  }

  void balanceAndSessionErrorsAreTheProfiles() {
    Links f;
    const ReruraZodaruLinks& links = f.links();
    // Read from the same container as the links, so both sides must show 500 - 120 = 380.
    ProfileNotifier& profile = f.container.read(profileProvider);
    links.addBalance(500);
    links.deductBalance(120);
    QCOMPARE(profile.state().balance, 380.0);
    QCOMPARE(links.readBalance(), 380.0);
    links.setSessionError("Session Error: blocked");
    QCOMPARE(profile.state().sessionError, std::optional<QString>("Session Error: blocked"));
  }
};

QTEST_MAIN(LinksTest)
#include "tst_links.moc"
