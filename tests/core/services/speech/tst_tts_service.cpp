#include "support/mapped_libraries.h"
#include "support/recording_speech.h"

#include "core/services/speech/qt_speech_engine.h"
#include "core/services/speech/tts_service.h"

#include <QElapsedTimer>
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
    engine.log.clear();
    tts.mute();
    QCOMPARE(engine.log, QStringList({"volume 0", "stop"}));
    tts.speak("Insufficient balance");
    tts.unmute();
    QCOMPARE(engine.log, QStringList({"volume 0", "stop", "volume 1"}));
    tts.speak("Bets Cleared");
    QCOMPARE(engine.spoken, QStringList({"Bets Cleared"}));
  }

  void onlyStopReportsAnEngineFailure() {
    RecordingSpeechEngine engine;
    engine.failAll = true;
    engine.failStop = true;
    TtsService tts(engine);  // the setup failures are swallowed, each on its own
    QCOMPARE(engine.log.size(), 4);
    tts.speak("Hello");
    tts.mute();
    tts.unmute();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tts.stop());
  }

  void mapsRateAndPitchOntoQtScales_data() {
    QTest::addColumn<double>("ours");
    QTest::addColumn<double>("qtRate");
    QTest::addColumn<double>("qtPitch");
    QTest::newRow("slowest / lowest") << 0.0 << -1.0 << -1.0;
    QTest::newRow("half / octave down") << 0.5 << 0.0 << -1.0;
    QTest::newRow("natural pitch") << 1.0 << 1.0 << 0.0;
    QTest::newRow("octave up") << 2.0 << 1.0 << 1.0;
    QTest::newRow("beyond") << 4.0 << 1.0 << 1.0;
  }
  void mapsRateAndPitchOntoQtScales() {
    QFETCH(double, ours);
    QFETCH(double, qtRate);
    QFETCH(double, qtPitch);
    QCOMPARE(QtSpeechEngine::toQtRate(ours), qtRate);
    QCOMPARE(QtSpeechEngine::toQtPitch(ours), qtPitch);
  }

  // flite maps every voice it has, several megabytes: a terminal that has not spoken yet keeps
  // none of it. First of the real engine's tests: the engine, once made, stays for the process.
  void theRealEngineIsLoadedByTheFirstSpeakOnly() {
    SystemClock clock;
    QtSpeechEngine engine(clock);
    TtsService tts(engine);
    tts.mute();
    tts.unmute();
    tts.stop();
    QVERIFY(!engine.isLoaded());
    QVERIFY(!mapsLibrary("libflite"));
    tts.speak("Ready");
    QVERIFY(engine.isLoaded());
    if (!engine.isAvailable()) QSKIP("no speech engine on this machine");
    QVERIFY(mapsLibrary("libflite"));
    QElapsedTimer waited;
    waited.start();
    while (engine.isSpeaking() && waited.elapsed() < 8000) QTest::qWait(20);
    QVERIFY(!engine.isSpeaking());
  }

  // The real engine, kept short: a text asked for mid-sentence waits instead of cutting the
  // first one (which crashes flite), and muting mid-sentence lets it end.
  void theRealEngineNeverCutsAnUtteranceShort() {
    SystemClock clock;
    QtSpeechEngine engine(clock);
    TtsService tts(engine);
    tts.speak("One two three");
    if (!engine.isAvailable()) QSKIP("no speech engine on this machine");
    tts.speak("Four");
    tts.mute();
    QElapsedTimer waited;
    waited.start();
    while (engine.isSpeaking() && waited.elapsed() < 8000) QTest::qWait(20);
    QVERIFY(!engine.isSpeaking());
    QTest::qWait(300);
    QVERIFY(!engine.isSpeaking());  // "Four" was dropped by the mute
  }
};

QTEST_MAIN(TtsServiceTest)
#include "tst_tts_service.moc"
