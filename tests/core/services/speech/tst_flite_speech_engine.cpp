#include "support/mapped_libraries.h"

#include "core/services/audio/audio_backend.h"
#include "core/services/speech/flite_speech_engine.h"
#include "core/services/speech/speech_module.h"
#include "core/services/speech/tts_service.h"
#include "core/utils/manual_clock.h"

#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <stdexcept>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// flite's voices, one library each (its lexicon and language libraries are not voices).
QStringList mappedVoices() {
  return mappedFiles(QRegularExpression(QStringLiteral("^libflite_cmu_(us|time)_\\w+\\.so")));
}

// Keeps what it is handed; a line ends only when the test calls `done`.
struct PlayerLog {
  QStringList calls;
  std::function<void()> done;
};

class HeldPlayer final : public PcmPlayer {
 public:
  explicit HeldPlayer(PlayerLog& log) : log_(log) {}
  void play(const QByteArray& pcm, int, std::function<void()> done) override {
    log_.calls << "play " + QString::fromLatin1(pcm).trimmed();
    log_.done = std::move(done);
  }
  void stop() override {
    log_.calls << "stop";
    log_.done = nullptr;
  }
  void setVolume(double volume) override { log_.calls << "volume " + QString::number(volume); }

 private:
  PlayerLog& log_;
};

// The engine over a voice that answers a second of "samples" spelling the text (or fails on a
// text that starts with "fail", or makes nothing of one that starts with "none"), a held player
// and a manual clock. With `gate` set, the voice waits for it.
struct Fixture {
  explicit Fixture(bool withPlayer = true)
      : engine(
            clock,
            [this, withPlayer]() -> std::unique_ptr<PcmPlayer> {
              if (!withPlayer) return nullptr;
              return std::make_unique<HeldPlayer>(player);
            },
            [this](const QString& text, float stretch, float f0) -> std::optional<SpokenSamples> {
              if (gate) gate->acquire();
              {
                QMutexLocker locked(&lock);
                heard << QStringLiteral("%1 %2 %3")
                             .arg(text)
                             .arg(stretch, 0, 'g', 4)
                             .arg(f0, 0, 'g', 4);
                offThread = offThread && QThread::currentThread() != qApp->thread();
              }
              if (text.startsWith("fail")) throw std::runtime_error("voice failed");
              if (text.startsWith("none")) return std::nullopt;
              return SpokenSamples{text.toLatin1().leftJustified(2000, ' '), 1000};
            }) {}

  QStringList voiceHeard() {
    QMutexLocker locked(&lock);
    return heard;
  }
  void endLine() { std::exchange(player.done, nullptr)(); }

  ManualClock clock;
  PlayerLog player;
  QSemaphore* gate = nullptr;
  QMutex lock;
  QStringList heard;
  bool offThread = true;
  FliteSpeechEngine engine;  // last: gone, with its thread, before what it uses
};

}  // namespace

class FliteSpeechEngineTest final : public QObject {
  Q_OBJECT

 private slots:
  // The voice takes 20 to 45 ms a line: the screen's thread never waits for it.
  void aLineIsSynthesisedOffTheScreensThread() {
    QSemaphore gate;
    Fixture f;
    f.gate = &gate;
    f.engine.speak("Bet confirmed");
    QVERIFY(f.engine.isSpeaking());
    QCOMPARE(f.player.calls, QStringList());
    gate.release();
    QTRY_COMPARE(f.player.calls, QStringList({"volume 1", "play Bet confirmed"}));
    QVERIFY(f.offThread);
  }

  // A line is never cut short; what is asked for meanwhile waits, the latest text winning, and
  // stop() drops it.
  void aLineAskedForMidLineWaitsAndTheLatestWins() {
    Fixture f;
    f.engine.speak("Last Chance");
    QTRY_COMPARE(f.player.calls.size(), 2);
    f.engine.speak("Bets Cleared");
    f.engine.speak("Bet confirmed");
    QTest::qWait(20);
    QCOMPARE(f.player.calls.last(), "play Last Chance");
    f.endLine();
    QTRY_COMPARE(f.player.calls.last(), "play Bet confirmed");
    f.engine.speak("Bet not placed");
    f.engine.stop();
    f.endLine();
    QTest::qWait(20);
    QVERIFY(!f.engine.isSpeaking());
    QCOMPARE(f.voiceHeard().size(), 2);
    QVERIFY(!f.voiceHeard().join(' ').contains("Bets Cleared"));
  }

  // A sound server that never says a line has played holds the next one back only for the
  // line's length and the slack.
  void aPlayerThatNeverEndsItsLineIsGivenUp() {
    Fixture f;
    f.engine.speak("Last Chance");
    QTRY_COMPARE(f.player.calls.size(), 2);
    f.engine.speak("Bets Cleared");
    f.clock.advance(1000 + FliteSpeechEngine::kPlaySlackMs - 1);
    QTest::qWait(20);
    QCOMPARE(f.player.calls.last(), "play Last Chance");
    f.clock.advance(1);
    QTRY_COMPARE(f.player.calls.mid(2), QStringList({"stop", "volume 1", "play Bets Cleared"}));
  }

