/*
 * Checks what the terminal keeps between runs: a device id, the Remember Me choice and user name
 * in preferences.ini, and the password in a credential store. Each test has a temporary folder of
 * its own, and most use a MemoryCredentialStore that can be told to fail or to hold its answers
 * back. Credentials are answered through callbacks, so the helpers wait for them in the event
 * loop. Tables write damaged files and check what is taken, what is logged and what is left on
 * disk afterwards; the last test runs against the operating system's store.
 */
#include "support/memory_credential_store.h"
#include "support/test_paths.h"

#include "core/storage/keychain_credential_store.h"
#include "core/storage/local_storage.h"
#include "core/storage/preferences.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace tamvi;
using namespace tamvi::test;

namespace {

// Waits for a credentials read; the real store answers over D-Bus.
std::optional<std::pair<Credentials, QString>> readCredentials(LocalStorage& storage) {
  // Shared with the callback, because an answer later than the wait would otherwise write to a
  // variable that is gone. A null caller means that no object's end can cut the answer off.
  auto out = std::make_shared<std::optional<std::pair<Credentials, QString>>>();
  storage.getCredentials(
      nullptr, [out](const Credentials& c, const QString& e) { *out = std::make_pair(c, e); });
  (void)QTest::qWaitFor([&] { return out->has_value(); }, 10000);
  // Empty when no answer came in time, which is different from an answer with empty credentials.
  return *out;
}

std::optional<QString> save(LocalStorage& storage, const QString& user, const QString& password,
                            bool remember) {
  // Has three outcomes: no value when nothing answered in 10 seconds, an empty string on success,
  // and otherwise the error text. That is why tests compare with an optional holding "".
  auto out = std::make_shared<std::optional<QString>>();
  storage.saveCredentials(user, password, remember, nullptr,
                          [out](const QString& error) { *out = error; });
  (void)QTest::qWaitFor([&] { return out->has_value(); }, 10000);
  return *out;
}

// Reads the raw file and not its keys, so a password left anywhere in it is found, under whatever
// name.
QByteArray preferenceBytes(const QString& dir) {
  QFile file(dir + "/preferences.ini");
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// A preferences file as a hand edit or damage may leave it: `lines` under the default group.
void writePreferences(const QString& dir, const QByteArray& lines) {
  QFile file(dir + "/preferences.ini");
  QVERIFY(file.open(QIODevice::WriteOnly));
  // QSettings keeps keys without a group under [General] in its INI format, so the lines have to
  // stand there to be found.
  file.write("[General]\n" + lines + "\n");
}

bool isUuidV4(const QString& id) {
  const QUuid uuid(id);
  // QUuid also parses the form in braces, so the brace is ruled out separately.
  return !uuid.isNull() && uuid.version() == QUuid::Random && !id.startsWith('{');
}

}  // namespace

class LocalStorageTest : public QObject {
  Q_OBJECT

 private slots:
  void aFreshInstallMakesOneDeviceIdAndKeepsIt() {
    QTemporaryDir dir;
    MemoryCredentialStore store;
    QString first;
    {
      // The block ends the first storage, so the second one below can know the id only from the
      // folder.
      LocalStorage storage(dir.path(), store);
      first = storage.getDeviceId();
      QVERIFY2(isUuidV4(first), qPrintable(first));
      // A second call on the same object must not make a second id.
      QCOMPARE(storage.getDeviceId(), first);
    }
    LocalStorage restarted(dir.path(), store);
    QCOMPARE(restarted.getDeviceId(), first);
  }

  void aStoredEmptyDeviceIdIsReplaced() {
    QTemporaryDir dir;
    // An empty value is present but useless, so a check that the key exists would not be enough.
    openPreferences(dir.path())->setValue("device_id", "");
    MemoryCredentialStore store;
    const QString id = LocalStorage(dir.path(), store).getDeviceId();
    QVERIFY(isUuidV4(id));
    QCOMPARE(openPreferences(dir.path())->value("device_id").toString(), id);
  }

