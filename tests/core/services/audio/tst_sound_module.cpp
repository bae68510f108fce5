#include "core/services/audio/sound_module.h"
#include "support/test_paths.h"

#include <QFile>
#include <QtTest>

#ifdef __linux__
#include <elf.h>
#endif

#include <cstring>

using namespace tamvi;

namespace {

#ifdef __linux__
// The libraries an ELF program names to the dynamic loader (its DT_NEEDED entries): what is
// mapped before its main runs. Empty when the file does not read as a 64-bit ELF.
QStringList neededLibraries(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const auto at = [&bytes](quint64 offset, quint64 size) {
    return offset + size <= quint64(bytes.size()) ? bytes.constData() + offset : nullptr;
  };
  Elf64_Ehdr header;
  if (!at(0, sizeof header)) return {};
  std::memcpy(&header, bytes.constData(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) {
    return {};
  }
  std::vector<Elf64_Phdr> segments(header.e_phnum);
  for (int i = 0; i < header.e_phnum; ++i) {
    const char* p = at(header.e_phoff + quint64(i) * header.e_phentsize, sizeof(Elf64_Phdr));
    if (!p) return {};
    std::memcpy(&segments[i], p, sizeof(Elf64_Phdr));
  }
  // The dynamic section names its string table by address: find the file offset of that address.
  const auto offsetOf = [&segments](quint64 address) -> quint64 {
    for (const Elf64_Phdr& s : segments) {
      if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz) {
        return address - s.p_vaddr + s.p_offset;
      }
    }
    return ~quint64(0);
  };
  std::vector<Elf64_Dyn> entries;
  for (const Elf64_Phdr& s : segments) {
    if (s.p_type != PT_DYNAMIC) continue;
    for (quint64 i = 0; i * sizeof(Elf64_Dyn) < s.p_filesz; ++i) {
      const char* p = at(s.p_offset + i * sizeof(Elf64_Dyn), sizeof(Elf64_Dyn));
      if (!p) return {};
      Elf64_Dyn entry;
      std::memcpy(&entry, p, sizeof entry);
      if (entry.d_tag == DT_NULL) break;
      entries.push_back(entry);
    }
  }
  quint64 strings = ~quint64(0);
  for (const Elf64_Dyn& e : entries) {
    if (e.d_tag == DT_STRTAB) strings = offsetOf(e.d_un.d_ptr);
  }
  QStringList needed;
  for (const Elf64_Dyn& e : entries) {
    if (e.d_tag != DT_NEEDED) continue;
    const char* name = at(strings + e.d_un.d_val, 1);
    if (!name) return {};
    needed << QString::fromUtf8(name, int(qstrnlen(name, bytes.constData() + bytes.size() - name)));
  }
  return needed;
}
#endif

}  // namespace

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
#ifndef __linux__
    QSKIP("reads the program's ELF headers");
#else
#ifdef __SANITIZE_ADDRESS__
    // GCC links the sanitizers' runtimes with --no-as-needed, and a sanitized program then names
    // every library on its link line, used or not; the shipped build is not sanitized.
    QSKIP("a sanitized program names every library it is linked with");
#endif
    QFETCH(QString, library);
    const QStringList needed = neededLibraries(test::binaryDir() + "/src/tamvi_quorlo");
    QVERIFY2(needed.contains("libQt6Widgets.so.6"), qPrintable(needed.join(' ')));
    for (const QString& name : needed) QVERIFY2(!name.startsWith(library), qPrintable(name));
    const QStringList module = neededLibraries(test::binaryDir() + "/src/libtamvi_sound.so");
    QVERIFY2(module.contains("libQt6Multimedia.so.6"), qPrintable(module.join(' ')));
#endif
  }

  // Through the module a tap plays for real on the session's sound server (a null sink), and the
  // module reads the program's assets.
  void aTapPlaysThroughTheLoadedModule() {
    std::unique_ptr<AudioBackend> backend = loadSoundModule();
    QVERIFY2(backend, qPrintable(soundModulePaths().join(' ')));
    backend->applyAudioContext();
    auto tap = backend->createPlayer(PlayerKind::tap);
    tap->setReleaseMode(ReleaseMode::loop);  // still playing whenever it is looked at
    tap->play("assets/sound/num_select.mp3");
    QTRY_COMPARE_WITH_TIMEOUT(tap->state(), PlaybackState::playing, 10000);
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
