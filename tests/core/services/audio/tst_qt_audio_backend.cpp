#include "core/services/audio/pcm_player.h"
#include "core/services/audio/qt_audio_backend.h"

#include "support/mapped_libraries.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QProcess>
#include <QtTest>

#include <cmath>

#include <memory>
#include <vector>

using namespace tamvi;
using tamvi::test::mapsLibrary;

namespace {

// Warnings of the sound stack while a test runs: a clip the player cannot decode shows here.
QStringList& warnings() {
  static QStringList lines;
  return lines;
}

QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) warnings() << message;
  if (previousHandler) previousHandler(type, context, message);
}

// Whether a player was seen playing, looked at before every event the application handles:
// a click of a few tens of milliseconds can start and end between two polls of a QTRY macro,
// but each of its changes of state comes with an event of its own.
class PlayWatch final : public QObject {
 public:
  explicit PlayWatch(const AudioPlayer& player) : player_(player) {
    qApp->installEventFilter(this);
    look();
  }
  ~PlayWatch() override { qApp->removeEventFilter(this); }
  bool played() {
    look();
    return played_;
  }

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    look();
    return false;
  }

 private:
  void look() { played_ = played_ || player_.state() == PlaybackState::playing; }

  const AudioPlayer& player_;
  bool played_ = false;
};

// A tone of `ms` milliseconds at 16 kHz, 16-bit mono.
QByteArray tone(int ms) {
  QByteArray pcm(16 * ms * 2, '\0');
  auto* samples = reinterpret_cast<qint16*>(pcm.data());
  for (int i = 0; i < 16 * ms; ++i) samples[i] = qint16(12000 * std::sin(i * 0.35));
  return pcm;
}

// Milliseconds of sound in 16 kHz 16-bit mono samples, in 10 ms blocks.
int audibleMs(const QByteArray& pcm) {
  const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
  int loud = 0;
  for (qsizetype block = 0; block + 160 <= pcm.size() / 2; block += 160) {
    int peak = 0;
    for (int i = 0; i < 160; ++i) peak = std::max(peak, std::abs(int(samples[block + i])));
    if (peak > 2000) loud += 10;
  }
  return loud;
}

QStringList soundAssets() {
  QStringList paths;
  QDirIterator it(":/assets/sound", QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) paths << it.next().mid(2);  // "assets/sound/..."
  paths.sort();
  return paths;
}

}  // namespace

