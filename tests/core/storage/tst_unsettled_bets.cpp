#include "core/storage/preferences.h"
#include "core/storage/unsettled_bets.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace tamvi;

class UnsettledBetsTest : public QObject {
  Q_OBJECT

 private slots:
  // A terminal prints a ticket a round for days. The newest ids are kept, and the list the
  // preference store holds in memory must not keep room for every id ever printed: it is read,
  // added to and stored again for each ticket.
  void thePrintedIdsStayWithinTheirBoundOnDiskAndInMemory() {
    // Each id is synced to disk: in memory the syncs cost nothing.
    const QString base =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? "/dev/shm" : QDir::tempPath();
    QTemporaryDir dir(base + QStringLiteral("/unsettled-bets-XXXXXX"));
    UnsettledBetStore store(dir.path());
    constexpr int kPrinted = 4 * UnsettledBetStore::kPrintedKept;
    for (int i = 0; i < kPrinted; ++i) store.markPrinted(QStringLiteral("RZ%1").arg(i));
    QVERIFY(store.wasPrinted(QStringLiteral("RZ%1").arg(kPrinted - 1)));
    QVERIFY(
        store.wasPrinted(QStringLiteral("RZ%1").arg(kPrinted - UnsettledBetStore::kPrintedKept)));
    QVERIFY(!store.wasPrinted(
        QStringLiteral("RZ%1").arg(kPrinted - UnsettledBetStore::kPrintedKept - 1)));
    const QStringList kept =
        openPreferences(dir.path())->value("unsettledBets/printedTickets").toStringList();
    QCOMPARE(kept.size(), UnsettledBetStore::kPrintedKept);
    QVERIFY2(kept.capacity() <= 2 * UnsettledBetStore::kPrintedKept,
             qPrintable(QStringLiteral("room for %1 ids").arg(kept.capacity())));
  }
};

QTEST_GUILESS_MAIN(UnsettledBetsTest)
#include "tst_unsettled_bets.moc"
