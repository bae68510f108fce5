#include "app/private_runtime_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace tamvi;

namespace {

mode_t modeOf(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// XDG_RUNTIME_DIR as the test found it, back when the case ends.
struct RuntimeVariable {
  RuntimeVariable()
      : had(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), value(qgetenv("XDG_RUNTIME_DIR")) {}
  ~RuntimeVariable() {
    if (had) {
      qputenv("XDG_RUNTIME_DIR", value);
    } else {
      qunsetenv("XDG_RUNTIME_DIR");
    }
  }
  bool had;
  QByteArray value;
};

}  // namespace

// Started outside a desktop session, the terminal printed Qt's "XDG_RUNTIME_DIR not set" warning
// and let Qt pick a folder in /tmp. It makes its own private one first, and never takes one that
// another user, or anyone else's rights, could reach.
class PrivateRuntimeDirTest final : public QObject {
  Q_OBJECT

 private slots:
  void aPrivateFolderOfItsOwnIsSet_data() {
    QTest::addColumn<QString>("before");  // what is at the folder's place
    QTest::addColumn<bool>("taken");      // that place is used
    QTest::newRow("nothing") << "nothing" << true;
    QTest::newRow("a private folder of this user") << "private" << true;
    QTest::newRow("a folder open to others") << "open" << false;
    QTest::newRow("a folder others may write to") << "writable" << false;
    QTest::newRow("a link to a private folder") << "link" << false;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("another user's private folder") << "another's" << false;
  }
  void aPrivateFolderOfItsOwnIsSet() {
    QFETCH(QString, before);
    QFETCH(bool, taken);
    RuntimeVariable keep;
    QTemporaryDir base;
    const QByteArray place =
        QFile::encodeName(base.path()) + "/tamvi-runtime-" + QByteArray::number(::getuid());
    const QByteArray elsewhere = QFile::encodeName(base.filePath("elsewhere"));
    if (before == "private" || before == "open" || before == "writable" || before == "another's") {
      QVERIFY(QDir().mkdir(QFile::decodeName(place)));
      const mode_t mode = before == "open" ? 0755 : before == "writable" ? 0733 : 0700;
      QCOMPARE(::chmod(place.constData(), mode), 0);
    }
    if (before == "another's") {
      if (::getuid() != 0) QSKIP("only root can make another user's folder");
      QCOMPARE(::chown(place.constData(), 65534, 65534), 0);
    }
    if (before == "link") {
      QVERIFY(QDir().mkdir(QFile::decodeName(elsewhere)));
      QCOMPARE(::chmod(elsewhere.constData(), 0700), 0);
      QCOMPARE(::symlink(elsewhere.constData(), place.constData()), 0);
    }
    if (before == "file") {
      QFile file(QFile::decodeName(place));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const mode_t modeBefore = modeOf(place);
    qunsetenv("XDG_RUNTIME_DIR");
    if (!taken) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not this user's own"));

    const QByteArray chosen = ensurePrivateRuntimeDir(QFile::encodeName(base.path()));
    QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), chosen);
    QCOMPARE(chosen == place, taken);
    QVERIFY2(chosen.startsWith(place), chosen.constData());
    const QFileInfo info(QFile::decodeName(chosen));
    QVERIFY(info.isDir() && !info.isSymLink());
    QCOMPARE(info.ownerId(), ::getuid());
    QCOMPARE(modeOf(chosen), mode_t(0700));
    // What was there is left as it was.
    if (!taken) QCOMPARE(modeOf(place), modeBefore);
    if (before == "link") QVERIFY(QFileInfo(QFile::decodeName(place)).isSymLink());
    // The next start takes the same folder when it could take it this time.
    qunsetenv("XDG_RUNTIME_DIR");
    if (taken) QCOMPARE(ensurePrivateRuntimeDir(QFile::encodeName(base.path())), place);
  }

  void aFolderAlreadySetIsKept() {
    RuntimeVariable keep;
    QTemporaryDir base;
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    QCOMPARE(ensurePrivateRuntimeDir(QFile::encodeName(base.path())), QByteArray());
    QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), QByteArray("/run/user/4242"));
    QVERIFY(QDir(base.path()).isEmpty());
  }
};

QTEST_MAIN(PrivateRuntimeDirTest)
#include "tst_private_runtime_dir.moc"
