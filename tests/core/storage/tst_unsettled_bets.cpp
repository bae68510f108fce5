#include "core/storage/preferences.h"
#include "core/storage/unsettled_bets.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <csignal>

using namespace tamvi;

namespace {

constexpr const char* kGame = "reruraZodaru";

UnsettledBet betNamed(const QString& id) {
  UnsettledBet bet;
  bet.id = id;
  bet.game = kGame;
  bet.userId = "101";
  bet.round = "1001";
  bet.lines = QJsonArray{QJsonObject{{"game_id", "5"}, {"amount", 100}, {"wheel_no", 1}}};
  bet.amount = 100;
  bet.isPrinter = true;
  bet.ticketTime = "2026-03-01 10:00";
  bet.sentAt = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
  return bet;
}

// A bet as the single JSON text of earlier runs held it.
QString legacyEntry(const QString& id) {
  return QString::fromUtf8(QJsonDocument(betNamed(id).toJson()).toJson(QJsonDocument::Compact));
}

// The preferences file as QSettings writes these values, one key each under "unsettledBets".
QByteArray iniOf(const QList<QPair<QString, QVariant>>& values) {
  QTemporaryDir scratch;
  {
    const auto prefs = openPreferences(scratch.path());
    prefs->setValue("device_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    for (const auto& [key, value] : values) prefs->setValue("unsettledBets/" + key, value);
  }
  QFile file(scratch.path() + "/preferences.ini");
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The line a bet is stored on now, as the store writes it.
QByteArray slotLine(const QString& id) {
  QTemporaryDir scratch;
  UnsettledBetStore store(scratch.path());
  if (store.keep(betNamed(id))) return {};
  QFile file(scratch.path() + "/preferences.ini");
  if (!file.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.startsWith("bet-")) return line;
  }
  return {};
}

QByteArray cutInHalf(const QByteArray& line) { return line.left(line.size() / 2); }

QStringList idsOf(const QList<UnsettledBet>& bets) {
  QStringList ids;
  for (const UnsettledBet& bet : bets) ids << bet.id;
  ids.sort();
  return ids;
}

// The files damage was kept aside in, with what they hold.
QMap<QString, QByteArray> keptAside(const QString& dir) {
  QMap<QString, QByteArray> out;
  for (const QString& name :
       QDir(dir).entryList({"unsettled-bets-damaged-*"}, QDir::Files | QDir::Hidden)) {
    QFile file(dir + "/" + name);
    if (file.open(QIODevice::ReadOnly)) out.insert(name, file.readAll());
  }
  return out;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Writes past `bytes` fail from here until the end of the scope (EFBIG, as on a full disk),
// whoever runs the test, root included.
class FileSizeLimit final {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
};

}  // namespace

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
    const QString kept = openPreferences(dir.path())->value("unsettledBets/printed").toString();
    QCOMPARE(kept.count(u'+'), UnsettledBetStore::kPrintedKept);
    QVERIFY2(kept.capacity() <= 2 * kept.size(),
             qPrintable(QStringLiteral("room for %1 characters").arg(kept.capacity())));
  }

