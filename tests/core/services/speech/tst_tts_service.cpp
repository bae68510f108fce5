/*
 * Checks the speech service at two levels. The first tests put it over a recording engine and
 * compare the calls that come through, including those that throw. The last takes the service from
 * the container with its real flite engine, and watches which libraries the process has mapped
 * before and after the first line.
 */
#include "support/mapped_libraries.h"
#include "support/recording_speech.h"

#include "core/services/speech/flite_speech_engine.h"
#include "core/services/speech/tts_service.h"
#include "core/state/provider.h"

#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

class TtsServiceTest final : public QObject {
  Q_OBJECT

 private slots:
  void setsUpUsEnglishAtTheNaturalPace() {
    RecordingSpeechEngine engine;
    TtsService tts(engine);
    QCOMPARE(engine.log, QStringList({"language en-US", "rate 0.5", "volume 1", "pitch 1"}));
    QVERIFY(!tts.isMuted());
  }

  void mutedSpeechSaysNothingAndQueuesNothing() {
    RecordingSpeechEngine engine;
    TtsService tts(engine);
    // Drops the four set-up calls, so that the log holds only what the mute and the later calls
    // cause.
    engine.log.clear();
    tts.mute();
    QCOMPARE(engine.log, QStringList({"volume 0", "stop"}));
    tts.speak("Insufficient balance");
    tts.unmute();
    QCOMPARE(engine.log, QStringList({"volume 0", "stop", "volume 1"}));
    tts.speak("Bets Cleared");
    // The line spoken while muted is absent even after unmute(): it was dropped, not put off.
    QCOMPARE(engine.spoken, QStringList({"Bets Cleared"}));
  }

  void onlyStopReportsAnEngineFailure() {
    RecordingSpeechEngine engine;
    engine.failAll = true;
    engine.failStop = true;
    TtsService tts(engine);  // the setup failures are swallowed, each on its own
    // All four set-up calls were tried although each one throws.
    QCOMPARE(engine.log.size(), 4);
    tts.speak("Hello");
    tts.mute();
    tts.unmute();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tts.stop());
  }

  // The terminal's own speech, as the games reach it: nothing of flite is mapped until the first
  // line, and then one voice, the one that speaks (Qt's flite plug-in mapped all five, 8 MB).
  void theTerminalLoadsOneVoiceAtItsFirstLine() {
    const QRegularExpression voice(QStringLiteral("^libflite_cmu_(us|time)_\\w+\\.so"));
    ProviderContainer container;
    TtsService& tts = container.read(ttsServiceProvider);
    tts.mute();
    tts.unmute();
    // None of these three calls needs a voice, so they must not load one.
    tts.stop();
    QVERIFY(!mapsLibrary("libflite"));
    tts.speak("Bet successfully");
    QTRY_VERIFY_WITH_TIMEOUT(!mappedFiles(voice).isEmpty(), 5000);
    auto* engine = dynamic_cast<FliteSpeechEngine*>(&container.read(speechEngineProvider));
    QVERIFY(engine);
    // Waits for the line to end before counting, so that a voice mapped late in the synthesis
    // would be counted too.
    QTRY_VERIFY_WITH_TIMEOUT(!engine->isSpeaking(), 10000);
    const QStringList voices = mappedFiles(voice);
    QVERIFY2(voices.size() == 1 && voices.first().startsWith("libflite_cmu_us_awb."),
             qPrintable(voices.join(' ')));
  }
};

QTEST_MAIN(TtsServiceTest)
#include "tst_tts_service.moc"
