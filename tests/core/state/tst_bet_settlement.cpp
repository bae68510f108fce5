/*
 * Checks how a bet whose outcome is unknown is settled by looking into the history again and
 * again, and which days such a look covers. ScriptedHistory hands BetSettlement::run its
 * callbacks, answers each look from a list and notes the time on a ManualClock, so minutes of
 * waiting pass at once and the times can be compared exactly. A run ends when the ticket is found
 * or after two answers without it; a look that got no answer only leads to another.
 */
#include "core/state/bet_settlement.h"
#include "core/utils/manual_clock.h"

#include <QtTest>

#include <memory>

using namespace tamvi;

// Lets the list travel through the test table as a QVariant. It has to stand outside any namespace
// and before the first column of that type.
Q_DECLARE_METATYPE(QList<HistoryFinding>)

namespace {

using Finding = HistoryFinding;

// Plays a settlement against a history that gives the scripted findings one look after the
// other (answering at once, as a reply would), and records when each look was made and how the
// settlement ended.
struct ScriptedHistory {
  ManualClock clock;
  // The holder of the run, owned by pointer so that a test can destroy it between two looks.
  std::unique_ptr<QObject> context = std::make_unique<QObject>();
  QList<Finding> script;
  QList<qint64> lookedAt;
  int noAnswers = 0;
  QString ended;

  void start() {
    BetSettlement::run<QString>(
        clock, context.get(),
        {.look =
             [this](const BetSettlement::Answer<QString>& answer) {
               // The time is added first, so size minus one is this look's place in the script:
               // the first look makes the size 1 and reads entry 0. Past the end of the script the
               // finding is NoAnswer, so an unexpected look still shows as an extra time.
               lookedAt << clock.elapsedMs();
               const Finding found = script.value(lookedAt.size() - 1, Finding::NoAnswer);
               // A row goes along only with Taken; the other findings carry none.
               answer(found,
                      found == Finding::Taken ? std::optional<QString>("T-7") : std::nullopt);
             },
         .taken = [this](const QString& row) { ended = "taken " + row; },
         .notTaken = [this] { ended = "not taken"; },
         .noAnswer = [this] { ++noAnswers; }});
  }
  void runFor(qint64 ms) {
    // The waits are multiples of 500 ms, so a look falls on the end of a step and its recorded
    // time is exact. A length between two steps is rounded up.
    for (qint64 step = 0; step < ms; step += 500) clock.advance(500);
  }
};

}  // namespace

class TestBetSettlement : public QObject {
  Q_OBJECT

 private slots:
  void theScheduleEndsOnlyAsTheHistoryTells_data();
  void theScheduleEndsOnlyAsTheHistoryTells();
  void nothingIsAskedOnceItsHolderIsGone();
  void theLookCoversTheDaysGivenAndOneEitherSide_data();
  void theLookCoversTheDaysGivenAndOneEitherSide();
};

void TestBetSettlement::theScheduleEndsOnlyAsTheHistoryTells_data() {
  QTest::addColumn<QList<Finding>>("script");
  QTest::addColumn<QList<qint64>>("lookedAt");
  QTest::addColumn<QString>("ended");
  QTest::addColumn<int>("noAnswers");
  QTest::newRow("found at once") << QList<Finding>{Finding::Taken} << QList<qint64>{0}
                                 << "taken T-7" << 0;
  // One answer without the ticket is not enough, as it may be booked late; the second, 3 seconds
  // on, settles it.
  QTest::newRow("two answers without it, a wait apart")
      << QList<Finding>{Finding::NotTaken, Finding::NotTaken} << QList<qint64>{0, 3000}
      << "not taken" << 0;
  QTest::newRow("booked late: found at the second look")
      << QList<Finding>{Finding::NotTaken, Finding::Taken} << QList<qint64>{0, 3000} << "taken T-7"
      << 0;
  // 3, 6, 12 and 24 seconds, then the 30-second cap.
  QTest::newRow("no answers: waits double up to the cap")
      << QList<Finding>{Finding::NoAnswer, Finding::NoAnswer, Finding::NoAnswer, Finding::NoAnswer,
                        Finding::NoAnswer, Finding::NoAnswer, Finding::Taken}
      << QList<qint64>{0, 3000, 9000, 21000, 45000, 75000, 105000} << "taken T-7" << 6;
  // A missing answer counts for nothing either way: two answers without the ticket still end it,
  // and the doubled wait is not reset by an answer between.
  QTest::newRow("answers without it, with silence between")
      << QList<Finding>{Finding::NoAnswer, Finding::NotTaken, Finding::NoAnswer, Finding::NotTaken}
      << QList<qint64>{0, 3000, 6000, 12000} << "not taken" << 2;
}

void TestBetSettlement::theScheduleEndsOnlyAsTheHistoryTells() {
  QFETCH(QList<Finding>, script);
  QFETCH(QList<qint64>, lookedAt);
  QFETCH(QString, ended);
  QFETCH(int, noAnswers);
  ScriptedHistory history;
  history.script = script;
  history.start();
  // One minute past the last expected look is longer than the 30-second cap, so a further look
  // would be caught.
  history.runFor(lookedAt.last() + 60000);
  QCOMPARE(history.lookedAt, lookedAt);
  QCOMPARE(history.ended, ended);
  QCOMPARE(history.noAnswers, noAnswers);
  // A run that has ended must not leave a timer behind.
  QCOMPARE(history.clock.pendingTimers(), 0);
}

void TestBetSettlement::nothingIsAskedOnceItsHolderIsGone() {
  ScriptedHistory history;
  history.script = {Finding::NoAnswer, Finding::Taken};
  history.start();
  // The first look was made inside start, so the holder goes during the wait for the second, which
  // would have found the ticket.
  history.context.reset();
  history.runFor(60000);
  QCOMPARE(history.lookedAt, QList<qint64>{0});
  QVERIFY(history.ended.isEmpty());
}

void TestBetSettlement::theLookCoversTheDaysGivenAndOneEitherSide_data() {
  QTest::addColumn<QList<QDate>>("days");
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::newRow("today") << QList<QDate>{QDate(2026, 3, 10)} << "2026-03-09"
                         << "2026-03-11";
  // The day before the earliest and the day after the latest, here across a change of year.
  QTest::newRow("sent before midnight, looked after")
      << QList<QDate>{QDate(2025, 12, 31), QDate(2026, 1, 1)} << "2025-12-30"
      << "2026-01-02";
  // The days need not be neighbours: the 10th and the 12th give one span from the 9th to the 13th.
  QTest::newRow("a server day ahead of the terminal")
      << QList<QDate>{QDate(2026, 3, 10), QDate(2026, 3, 12)} << "2026-03-09"
      << "2026-03-13";
  QTest::newRow("unknown days left out")
      << QList<QDate>{QDate(), QDate(2026, 3, 10), QDate()} << "2026-03-09"
      << "2026-03-11";
}

void TestBetSettlement::theLookCoversTheDaysGivenAndOneEitherSide() {
  QFETCH(QList<QDate>, days);
  QFETCH(QString, from);
  QFETCH(QString, to);
  const auto range = BetSettlement::days(days);
  QCOMPARE(range.first, from);
  QCOMPARE(range.second, to);
}

QTEST_GUILESS_MAIN(TestBetSettlement)
#include "tst_bet_settlement.moc"
