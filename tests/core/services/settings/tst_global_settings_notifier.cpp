/*
 * Checks that the auto-claim switch is loaded from and saved to preferences.ini, and that the
 * marquee flag follows its setter. A Run stands for one start of the program over a data folder:
 * the setting shows its default of true first, and the stored value is taken only when the manual
 * clock is advanced. Advancing by 0 is therefore the step that separates before and after loading,
 * and a second Run over the same folder acts as a restart.
 */
#include "core/services/settings/global_settings_notifier.h"
#include "core/services/settings/show_marquee.h"
#include "core/storage/preferences.h"
#include "core/utils/manual_clock.h"
#include "support/test_paths.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tamvi;

namespace {

// One run of the terminal over a data folder.
struct Run {
  explicit Run(const QString& dataDir) {
    AppConfig config;
    config.dataDir = dataDir;
    // Both overrides have to be in place before settings() first reads the provider, because the
    // notifier must get this clock and this folder.
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
    container.overrideWith(appConfigProvider,
                           [config](ProviderRef&) { return std::make_unique<AppConfig>(config); });
  }
  GlobalSettingsNotifier& settings() { return container.read(globalSettingsProvider); }
  bool autoClaim() { return settings().state().autoClaim; }

  // Declared before the container, so it is destroyed after it: the container holds a reference to
  // this clock.
  ManualClock clock;
  ProviderContainer container;
};

}  // namespace

class GlobalSettingsNotifierTest : public QObject {
  Q_OBJECT

 private slots:
  void aFreshInstallIsInPrintingMode() {
    QTemporaryDir dir;
    Run run(dir.path());
    QVERIFY(run.autoClaim());
    run.clock.advance(0);
    QVERIFY(run.autoClaim());
  }

  void theChoiceSurvivesARestartOnceTheStoredValueIsRead() {
    QTemporaryDir dir;
    {
      // The inner scope destroys the first run, container included, before the store is opened
      // again below.
      Run run(dir.path());
      run.clock.advance(0);
      run.settings().setAutoClaim(false);
      QVERIFY(!run.autoClaim());
    }
    QCOMPARE(openPreferences(dir.path())->value("global_auto_claim_key").toBool(), false);
    Run restarted(dir.path());
    QVERIFY(restarted.autoClaim());  // the default, until the store has been read
    restarted.clock.advance(0);
    QVERIFY(!restarted.autoClaim());
  }

  void aChoiceMadeBeforeTheStoredValueArrivesWins() {
    QTemporaryDir dir;
    // The stored value is the opposite of the choice made below, so a late load that overwrote the
    // choice would turn the switch back on.
    openPreferences(dir.path())->setValue("global_auto_claim_key", true);
    Run run(dir.path());
    run.settings().setAutoClaim(false);
    run.clock.advance(0);
    QVERIFY(!run.autoClaim());
  }

  // Any text but "false" and "0" used to read as on, "0" and "" as off. Only what the switch
  // writes is taken; anything else keeps the default and is said in the log.
  void aStoredSwitchIsTakenOnlyAsTrueOrFalse_data() {
    QTest::addColumn<QByteArray>("stored");  // its value in preferences.ini
    QTest::addColumn<bool>("autoClaim");
    QTest::addColumn<bool>("taken");
    QTest::newRow("false") << QByteArray("false") << false << true;
    QTest::newRow("true") << QByteArray("true") << true << true;
    QTest::newRow("perhaps") << QByteArray("perhaps") << true << false;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("empty") << QByteArray("") << true << false;
    QTest::newRow("in capitals") << QByteArray("FALSE") << true << false;
    // An unquoted comma makes QSettings read the value as a list, not as one text.
    QTest::newRow("a list") << QByteArray("false, false") << true << false;
  }
  void aStoredSwitchIsTakenOnlyAsTrueOrFalse() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, autoClaim);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    QFile file(dir.filePath("preferences.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written by hand and not through QSettings, so that the exact bytes of each row reach the
    // parser.
    file.write("[General]\nglobal_auto_claim_key=" + stored + "\n");
    file.close();
    if (taken) {
      // A value that is taken must not be warned about; in the other rows the exact warning has to
      // appear, as ignoreMessage fails the test when its message never comes.
      QTest::failOnWarning(QRegularExpression("global_auto_claim_key"));
    } else {
      QTest::ignoreMessage(QtWarningMsg,
                           "GlobalSettings -> stored global_auto_claim_key is neither true nor "
                           "false, keeping the default");
    }
    Run run(dir.path());
    QVERIFY(run.autoClaim());  // the default, until the store has been read
    run.clock.advance(0);
    QCOMPARE(run.autoClaim(), autoClaim);
  }

  void aBrokenStoreKeepsTheChoiceInMemory() {
    QTemporaryDir dir;
    const QString blocked = test::fileInTheWay(dir, "file");
    QVERIFY(!blocked.isEmpty());
    Run run(blocked);
    // Lets the load run first, so that the choice below is made after the store has been tried.
    run.clock.advance(0);
    run.settings().setAutoClaim(false);
    QVERIFY(!run.autoClaim());
  }

  void theMarqueeFlagStartsTrueAndFollowsItsSetter() {
    ProviderContainer container;
    auto& marquee = container.read(showMarqueeProvider);
    QVERIFY(marquee.state());
    marquee.set(false);
    QVERIFY(!marquee.state());
    marquee.set(true);
    QVERIFY(marquee.state());
  }
};

QTEST_MAIN(GlobalSettingsNotifierTest)
#include "tst_global_settings_notifier.moc"