// The real players on the test session's sound server (a null sink).
class QtAudioBackendTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { previousHandler = qInstallMessageHandler(&collect); }
  void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

  // Start-up and every lobby stop all players: players that were only stopped, muted or set up
  // load no media back end (GStreamer and its plugins, tens of megabytes), nor does a tap that
  // plays a compressed clip; a media player's first play does. First of the tests: once loaded,
  // the back end stays for the process.
  void onlyTheFirstPlayLoadsTheMediaBackEnd() {
    QtAudioBackend backend;
    backend.applyAudioContext();
    auto tap = backend.createPlayer(PlayerKind::tap);
    auto media = backend.createPlayer(PlayerKind::media);
    for (AudioPlayer* player : {tap.get(), media.get()}) {
      player->setReleaseMode(ReleaseMode::loop);
      player->setVolume(0.0);
      player->stop();
      player->resume();
      QCOMPARE(player->state(), PlaybackState::stopped);
      QCOMPARE(player->releaseMode(), ReleaseMode::loop);
    }
    QVERIFY(!mapsLibrary("libgstreamer"));
    tap->play("assets/sound/num_select.mp3");
    QTRY_COMPARE_WITH_TIMEOUT(tap->state(), PlaybackState::playing, 10000);
    QVERIFY(!mapsLibrary("libgstreamer"));
    media->play("assets/sound/num_select.mp3");
    QVERIFY(mapsLibrary("libgstreamer"));
    // The settings given before hold: looping, so still playing when looked at.
    media->setVolume(1.0);
    QTRY_COMPARE_WITH_TIMEOUT(media->state(), PlaybackState::playing, 10000);
    QTest::qWait(1500);
    QCOMPARE(media->state(), PlaybackState::playing);
    media->stop();
    tap->stop();
  }

  // Every clip plays on both kinds of player, compressed ones (MP3 under .mp3 and .mpeg) too:
  // the low-latency player reads WAV only, so those are decoded for it first.
  void everySoundAssetPlaysOnEveryKindOfPlayer() {
    QtAudioBackend backend;
    backend.applyAudioContext();
    const QStringList assets = soundAssets();
    QVERIFY(assets.size() >= 15);
    QVERIFY(assets.contains("assets/sound/num_select.mp3"));
    QVERIFY(assets.contains("assets/sound/wheel_beep_sound.mpeg"));
    warnings().clear();
    struct Playing {
      QString what;
      std::unique_ptr<AudioPlayer> player;
    };
    std::vector<Playing> players;
    for (const QString& asset : assets) {
      for (PlayerKind kind : {PlayerKind::tap, PlayerKind::media}) {
        Playing p{(kind == PlayerKind::tap ? "tap " : "media ") + asset,
                  backend.createPlayer(kind)};
        p.player->setReleaseMode(ReleaseMode::loop);  // still playing when looked at
        p.player->play(asset);
        players.push_back(std::move(p));
      }
    }
    QStringList silent;
    QTest::qWait(300);
    // The tap players decode the compressed clips first, all at once: on a loaded CI machine
    // under the sanitizers that took over 10 s.
    QDeadlineTimer deadline(45000);
    do {
      silent.clear();
      for (const Playing& p : players) {
        if (p.player->state() != PlaybackState::playing) silent << p.what;
      }
      if (silent.isEmpty()) break;
      QTest::qWait(50);
    } while (!deadline.hasExpired());
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join("\n")));
    QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join("\n")));
    for (const Playing& p : players) p.player->stop();
  }

  // A spoken line's samples are heard whole, once, and their end is told once; samples stopped
  // or whose player goes tell nothing. Heard: recorded from the sound server's monitor of the
  // null sink they play to (Qt lists no monitor as an input).
  void samplesPlayWholeOnceAndTellTheirEnd() {
    QProcess recorder;
    recorder.start("parec", {"-d", "nullsink.monitor", "--raw", "--format=s16le", "--rate=16000",
                             "--channels=1", "--latency-msec=20"});
    if (!recorder.waitForStarted(3000)) QSKIP("no parec to hear the sound server with");
    QTest::qWait(300);
    if (recorder.state() != QProcess::Running) QSKIP("no monitor of the sound server's sink");

    std::unique_ptr<PcmPlayer> player = loadPcmPlayer();
    QVERIFY(player);
    int told = 0;
    player->play(tone(400), 16000, [&] { ++told; });
    QTRY_COMPARE_WITH_TIMEOUT(told, 1, 5000);
    QTest::qWait(300);
    recorder.terminate();
    recorder.waitForFinished(3000);
    const int heard = audibleMs(recorder.readAllStandardOutput());
    QVERIFY2(std::abs(heard - 400) <= 40, qPrintable(QString::number(heard)));
    QCOMPARE(told, 1);

    player->play(tone(300), 16000, [&] { ++told; });
    player->stop();
    player->play(tone(300), 16000, [&] { ++told; });
    player.reset();
    QTest::qWait(600);
    QCOMPARE(told, 1);
  }

  // A clip is decoded once; a second tap of it plays at once.
  void aDecodedClipIsSharedByTheTapPlayers() {
    QtAudioBackend backend;
    backend.applyAudioContext();
    auto first = backend.createPlayer(PlayerKind::tap);
    PlayWatch firstPlays(*first);
    first->play("assets/sound/login_chik.mp3");
    QTRY_VERIFY_WITH_TIMEOUT(firstPlays.played(), 10000);
    auto second = backend.createPlayer(PlayerKind::tap);
    PlayWatch secondPlays(*second);
    second->play("assets/sound/login_chik.mp3");
    QTRY_VERIFY_WITH_TIMEOUT(secondPlays.played(), 2000);
    // A tap stopped before its clip is ready stays silent.
    auto third = backend.createPlayer(PlayerKind::tap);
    third->play("assets/sound/Unselect.mp3");
    third->stop();
    QTest::qWait(500);
    QCOMPARE(third->state(), PlaybackState::stopped);
    QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join("\n")));
  }
};

QTEST_MAIN(QtAudioBackendTest)
#include "tst_qt_audio_backend.moc"
