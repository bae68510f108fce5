#include "support/named_pipe.h"

#include "core/storage/preferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace tamvi;
using namespace tamvi::test;

class PreferencesTest : public QObject {
  Q_OBJECT

 private slots:
  // What lies at the file's path, or at its lock's, and is not a regular file would hold every
  // reader (a named pipe) or every write (a folder): it is moved aside unopened and kept, and the
  // store starts afresh in a file that keeps what it is given.
  void whatIsNotAFileIsMovedAsideUnopened_data() {
    QTest::addColumn<QString>("at");
    QTest::addColumn<bool>("pipe");
    QTest::newRow("a named pipe") << "preferences.ini" << true;
    QTest::newRow("a named pipe at its lock") << "preferences.ini.lock" << true;
    QTest::newRow("a folder") << "preferences.ini" << false;
  }
  void whatIsNotAFileIsMovedAsideUnopened() {
    QFETCH(QString, at);
    QFETCH(bool, pipe);
    QTemporaryDir dir;
    const QString path = dir.filePath(at);
    std::optional<NamedPipe> named;
    if (pipe) {
      named.emplace(path);
      QVERIFY(named->made());
    } else {
      QVERIFY(QDir().mkdir(path));
    }
    QElapsedTimer took;
    took.start();
    {
      const auto prefs = openPreferences(dir.path());
      QCOMPARE(prefs->value("device_id").toString(), QString());
      prefs->setValue("device_id", "4f6c");
      QVERIFY(syncPreferences(*prefs));
    }
    QCOMPARE(openPreferences(dir.path())->value("device_id").toString(), QString("4f6c"));
    QVERIFY2(took.elapsed() < 2000, qPrintable(QString::number(took.elapsed())));
    if (named) QCOMPARE(named->released(), 0);
    QVERIFY(QFileInfo(dir.filePath("preferences.ini")).isFile());
    const QFileInfo aside(path + ".not-a-file");
    QVERIFY(aside.exists());
    QVERIFY(!aside.isFile());
    // A second one goes beside the first, which is kept.
    if (!pipe) {
      QVERIFY(QFile::remove(path));
      QVERIFY(QDir().mkdir(path));
      QCOMPARE(openPreferences(dir.path())->value("device_id").toString(), QString());
      QVERIFY(QFileInfo(path + ".not-a-file.2").isDir());
      QVERIFY(aside.exists());
    }
  }
};

QTEST_MAIN(PreferencesTest)
#include "tst_preferences.moc"
