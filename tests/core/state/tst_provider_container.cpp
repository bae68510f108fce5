/*
 * Covers the two halves of the state layer: a Notifier that publishes its state to listeners and
 * selectors, and a ProviderContainer that makes holders on first read and disposes them in a safe
 * order. The providers are shared constants, while what they make belongs to the container of the
 * test. Services and dispose hooks write to one log through the events pointer, and comparing that
 * log proves the order of destruction.
 */
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QWidget>
#include <QtTest>

using namespace tamvi;

namespace {

struct Counter {
  int value = 0;
  QString label;
  bool operator==(const Counter&) const = default;
};

// Each setter carries the other field over from the current state, so a test can change one slice
// and leave the rest alone.
class CounterNotifier final : public Notifier<Counter> {
 public:
  void set(int v) { setState({v, state().label}); }
  void label(QString l) { setState({state().value, std::move(l)}); }
  // Publishes a state equal to the last one, which listeners hear and selectors do not.
  void republish() { setState(state()); }
};

// The recipes below are constants without access to the test object, so they reach its log through
// this pointer. It is null between tests.
std::vector<QString>* events = nullptr;

struct Service {
  explicit Service(QString n) : name(std::move(n)) {}
  ~Service() {
    if (events) events->push_back("destroy " + name);
  }
  QString name;
};

// The hook uses events without a null check, so a container that made this service has to be gone
// before cleanup runs. Containers local to a test are.
const Provider<Service> baseProvider{"base", [](ProviderRef& ref) {
                                       ref.onDispose([] { events->push_back("hook base"); });
                                       return std::make_unique<Service>("base");
                                     }};
const Provider<Service> dependentProvider{"dependent", [](ProviderRef& ref) {
                                            // Reading through ref is what makes base a dependency:
                                            // invalidating base then disposes this service too.
                                            ref.read(baseProvider);
                                            return std::make_unique<Service>("dependent");
                                          }};
const Provider<Service> loneProvider{
    "lone", [](ProviderRef&) { return std::make_unique<Service>("lone"); }};
const Provider<CounterNotifier> counterProvider{
    "counter", [](ProviderRef&) { return std::make_unique<CounterNotifier>(); }};

}  // namespace

class ProviderContainerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    log.clear();
    events = &log;
  }
  void cleanup() { events = nullptr; }

  void wholeStateWatchersHearEveryPublishEvenWithoutChange() {
    CounterNotifier n;
    int heard = 0;
    // A null owner means that no object's end cuts the listener off. The returned subscription is
    // dropped here, and the listener still hears all three publishes.
    n.listen(nullptr, [&](const Counter&) { ++heard; });
    n.set(1);
    n.republish();
    n.republish();
    QCOMPARE(heard, 3);
  }

  void selectorsHearOnlyChangesOfTheirSlice() {
    CounterNotifier n;
    QList<int> values;
    n.select(
        nullptr, [](const Counter& c) { return c.value; }, [&](int v) { values << v; });
    // Only the selected value is compared. Of five publishes, set(2) and set(3) change it; the
    // label and the repeat do not.
    n.set(0);  // same as the initial value
    n.label("x");
    n.set(2);
    n.republish();
    n.set(3);
    QCOMPARE(values, (QList<int>{2, 3}));
  }

  void publishFromAWatcherIsDeliveredAfterTheRoundInOrder() {
    CounterNotifier n;
    QStringList seen;
    n.listen(nullptr, [&](const Counter& c) {
      seen << QString("a%1").arg(c.value);
      // The inner set(2) runs while the round for 1 is still going. Delivered at once, it would
      // let b hear 2 before 1.
      if (c.value == 1) n.set(2);
    });
    n.listen(nullptr, [&](const Counter& c) { seen << QString("b%1").arg(c.value); });
    n.set(1);
    // b hears 1 before anyone hears 2, and the state is already 2 when the round ends
    QCOMPARE(seen, (QStringList{"a1", "b1", "a2", "b2"}));
    QCOMPARE(n.state().value, 2);
  }

  void listenerEndsWithItsOwner() {
    CounterNotifier n;
    int heard = 0;
    auto* widget = new QWidget;
    auto sub = n.listen(widget, [&](const Counter&) { ++heard; });
    n.set(1);
    delete widget;
    n.set(2);
    QCOMPARE(heard, 1);
    QVERIFY(!sub.isActive());
    // The entry itself is gone from the notifier, not just silent.
    QCOMPARE(n.listenerCount(), 0);
  }

  void ownerDestroyedByAnEarlierListenerIsNotCalled() {
    CounterNotifier n;
    auto* widget = new QWidget;
    int heard = 0;
    // The first listener deletes the owner of the second in the middle of a round, so ownership
    // has to be checked just before each call. It may run only once, as it does not clear the
    // pointer.
    n.listen(nullptr, [&](const Counter&) { delete widget; });
    n.listen(widget, [&](const Counter&) { ++heard; });
    n.set(1);
    QCOMPARE(heard, 0);
  }

  void cancelledSubscriptionIsSilent() {
    CounterNotifier n;
    int heard = 0;
    auto sub = n.listen(nullptr, [&](const Counter&) { ++heard; });
    sub.cancel();
    n.set(1);
    QCOMPARE(heard, 0);
  }

  void holderIsMadeOnceOnFirstRead() {
    ProviderContainer c;
    // Asking whether a holder exists must not create it.
    QVERIFY(!c.exists(loneProvider));
    Service& a = c.read(loneProvider);
    Service& b = c.read(loneProvider);
    QCOMPARE(&a, &b);
    QVERIFY(c.exists(loneProvider));
  }

  void invalidatedHolderIsRecreatedWithFreshState() {
    ProviderContainer c;
    c.read(counterProvider).set(5);
    // The old notifier is destroyed with its 5, so a reference kept from the earlier read must not
    // be used again.
    c.invalidate(counterProvider);
    QVERIFY(!c.exists(counterProvider));
    QCOMPARE(c.read(counterProvider).state().value, 0);
  }

  void invalidatingADependencyDisposesItsDependants() {
    ProviderContainer c;
    c.read(dependentProvider);
    c.read(loneProvider);
    c.invalidate(baseProvider);
    // The dependant goes first, while the base it may use is still alive. The hook of base runs
    // before its object is destroyed, and lone, which has no link to base, stays.
    QCOMPARE(log, (std::vector<QString>{"destroy dependent", "hook base", "destroy base"}));
    QVERIFY(c.exists(loneProvider));
  }

  void disposesInReverseOrderOfCreationRunningHooks() {
    {
      ProviderContainer c;
      c.read(loneProvider);
      c.read(dependentProvider);  // makes base, then dependent
    }
    // The order of creation was lone, base, dependent, as a recipe finishes what it reads before
    // its own object exists.
    QCOMPARE(log, (std::vector<QString>{"destroy dependent", "hook base", "destroy base",
                                        "destroy lone"}));
  }

  void overrideReplacesTheRecipe() {
    {
      ProviderContainer c;
      c.overrideWith(loneProvider, [](ProviderRef&) { return std::make_unique<Service>("fake"); });
      QCOMPARE(c.read(loneProvider).name, QString("fake"));
    }
    // Declared before the container that borrows it, and so still alive when that container ends.
    Service mine("mine");
    ProviderContainer d;
    d.overrideWithValue(loneProvider, mine);
    QCOMPARE(&d.read(loneProvider), &mine);
    // The log is compared while mine is still in scope, so its own destruction is not in it yet.
    d.disposeAll();  // a borrowed value is not destroyed
    QCOMPARE(log, (std::vector<QString>{"destroy fake"}));
  }

 private:
  std::vector<QString> log;
};

// Some listeners are owned by widgets, which need a QApplication, so the guiless main would not
// do.
QTEST_MAIN(ProviderContainerTest)
#include "tst_provider_container.moc"