  // A stored device id goes out with every login as this terminal's name: one of 100,000
  // characters used to be sent as it was. Only a UUID as the terminal writes it is taken;
  // anything else is replaced by a new one, written back, and said in the log (the value not).
  void aStoredDeviceIdIsTakenOnlyInItsForm_data() {
    QTest::addColumn<QByteArray>("stored");  // the line of preferences.ini
    QTest::addColumn<bool>("taken");
    // The third group starts with 4, the version digit. The rows below bend this one id in
    // different ways.
    const QByteArray id = "2f1c6a8e-5b3d-4e7f-9a0b-1c2d3e4f5a6b";
    QTest::newRow("as the terminal writes it") << "device_id=" + id << true;
    QTest::newRow("100,000 characters") << "device_id=" + QByteArray(100000, 'a') << false;
    // QUuid would read this row and the one in capitals as the same id. They are refused because
    // the text itself has to be in the terminal's form: lower case and without braces.
    QTest::newRow("in braces") << "device_id={" + id + "}" << false;
    QTest::newRow("in capitals") << "device_id=" + id.toUpper() << false;
    // The same id but for its version digit, 1 in place of 4.
    QTest::newRow("not version 4")
        << QByteArray("device_id=2f1c6a8e-5b3d-1e7f-9a0b-1c2d3e4f5a6b") << false;
    // The quotes keep the blank in the value; without them QSettings would trim it and the id
    // would be in order.
    QTest::newRow("a blank after it") << "device_id=\"" + id + " \"" << false;
    // QSettings reads an unquoted comma as a list, so the value is not a single string, though
    // each part is a good id.
    QTest::newRow("a list") << "device_id=" + id + ", " + id << false;
    QTest::newRow("not a UUID") << QByteArray("device_id=terminal-7") << false;
  }
  void aStoredDeviceIdIsTakenOnlyInItsForm() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    writePreferences(dir.path(), stored);
    MemoryCredentialStore store;
    if (taken) {
      // Makes a warning about the key a failure, so a good id has to be taken silently.
      QTest::failOnWarning(QRegularExpression("device_id"));
    } else {
      // The test fails if this message does not come, so it works as a check. Matching the full
      // text also shows that the stored value is not part of it.
      QTest::ignoreMessage(QtWarningMsg,
                           "LocalStorage -> stored device_id is not in its form, using a new one");
    }
    const QString id = LocalStorage(dir.path(), store).getDeviceId();
    // Cut to 80 characters so that a failure with the long row does not print all 100,000.
    QVERIFY2(isUuidV4(id) && id == id.toLower(), qPrintable(id.left(80)));
    // One comparison serves both cases: the answered id is the stored one exactly when the row
    // says that it is taken.
    QCOMPARE(stored == "device_id=" + id.toLatin1(), taken);
    QCOMPARE(openPreferences(dir.path())->value("device_id").toString(), id);
    QCOMPARE(LocalStorage(dir.path(), store).getDeviceId(), id);  // and at the next start
  }

