#include "core/services/printing/pdf_layout.h"
#include "core/services/printing/print_module.h"
#include "core/storage/credential_module.h"
#include "core/utils/module_loader.h"
#include "support/elf_needed.h"
#include "support/test_paths.h"

#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <optional>

// Printing (Qt PrintSupport, CUPS, libzint), the credential store (QtKeychain) and speech (flite)
// come with modules loaded at their first use: the program maps none of their libraries before
// its first frame, and loads a module only from its own folder.

using namespace tamvi;
using tamvi::test::neededLibraries;

namespace {

std::optional<CredentialStore::Result> waitFor(
    const std::function<void(CredentialStore::Done)>& call) {
  auto result = std::make_shared<std::optional<CredentialStore::Result>>();
  call([result](const CredentialStore::Result& r) { *result = r; });
  if (!QTest::qWaitFor([&] { return result->has_value(); }, 10000)) return std::nullopt;
  return *result;
}

// Points the loader at `folder` for the scope, then back at the build's modules.
struct ModuleFolder {
  explicit ModuleFolder(const QString& folder) : old(moduleFolder()) { setModuleFolder(folder); }
  ~ModuleFolder() { setModuleFolder(old); }
  QString old;
};

}  // namespace

class ModulesTest final : public QObject {
  Q_OBJECT

 private slots:
  void theProgramNamesNoLibraryOfAModule_data() {
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("module");
    QTest::newRow("Qt PrintSupport") << "libQt6PrintSupport"
                                     << "libtamvi_print.so";
    QTest::newRow("libzint") << "libzint"
                             << "libtamvi_print.so";
    QTest::newRow("QtKeychain") << "libqt6keychain"
                                << "libtamvi_keychain.so";
    QTest::newRow("flite") << "libflite"
                           << "libtamvi_speech.so";
  }
  void theProgramNamesNoLibraryOfAModule() {
    QFETCH(QString, library);
    QFETCH(QString, module);
    QString why;
    const QStringList needed =
        test::programLibraries(test::binaryDir() + "/src/tamvi_quorlo", &why);
    if (!why.isEmpty()) QSKIP(qPrintable(why));
    QVERIFY2(needed.contains("libQt6Widgets.so.6"), qPrintable(needed.join(' ')));
    for (const QString& name : needed) QVERIFY2(!name.startsWith(library), qPrintable(name));
    const QStringList its = neededLibraries(test::binaryDir() + "/src/" + module);
    bool named = false;
    for (const QString& name : its) named = named || name.startsWith(library);
    QVERIFY2(named, qPrintable(its.join(' ')));
  }

  // A module is a file of the program's folder named by its absolute path: a relative folder
  // (which the dynamic loader would look for along its search path) is not taken.
  void aModuleLoadsOnlyFromAnAbsoluteFolder() {
    const QString build = moduleFolder();
    QVERIFY(QDir::isAbsolutePath(build));
    QCOMPARE(moduleFile("tamvi_print"), build + "/libtamvi_print.so");
    setModuleFolder("src");
    QCOMPARE(moduleFolder(), build);
    QString error;
    QVERIFY(!moduleEntry("tamvi_no_such_module", "entry", &error));
    QVERIFY2(error.contains("tamvi_no_such_module"), qPrintable(error));
    QVERIFY(moduleEntry("tamvi_print", "tamvi_print_module"));
  }

  // The ticket's barcode and the spooler's answers come through the loaded module.
  void printingWorksThroughTheModule() {
    QString error;
    QVERIFY2(printModule(&error), qPrintable(error));
    TicketContent ticket;
    ticket.ticketId = "TK-1";
    ticket.bets << BetCell{"123", "10"};
    QVERIFY(!PdfLayout::buildPdfDocument(ticket).toPdf().isEmpty());
    std::unique_ptr<SpoolerService> spooler = makeModuleSpooler();
    QObject screen;
    std::optional<QString> answer;
    spooler->print(
        "NO_SUCH_PRINTER", [] { return PrintDocument(QSizeF(164, 100), [](QPainter&) {}); },
        "Document", &screen,
        [&](bool accepted, const QString& e) {
          QVERIFY(!accepted);
          answer = e;
        });
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
    QCOMPARE(*answer, QString("no printer named NO_SUCH_PRINTER"));
  }

  // Through the module the session's keyring keeps a secret; without the module every call
  // answers an error (there is no other store to fall back to).
  void theCredentialStoreWorksThroughItsModuleAndFailsWithoutIt() {
    const QString service = "tamvi_test_" + QUuid::createUuid().toString(QUuid::Id128);
    {
      QTemporaryDir empty;
      ModuleFolder nowhere(empty.path());
      std::unique_ptr<CredentialStore> without = makeModuleCredentialStore(service);
      for (const auto& call : std::vector<std::function<void(CredentialStore::Done)>>{
               [&](auto done) { without->write("probe", "y", done); },
               [&](auto done) { without->read("probe", done); },
               [&](auto done) { without->remove("probe", done); }}) {
        const auto result = waitFor(call);
        QVERIFY(result && !result->ok && !result->found);
        QVERIFY2(result->error.contains("tamvi_keychain"), qPrintable(result->error));
      }
    }
    std::unique_ptr<CredentialStore> store = makeModuleCredentialStore(service);
    const auto wrote = waitFor([&](auto done) { store->write("probe", "x", done); });
    QVERIFY(wrote);
    if (!wrote->ok && !wrote->error.startsWith("no credential store")) {
      QSKIP(qPrintable("no keyring here: " + wrote->error));
    }
    QVERIFY2(wrote->ok, qPrintable(wrote->error));
    const auto read = waitFor([&](auto done) { store->read("probe", done); });
    QVERIFY(read && read->found);
    QCOMPARE(read->value, QString("x"));
    const auto removed = waitFor([&](auto done) { store->remove("probe", done); });
    QVERIFY(removed && removed->ok);
  }
};

QTEST_MAIN(ModulesTest)
#include "tst_modules.moc"
