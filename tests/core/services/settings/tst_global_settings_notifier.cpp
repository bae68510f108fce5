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
    container.overrideWithValue(clockProvider, static_cast<Clock&>(clock));
    container.overrideWith(appConfigProvider,
                           [config](ProviderRef&) { return std::make_unique<AppConfig>(config); });
  }
  GlobalSettingsNotifier& settings() { return container.read(globalSettingsProvider); }
  bool autoClaim() { return settings().state().autoClaim; }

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
    openPreferences(dir.path())->setValue("global_auto_claim_key", true);
    Run run(dir.path());
    run.settings().setAutoClaim(false);
    run.clock.advance(0);
    QVERIFY(!run.autoClaim());
  }

  void aBrokenStoreKeepsTheChoiceInMemory() {
    QTemporaryDir dir;
    const QString blocked = test::fileInTheWay(dir, "file");
    QVERIFY(!blocked.isEmpty());
    Run run(blocked);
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
