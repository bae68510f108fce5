#include "core/services/audio/sound_module.h"
#include "support/elf_needed.h"
#include "support/mapped_libraries.h"
#include "support/test_paths.h"

#include <QtTest>

using namespace tamvi;
using tamvi::test::neededLibraries;

// Qt Multimedia and the libraries under it come with the sound module, loaded by the first use of
// sound: the program itself maps none of them before its first frame.
class SoundModuleTest final : public QObject {
  Q_OBJECT

 private slots:
  void theProgramNamesNoSoundLibrary_data() {
    QTest::addColumn<QString>("library");
    QTest::newRow("Qt Multimedia") << "libQt6Multimedia";
    QTest::newRow("the sound server's client") << "libpulse";
    QTest::newRow("libsndfile") << "libsndfile";
  }
  void theProgramNamesNoSoundLibrary() {
    QFETCH(QString, library);
    QString why;
    const QStringList needed =
        test::programLibraries(test::binaryDir() + "/src/tamvi_quorlo", &why);
    if (!why.isEmpty()) QSKIP(qPrintable(why));
    QVERIFY2(needed.contains("libQt6Widgets.so.6"), qPrintable(needed.join(' ')));
    for (const QString& name : needed) QVERIFY2(!name.startsWith(library), qPrintable(name));
    const QStringList module = neededLibraries(test::binaryDir() + "/src/libtamvi_sound.so");
    QVERIFY2(module.contains("libQt6Multimedia.so.6"), qPrintable(module.join(' ')));
  }

  // Through the module a tap plays for real on the session's sound server (a null sink), and the
  // module reads the program's assets. Its MP3 is decoded without the media back end (GStreamer).
  void aTapPlaysThroughTheLoadedModule() {
    QString error;
    std::unique_ptr<AudioBackend> backend = loadSoundModule(&error);
    QVERIFY2(backend, qPrintable(error));
    backend->applyAudioContext();
    auto tap = backend->createPlayer(PlayerKind::tap);
    tap->setReleaseMode(ReleaseMode::loop);  // still playing whenever it is looked at
    tap->play("assets/sound/num_select.mp3");
    QTRY_COMPARE_WITH_TIMEOUT(tap->state(), PlaybackState::playing, 10000);
    QVERIFY(!test::mapsLibrary("libgstreamer"));
    tap->stop();
    QCOMPARE(tap->state(), PlaybackState::stopped);
    // The sound server's client and Qt's sample loader finish on their own threads after the
    // player is gone; a process that ends at once can meet them halfway (libpulse then asserts,
    // the loader's objects are left behind), so the test ends only once they have had the time.
    tap.reset();
    backend.reset();
    QTest::qWait(500);
  }
};

QTEST_MAIN(SoundModuleTest)
#include "tst_sound_module.moc"