  void aBrokenStoreGivesOneFallbackIdForTheWholeRun() {
    QTemporaryDir dir;
    const QString blocked = test::fileInTheWay(dir, "not-a-folder");
    QVERIFY(!blocked.isEmpty());
    MemoryCredentialStore store;
    // Nothing can be stored under this path, so the id can live only in the object and has to be
    // kept there for later calls.
    LocalStorage storage(blocked, store);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("device id not stored"));
    const QString id = storage.getDeviceId();
    QVERIFY(isUuidV4(id));
    QCOMPARE(storage.getDeviceId(), id);  // not a second, different fallback
  }

  void aStoreThatFailsLaterCannotChangeTheDeviceId() {
    QTemporaryDir dir;
    const QString data = dir.filePath("data");
    MemoryCredentialStore store;
    LocalStorage storage(data, store);
    const QString id = storage.getDeviceId();
    // The folder gives way to a plain file of the same name, so the file that held the id is gone.
    // The second answer has to come from what the object already holds.
    QVERIFY(QDir(data).removeRecursively());
    QFile file(data);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(storage.getDeviceId(), id);
  }

  void aFreshInstallRemembersNothing() {
    QTemporaryDir dir;
    MemoryCredentialStore store;
    LocalStorage storage(dir.path(), store);
    const auto read = readCredentials(storage);
    QVERIFY(read);
    // Having nothing stored is an ordinary answer, with an empty error, and not a failure.
    QCOMPARE(read->first, (Credentials{false, "", ""}));
    QVERIFY(read->second.isEmpty());
  }

  void rememberMeKeepsTheNameInPreferencesAndThePasswordOnlyInTheCredentialStore() {
    QTemporaryDir dir;
    MemoryCredentialStore store;
    LocalStorage storage(dir.path(), store);
    QCOMPARE(save(storage, "RETAIL1", "s3cret-pw", true), std::optional<QString>(""));
    QCOMPARE(readCredentials(storage)->first, (Credentials{true, "RETAIL1", "s3cret-pw"}));
    QCOMPARE(store.entries.value("password"), QString("s3cret-pw"));
    const QByteArray file = preferenceBytes(dir.path());
    // Finding the name shows that the right file was read, which gives the missing password below
    // its meaning.
    QVERIFY(file.contains("RETAIL1"));
    QVERIFY(!file.contains("s3cret-pw"));
  }

  void savingWithoutRememberMeRemovesNameAndPassword() {
    QTemporaryDir dir;
    MemoryCredentialStore store;
    LocalStorage storage(dir.path(), store);
    // Something has to be remembered first, or the removal would have nothing to remove.
    save(storage, "RETAIL1", "pw", true);
    QCOMPARE(save(storage, "RETAIL1", "pw", false), std::optional<QString>(""));
    QCOMPARE(readCredentials(storage)->first, (Credentials{false, "", ""}));
    QVERIFY(store.entries.isEmpty());
    // The key itself has to go; an empty user name left behind would not do.
    QVERIFY(!openPreferences(dir.path())->contains("username"));
  }

  void aRefusingCredentialStoreKeepsTheUserNameOnly() {
    QTemporaryDir dir;
    MemoryCredentialStore store;
    store.failWrites = true;
    LocalStorage storage(dir.path(), store);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("keeps the user name only"));
    const auto error = save(storage, "RETAIL1", "s3cret-pw", true);
    // The caller is told that the password was not kept, although the name was saved.
    QVERIFY(error && !error->isEmpty());
    // Remember Me stays on with an empty password, so the name can still be filled in.
    QCOMPARE(readCredentials(storage)->first, (Credentials{true, "RETAIL1", ""}));
    QVERIFY(!preferenceBytes(dir.path()).contains("s3cret-pw"));
  }

  void anUnreadableCredentialStoreStillAnswersTheName() {
    QTemporaryDir dir;
    MemoryCredentialStore store;
    LocalStorage storage(dir.path(), store);
    save(storage, "RETAIL1", "pw", true);
    // Reads fail only from here on, so the password is in the store but cannot be fetched.
    store.failReads = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("password not readable"));
    const auto read = readCredentials(storage);
    QCOMPARE(read->first, (Credentials{true, "RETAIL1", ""}));
    // The error comes along with the name and does not replace it.
    QVERIFY(!read->second.isEmpty());
  }

  // Remember Me used to read any text but "false" and "0" as on ("perhaps"), and the user name
  // field took whatever the file held. Each is taken only in its form, else its default, with a
  // line in the log that names the key and not the value.
  void storedCredentialsAreTakenOnlyInTheirForm_data() {
    QTest::addColumn<QByteArray>("stored");  // the lines of preferences.ini
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("notTaken");  // the key the log names, or none
    const QString longest(256, 'A');
    QTest::newRow("remembered") << QByteArray("remember_me=true\nusername=RETAIL1") << true
                                << "RETAIL1"
                                << ""
                                << "";
    QTest::newRow("not remembered") << QByteArray("remember_me=false") << false << ""
                                    << ""
                                    << "";
    // Each field is judged by itself: the bad choice falls back to off, while the good user name
    // beside it is still answered.
    QTest::newRow("remember me perhaps")
        << QByteArray("remember_me=perhaps\nusername=RETAIL1") << false << "RETAIL1"
        << ""
        << "remember_me";
    // A 1 is refused as well, though it is often read as true.
    QTest::newRow("remember me 1") << QByteArray("remember_me=1") << false << ""
                                   << ""
                                   << "remember_me";
    // A key with an empty value counts as malformed, while a key that is absent takes its default
    // without a warning, as the missing user name does in the row above.
    QTest::newRow("remember me empty") << QByteArray("remember_me=") << false << ""
                                       << ""
                                       << "remember_me";
    // A name of 256 characters is taken whole, neither cut nor refused.
    QTest::newRow("user name of 256 characters")
        << "remember_me=true\nusername=" + longest.toLatin1() << true << longest << ""
        << "";
    QTest::newRow("user name of 100,000 characters")
        << "remember_me=true\nusername=" + QByteArray(100000, 'A') << true << ""
        << ""
        << "username";
    // The file holds a backslash and an n inside quotes, which QSettings turns into a real line
    // break.
    QTest::newRow("user name over two lines")
        << QByteArray("remember_me=true\nusername=\"RETAIL\\n1\"") << true << ""
        << ""
        << "username";
    // The comma makes QSettings read a list, so the name is refused and not joined together again.
    QTest::newRow("user name a list") << QByteArray("remember_me=true\nusername=A, B") << true << ""
                                      << ""
                                      << "username";
    // A password in the preferences is still answered once and moves to the credential store, so
    // this row expects it there as well.
    QTest::newRow("old plain password")
        << QByteArray("remember_me=true\npassword=old-pw") << true << ""
        << "old-pw"
        << "";
    // A malformed password is dropped: not answered and not moved.
    QTest::newRow("old plain password over two lines")
        << QByteArray("remember_me=true\npassword=\"old\\npw\"") << true << ""
        << ""
        << "password";
  }
  void storedCredentialsAreTakenOnlyInTheirForm() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, remember);
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, notTaken);
    QTemporaryDir dir;
    writePreferences(dir.path(), stored);
    MemoryCredentialStore store;
    LocalStorage storage(dir.path(), store);
    if (notTaken.isEmpty()) {
      QTest::failOnWarning(QRegularExpression("not in its form"));
    } else {
      // Tied down at both ends: the key, then one word for what is used in its place. A line with
      // more text after that word would not match.
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^LocalStorage -> stored " + notTaken +
                                                            " is not in its form, using \\w+$"));
    }
    const auto read = readCredentials(storage);
    QVERIFY(read);
    QCOMPARE(read->first, (Credentials{remember, username, password}));
    // The plain copy has to be gone in each row, including the one whose password was refused.
    QVERIFY(!openPreferences(dir.path())->contains("password"));
    // A key that the store lacks gives an empty string, so rows without a password also check that
    // none was stored.
    QCOMPARE(store.entries.value("password"), password);
  }

  // The plain copy leaves the preference file whenever it is found, whatever the credential
  // store does; the user name stays.
  void anOldPlainPasswordMovesIntoTheCredentialStore_data() {
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<QString>("held");      // already in the credential store
    QTest::addColumn<QString>("answered");  // the password the read answers
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("store takes it") << false << false << ""
                                    << "old-pw"
                                    << "old-pw";
    // The caller still gets the password this once, though it was not kept. The plain copy goes
    // all the same, so later reads cannot find it.
    QTest::newRow("store refuses it") << false << true << ""
                                      << "old-pw"
                                      << "";
    QTest::newRow("store cannot be read") << true << true << ""
                                          << "old-pw"
                                          << "";
    // The entry in the store wins over the plain one, which is thrown away and must not overwrite
    // it.
    QTest::newRow("store holds a newer one") << false << false << "new-pw"
                                             << "new-pw"
                                             << "new-pw";
  }
  void anOldPlainPasswordMovesIntoTheCredentialStore() {
    QFETCH(bool, readFails);
    QFETCH(bool, writeFails);
    QFETCH(QString, held);
    QFETCH(QString, answered);
    QFETCH(QString, storedAfter);
    QTemporaryDir dir;
    {
      // The block closes this handle before LocalStorage opens the same folder.
      auto prefs = openPreferences(dir.path());
      prefs->setValue("remember_me", true);
      prefs->setValue("username", "RETAIL1");
      prefs->setValue("password", "old-pw");
    }
    MemoryCredentialStore store;
    // Inserted only when there is one, so the other rows start with no entry, not with an empty
    // one.
    if (!held.isEmpty()) store.entries.insert("password", held);
    store.failReads = readFails;
    store.failWrites = writeFails;
    LocalStorage storage(dir.path(), store);
    if (readFails) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("password not readable"));
    if (writeFails) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not moved"));
    const auto read = readCredentials(storage);
    QCOMPARE(read->first, (Credentials{true, "RETAIL1", answered}));
    // Only a failed read reaches the caller as an error. A failed move shows in the log alone,
    // since the answer itself is complete.
    QCOMPARE(read->second.isEmpty(), !readFails);
    QVERIFY(!openPreferences(dir.path())->contains("password"));
    QVERIFY(!preferenceBytes(dir.path()).contains("old-pw"));
    QCOMPARE(openPreferences(dir.path())->value("username").toString(), QString("RETAIL1"));
    QCOMPARE(store.entries.value("password"), storedAfter);
    // The plain copy is gone by now, so this second answer has to come from the store. With a
    // failing store there is nothing left to answer.
    if (!readFails && !writeFails) {
      QCOMPARE(readCredentials(storage)->first.password, answered);
    }
  }

  void aGoneCallerOrAGoneStorageHearsNothing() {
    QTemporaryDir dir;
    MemoryCredentialStore store;
    // Keeps the answers back until flush, so that the caller can disappear between a request and
    // its answer.
    store.holdAnswers = true;
    int called = 0;
    auto storage = std::make_unique<LocalStorage>(dir.path(), store);
    auto* caller = new QObject;
    storage->getCredentials(caller, [&](const Credentials&, const QString&) { ++called; });
    storage->saveCredentials("RETAIL1", "pw", true, caller, [&](const QString&) { ++called; });
    // Both requests are still open here. Their callbacks count into a local variable, and neither
    // may run for a caller that is gone.
    delete caller;
    store.flush();
    QCOMPARE(called, 0);
    // No caller this time, so only the end of the storage itself can stop the answer.
    storage->getCredentials(nullptr, [&](const Credentials&, const QString&) { ++called; });
    storage.reset();
    // The store outlives the storage and still delivers, so the answer has to notice that its
    // receiver has gone.
    store.flush();
    QCOMPARE(called, 0);
  }

  // The service name ends in a fresh UUID, which keeps this run apart from real entries and from
  // other runs.
  void theOperatingSystemCredentialStoreKeepsThePassword() {
    // Runs inside scripts/test's private D-Bus session with an unlocked keyring.
    KeychainCredentialStore store("tamvi_test_" + QUuid::createUuid().toString(QUuid::Id128));
    auto probe = std::make_shared<std::optional<CredentialStore::Result>>();
    store.write("probe", "x", [probe](const CredentialStore::Result& r) { *probe = r; });
    QVERIFY(QTest::qWaitFor([&] { return probe->has_value(); }, 10000));
    // A machine without a usable store skips the test and does not fail it. The probe write is
    // what finds out.
    if (!(*probe)->ok) QSKIP(qPrintable("no credential store here: " + (*probe)->error));
    store.remove("probe", [](const CredentialStore::Result&) {});

    QTemporaryDir dir;
    LocalStorage storage(dir.path(), store);
    QCOMPARE(save(storage, "RETAIL1", "real-secret", true), std::optional<QString>(""));
    QCOMPARE(readCredentials(storage)->first, (Credentials{true, "RETAIL1", "real-secret"}));
    QVERIFY(!preferenceBytes(dir.path()).contains("real-secret"));
    // Checks the removal and also takes the test's own password out of the real store again.
    QCOMPARE(save(storage, "RETAIL1", "real-secret", false), std::optional<QString>(""));
    QCOMPARE(readCredentials(storage)->first, (Credentials{false, "", ""}));
  }
};

QTEST_MAIN(LocalStorageTest)
#include "tst_local_storage.moc"