  // A voice that throws or makes nothing, or no player at all, costs only that line.
  void aFailingVoiceOrPlayerSilencesOnlyItsLine() {
    Fixture f;
    f.engine.speak("fail this");
    QTRY_VERIFY(!f.engine.isSpeaking());
    f.engine.speak("none at all");
    QTRY_VERIFY(!f.engine.isSpeaking());
    f.engine.speak("Bet confirmed");
    QTRY_COMPARE(f.player.calls, QStringList({"volume 1", "play Bet confirmed"}));

    Fixture silent(false);
    silent.engine.speak("Last Chance");
    QTRY_VERIFY(!silent.engine.isSpeaking());
    silent.engine.speak("Bet confirmed");
    QTRY_VERIFY(!silent.engine.isSpeaking());
    QCOMPARE(silent.voiceHeard().size(), 2);
  }

  // Volume reaches the line being spoken (a mute is heard at once); rate and pitch the next.
  void volumeAppliesAtOnceRateAndPitchFromTheNextLine() {
    Fixture f;
    f.engine.speak("Last Chance");
    QTRY_COMPARE(f.player.calls.size(), 2);
    f.engine.setVolume(0.0);
    f.engine.setRate(1.0);
    f.engine.setPitch(2.0);
    QCOMPARE(f.player.calls.last(), "volume 0");
    f.engine.speak("Bets Cleared");
    f.endLine();
    QTRY_COMPARE(f.player.calls.last(), "play Bets Cleared");
    QCOMPARE(f.voiceHeard(), QStringList({"Last Chance 1 100", "Bets Cleared 0.4286 180"}));
  }

  // Qt's flite plug-in's mapping, so that the voice keeps its pace and pitch.
  void mapsRateAndPitchOntoFlite_data() {
    QTest::addColumn<double>("ours");
    QTest::addColumn<double>("stretch");
    QTest::addColumn<double>("f0");
    QTest::newRow("slowest / lowest") << 0.0 << 3.0 << 20.0;
    QTest::newRow("natural pace / octave down") << 0.5 << 1.0 << 20.0;
    QTest::newRow("fastest / natural pitch") << 1.0 << 1.0 - 100.0 / 175.0 << 100.0;
    QTest::newRow("octave up") << 2.0 << 1.0 - 100.0 / 175.0 << 180.0;
    QTest::newRow("beyond") << 4.0 << 1.0 - 100.0 / 175.0 << 180.0;
    QTest::newRow("no pitch") << -1.0 << 3.0 << 20.0;
  }
  void mapsRateAndPitchOntoFlite() {
    QFETCH(double, ours);
    QFETCH(double, stretch);
    QFETCH(double, f0);
    QCOMPARE(FliteSpeechEngine::durationStretch(ours), float(stretch));
    QCOMPARE(FliteSpeechEngine::f0Mean(ours), float(f0));
  }

  // The module's voice: a line is heard (not silence, of about its spoken length), and the one
  // voice library it maps is the voice that speaks.
  void theVoiceSpeaksALineAudibly() {
    QString error;
    const SpeechModuleEntries* module = speechModule(&error);
    QVERIFY2(module, qPrintable(error));
    SpokenSamples samples;
    QVERIFY(module->synthesise("Bet successfully", 1.0f, 100.0f, samples));
    QCOMPARE(samples.sampleRate, 16000);
    const auto* pcm = reinterpret_cast<const qint16*>(samples.pcm.constData());
    const qsizetype n = samples.pcm.size() / 2;
    const double seconds = double(n) / samples.sampleRate;
    QVERIFY2(seconds > 0.8 && seconds < 3.0, qPrintable(QString::number(seconds)));
    double energy = 0;
    int peak = 0;
    for (qsizetype i = 0; i < n; ++i) {
      energy += double(pcm[i]) * pcm[i];
      peak = std::max(peak, std::abs(int(pcm[i])));
    }
    const double rms = std::sqrt(energy / double(n));
    QVERIFY2(rms > 300 && peak > 3000,
             qPrintable(QStringLiteral("rms %1 peak %2").arg(rms).arg(peak)));
    const QStringList voices = mappedVoices();
    QCOMPARE(voices.size(), 1);
    QVERIFY2(voices.first().startsWith(QStringLiteral("libflite_cmu_us_%1.").arg(module->voice)),
             qPrintable(voices.join(' ')));
  }
};

QTEST_MAIN(FliteSpeechEngineTest)
#include "tst_flite_speech_engine.moc"