  // Damage costs only what is damaged: every entry that reads is still settled, what does not is
  // kept aside byte for byte in a file no later write replaces, logged once and told once.
  void damageCostsOnlyWhatIsDamaged_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QStringList>("damagedKeys");  // keys whose text is kept aside
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("notPrinted");
    const QString a = legacyEntry("one");
    const QString b = legacyEntry("two");
    const QString c = legacyEntry("three");
    // The single JSON text earlier runs wrote.
    QTest::newRow("old text, an entry cut")
        << iniOf({{"bets", "[" + a.left(a.size() / 2) + "," + b + "]"}}) << QStringList{"two"}
        << QStringList{"bets"} << QStringList{} << QStringList{};
    QTest::newRow("old text, its last neighbour cut")
        << iniOf({{"bets", "[" + a + "," + b + "," + c.left(40)}}) << QStringList{"one", "two"}
        << QStringList{"bets"} << QStringList{} << QStringList{};
    // The file itself ends inside the quoted value, whose closing quote never came.
    const QByteArray whole = iniOf({{"bets", "[" + a + "," + b + "]"}});
    QTest::newRow("old text, the file cut in the neighbour")
        << whole.left(whole.size() - 40) << QStringList{"one"} << QStringList{"bets"}
        << QStringList{} << QStringList{};
    QTest::newRow("old text, bytes before and after")
        << iniOf({{"bets", "\x01#garbage[" + a + "," + b + "]}}trailing"}})
        << QStringList{"one", "two"} << QStringList{"bets"} << QStringList{} << QStringList{};
    QTest::newRow("old text, all garbage")
        << iniOf({{"bets", "\xff\xfenot a bet at all {\"amount\":"}}) << QStringList{}
        << QStringList{"bets"} << QStringList{} << QStringList{};
    QTest::newRow("old text, the same bet twice")
        << iniOf({{"bets", "[" + a + "," + a + "," + b + "]"}}) << QStringList{"one", "two"}
        << QStringList{} << QStringList{} << QStringList{};
    // The form the store writes now: a key for each bet.
    const QByteArray head = iniOf({}) + "\n[unsettledBets]\n";
    QTest::newRow("an entry cut") << head + cutInHalf(slotLine("one")) + "\n" + slotLine("two") +
                                         "\n"
                                  << QStringList{"two"} << QStringList{"bet-one"} << QStringList{}
                                  << QStringList{};
    QTest::newRow("a neighbour cut, the file ending there")
        << head + slotLine("one") + "\n" + cutInHalf(slotLine("two")) << QStringList{"one"}
        << QStringList{"bet-two"} << QStringList{} << QStringList{};
    QTest::newRow("bytes before and after an entry")
        << head + "xx" + slotLine("one") + "\n" + slotLine("two") + "AAAA\n"
        << QStringList{"one"} << QStringList{"bet-two"} << QStringList{} << QStringList{};
    // A stray quote makes the INI reader run the lines after it into one value.
    QTest::newRow("garbage whose quote swallows the next entry")
        << head + "bet-zz=\"\x03garbage\n" + slotLine("two") + "\n"
        << QStringList{"two"} << QStringList{"bet-zz"} << QStringList{} << QStringList{};
    QTest::newRow("the same bet in the old text and in its own key")
        << iniOf({{"bets", "[" + a + "]"}}) + slotLine("one") + "\n"
        << QStringList{"one"} << QStringList{} << QStringList{} << QStringList{};
    // Printed-ticket marks.
    QTest::newRow("old marks, a quote cut")
        << head + "printedTickets=RZ1, \"RZ2, RZ3, RZ4\n"
        << QStringList{} << QStringList{"printedTickets"} << QStringList{"RZ1", "RZ2", "RZ3", "RZ4"}
        << QStringList{};
    QTest::newRow("marks cut") << head + "printed=RZ1+RZ2+RZ3+RZ\n"
                               << QStringList{} << QStringList{"printed"}
                               << QStringList{"RZ1", "RZ2", "RZ3"} << QStringList{"RZ"};
    QTest::newRow("marks whole, old and new")
        << head + "printed=RZ%2C3+RZ4+\nprintedTickets=RZ1, RZ2\n"
        << QStringList{} << QStringList{} << QStringList{"RZ1", "RZ2", "RZ,3", "RZ4"}
        << QStringList{"RZ"};
  }
  void damageCostsOnlyWhatIsDamaged() {
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, reads);
    QFETCH(QStringList, damagedKeys);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, notPrinted);
    QTemporaryDir dir;
    writeFile(dir.path() + "/preferences.ini", ini);
    // The damaged texts as the preference store reads them.
    QSet<QByteArray> damaged;
    {
      const auto prefs = openPreferences(dir.path());
      for (const QString& key : damagedKeys) {
        const QVariant value = prefs->value("unsettledBets/" + key);
        QVERIFY2(value.isValid(), qPrintable(key));
        damaged << (value.typeId() == QMetaType::QStringList ? value.toStringList().join(", ")
                                                             : value.toString())
                       .toUtf8();
      }
    }
    for (qsizetype i = 0; i < damaged.size(); ++i) {
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("kept aside in"));
    }
    QTest::failOnWarning(QRegularExpression("kept aside|could not be kept"));

    UnsettledBetStore store(dir.path());
    QCOMPARE(idsOf(store.bets(kGame)), reads);
    for (const QString& id : printed) QVERIFY2(store.wasPrinted(id), qPrintable(id));
    for (const QString& id : notPrinted) QVERIFY2(!store.wasPrinted(id), qPrintable(id));
    const QMap<QString, QByteArray> aside = keptAside(dir.path());
    const QList<QByteArray> asideTexts = aside.values();
    QCOMPARE(QSet<QByteArray>(asideTexts.begin(), asideTexts.end()), damaged);
    QCOMPARE(store.takeDamageNotice(), !damaged.isEmpty());
    QVERIFY(!store.takeDamageNotice());

    // Later writes leave the kept texts as they are, and tell nothing again.
    QVERIFY(!store.keep(betNamed("bet-new")));
    QVERIFY(store.markPrinted("RZ9"));
    if (!reads.isEmpty()) store.settled(reads.first());
    QStringList left = reads.mid(1) << "bet-new";
    left.sort();
    QCOMPARE(idsOf(store.bets(kGame)), left);
    for (const QString& id : printed + QStringList{"RZ9"}) QVERIFY(store.wasPrinted(id));
    QCOMPARE(keptAside(dir.path()), aside);
    QVERIFY(!store.takeDamageNotice());
    // So does the next run, which finds the store in its own form.
    UnsettledBetStore next(dir.path());
    QCOMPARE(idsOf(next.bets(kGame)), left);
    for (const QString& id : notPrinted) QVERIFY(!next.wasPrinted(id));
    QVERIFY(!next.takeDamageNotice());
    QCOMPARE(keptAside(dir.path()), aside);
  }

  // A bet the store cannot write is not kept anywhere, not even in the copy of the file that Qt
  // shares between the users of the preference store: a later write of anything would
  // otherwise store a bet that never left.
  void aWriteTheDiskRefusesLeavesTheStoreAsItWas_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the folder is a file") << "folder is a file";
    QTest::newRow("no write grows a file (a full disk)") << "size limit";
  }
  void aWriteTheDiskRefusesLeavesTheStoreAsItWas() {
    QFETCH(QString, how);
    QTemporaryDir root;
    const QString dir = root.path() + "/data";
    QVERIFY(QDir().mkpath(dir));
    UnsettledBetStore store(dir);
    QVERIFY(!store.keep(betNamed("bet-a")));
    QVERIFY(store.markPrinted("RZ1"));
    std::optional<StoreProblem> problem;
    bool marked = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bet could not be stored"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("printed mark of ticket.*RZ2"));
    if (how == "folder is a file") {
      QVERIFY(QDir(dir).removeRecursively());
      writeFile(dir, "not a folder");
      problem = store.keep(betNamed("bet-b"));
      marked = store.markPrinted("RZ2");
      QVERIFY(QFile::remove(dir));
      QVERIFY(QDir().mkpath(dir));
    } else {
      FileSizeLimit limit(16);
      problem = store.keep(betNamed("bet-b"));
      marked = store.markPrinted("RZ2");
    }
    QCOMPARE(problem, std::optional(StoreProblem::NotWritable));
    QVERIFY(!marked);
    QCOMPARE(notStoredNotice(*problem),
             QString("Bet not sent: it could not be stored, the disk cannot be written"));
    // What the store reads now, and after a write that the disk takes.
    const QStringList before = how == "folder is a file" ? QStringList{} : QStringList{"bet-a"};
    QCOMPARE(idsOf(store.bets(kGame)), before);
    QVERIFY(!store.wasPrinted("RZ2"));
    QVERIFY(store.markPrinted("RZ3"));
    QCOMPARE(idsOf(UnsettledBetStore(dir).bets(kGame)), before);
    QVERIFY(!UnsettledBetStore(dir).wasPrinted("RZ2"));
  }
};

QTEST_GUILESS_MAIN(UnsettledBetsTest)
#include "tst_unsettled_bets.moc"
