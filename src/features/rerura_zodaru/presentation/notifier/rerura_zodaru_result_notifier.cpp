/*
 * Fetches drawn rounds and sends each reply down one of two paths: a dated page is only stored,
 * while the latest draw also sets the engine's wheel positions and win digits. A latest request
 * passes a one-at-a-time guard, then a check against the result already taken, with timed repeats,
 * and last a delayed credit to the balance. These stages share the fetching flag, the retry count
 * and the last processed id, so a change to one has to fit the others. Each path ends by running
 * `done`, either directly or from the timer that carries the work on.
 */
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"

#include "core/services/printing/draw_time_registry.h"
#include "core/services/session/user_session_notifier.h"
#include "core/utils/clock_provider.h"
#include "features/rerura_zodaru/data/rerura_zodaru_repository.h"
#include "features/rerura_zodaru/domain/rerura_zodaru_links.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"

namespace tamvi::rerura {
ReruraZodaruResultState ReruraZodaruResultState::copyWith(const Patch& patch) const {
  ReruraZodaruResultState next = *this;
  // A present field is written even when it holds 0 or an empty list, so a win of 0 in the patch
  // resets the amount, while leaving the field out keeps it.
  if (patch.loading) next.loading = *patch.loading;
  if (patch.reruraZodaruResultList) next.reruraZodaruResultList = *patch.reruraZodaruResultList;
  if (patch.datedResultList) next.datedResultList = *patch.datedResultList;
  if (patch.latestResult) next.latestResult = *patch.latestResult;
  if (patch.winAmount) next.winAmount = *patch.winAmount;
  if (patch.nextWinAmount) next.nextWinAmount = *patch.nextWinAmount;
  if (patch.lastProcessedId) next.lastProcessedId = *patch.lastProcessedId;
  return next;
}

ReruraZodaruResultNotifier::ReruraZodaruResultNotifier(ProviderContainer& container, Clock& clock)
    : container_(container), clock_(clock) {}

void ReruraZodaruResultNotifier::reruraZodaruResultApi(const QString& date, int limit, int offset,
                                                       int type, Options options,
                                                       std::function<void()> done) {
  // Callers may pass no callback; this wrapper lets the later steps call it without testing.
  auto finish = [done] {
    if (done) done();
  };
  if (isDisposed_) return finish();
  const bool latest = type == 2 && (date.isEmpty() || date == QLatin1String("null"));
  // Only the first ask of a chain takes the guard and restarts the count. A repeat carries a
  // currentRetry above 0 and passes by, since its own chain still holds the flag and would
  // otherwise block itself.
  if (latest && options.currentRetry == 0) {
    // A second latest request ends at once while one is open, unless it is forced.
    if (isFetchingLatest_ && !options.force) return finish();
    isFetchingLatest_ = true;
    latestRetryCount_ = 0;
    setLatestResult();
  }
  publish({.loading = true});

  const std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty() || isDisposed_) {
    publish({.loading = false});
    if (latest) isFetchingLatest_ = false;
    return finish();
  }
  // The id to beat is read before the request leaves, so the reply is compared with what was known
  // when asking. With nothing processed yet, the first listed result stands in; if that is missing
  // too, 0 turns the staleness check off.
  qint64 reference = state().lastProcessedId;
  if (reference == 0 && !state().reruraZodaruResultList.isEmpty()) {
    reference = state().reruraZodaruResultList.first().idNumber();
  }
  const QString variant = container_.read(reruraZodaruProvider).state().type;
  container_.read(reruraZodaruRepositoryProvider)
      .reruraZodaruResultApi(*userId, limit, offset, date, variant, this,
                             [this, date, limit, offset, type, options, reference,
                              finish](const RepoReply<ReruraZodaruResultModel>& reply) {
                               // A reply that lands after disposal changes no state, but its
                               // caller still hears that the request has ended.
                               if (isDisposed_) return finish();
                               handleReply(date, limit, offset, type, options, reference, finish,
                                           reply.value);
                             });
}

// Ends a request without a usable reply. A failed latest request frees the guard and raises the
// engine's socket error, except for the loading screen's fetch; a failed dated request only stops
// the loading flag.
void ReruraZodaruResultNotifier::failed(bool latest, const Options& options,
                                        const std::function<void()>& done) {
  publish({.loading = false});
  if (latest) {
    isFetchingLatest_ = false;
    if (!options.shouldInitialLoading) container_.read(reruraZodaruProvider).setSocketError(true);
  }
  done();
}

void ReruraZodaruResultNotifier::handleReply(const QString& date, int limit, int offset, int type,
                                             const Options& options, qint64 reference,
                                             const std::function<void()>& done,
                                             const std::optional<ReruraZodaruResultModel>& reply) {
  const bool latest = type == 2 && (date.isEmpty() || date == QLatin1String("null"));
  // No reply that reads (the REST client failed, or the body is not the record).
  if (!reply) return failed(latest, options, done);
  if (reply->success != true || !reply->resultReruraZodaru) {
    const std::optional<QString> message = reply->message;
    // The empty callback holds `done` back until the session message has been passed on, so it
    // runs once and last.
    failed(latest, options, [] {});
    if (message && isSessionRefusal(*message)) {
      ReruraZodaruLinks::call(container_.read(reruraZodaruLinksProvider).setSessionError,
                              QStringLiteral("Session Error: ") + *message);
    }
    return done();
  }
  const QList<ResultReruraZodaru>& list = *reply->resultReruraZodaru;

  // Only an empty date is checked for staleness; a latest request with the date "null" goes
  // straight on.
  if (type == 2 && date.isEmpty()) {
    const qint64 newest = list.isEmpty() ? 0 : list.first().idNumber();
    // Still older than the one shown when asked again: the server numbers its draws anew (it
    // was restarted), and its newest draw is the latest from now on, or the screen would keep
    // the old round until the game is opened again.
    const bool renumbered = newest < reference && latestRetryCount_ >= kMaxStaleRetries;
    // With reference 120 and a newest draw of 119, the first two replies each queue a repeat and
    // the third is accepted as renumbered. With a newest draw of 120, the third reply ends the
    // chain and leaves the shown result as it is. A manual refresh skips the waiting.
    if (newest > 0 && reference > 0 && newest <= reference && !options.isManualRefresh &&
        !renumbered) {
      if (latestRetryCount_ >= kMaxStaleRetries) {
        publish({.loading = false});
        isFetchingLatest_ = false;
        return done();
      }
      ++latestRetryCount_;
      // The repeat is the same request: one that credits nothing still credits nothing.
      clock_.singleShot(kStaleRetryMs, this, [this, date, limit, offset, type, options, done] {
        if (isDisposed_) return done();
        Options again = options;
        again.currentRetry = latestRetryCount_;
        reruraZodaruResultApi(date, limit, offset, type, again, done);
      });
      return;
    }
    latestRetryCount_ = 0;
  }

  if (!latest) {
    // A dated page fills the result strip only while the strip is empty, so it can't replace the
    // latest rounds.
    if (state().reruraZodaruResultList.isEmpty()) publish({.reruraZodaruResultList = list});
    publish({.loading = false, .datedResultList = list});
    return done();
  }

  // The guard is freed before the credit wait, so the next latest request need not wait the 10
  // seconds.
  isFetchingLatest_ = false;
  if (list.isEmpty()) {
    publish({.loading = false});
    return done();
  }
  const ResultReruraZodaru r = list.first();
  const int win = reply->winAmount.value_or(0);
  // nextWinAmount is known at once, while winAmount keeps its old value until the timer below sets
  // both.
  publish(
      {.loading = false, .latestResult = r, .nextWinAmount = win, .lastProcessedId = r.idNumber()});
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  engine.setWheelPositions(r.wheel1Index.value_or(0), r.wheel2Index.value_or(0),
                           r.wheel3Index.value_or(0));
  auto digit = [](const std::optional<int>& d) {
    return d ? QString::number(*d) : QStringLiteral("0");
  };
  engine.setWin1stNumber(digit(r.wheel1Result));
  engine.setWin2ndNumber(digit(r.wheel2Result));
  engine.setWin3rdNumber(digit(r.wheel3Result));

  // Each result is credited once, whichever request takes it first. The loading screen's own
  // fetch credits nothing: the profile it has just read already holds the balance.
  const bool firstTaking = !creditedIds_.contains(r.idNumber());
  if (firstTaking) {
    // The id is marked before the wait, and by the loading screen's fetch too, so a later request
    // for the same draw finds it taken and adds nothing to the balance.
    creditedIds_.insert(r.idNumber());
    creditedOrder_.push_back(r.idNumber());
    // The set has no order, so the queue remembers which id came first: the 65th id pushes out the
    // oldest.
    if (creditedOrder_.size() > kCreditedKept) {
      creditedIds_.remove(creditedOrder_.front());
      creditedOrder_.pop_front();
    }
  }
  if (options.shouldInitialLoading) {
    publish({.reruraZodaruResultList = list});
    return done();
  }
  // The server has paid the win by the time its result is out: a wallet read that lands during
  // the wait already holds it, and adding it again would show it twice.
  const int walletReads = container_.read(reruraZodaruLinksProvider).readWalletReads();
  clock_.singleShot(kCreditDelayMs, this, [this, win, list, firstTaking, walletReads, done] {
    setWinAmount(win);
    const ReruraZodaruLinks& links = container_.read(reruraZodaruLinksProvider);
    // If the count was 4 when the wait began and is 5 now, the wallet was read in between and the
    // win isn't added. The win amount above is shown either way.
    if (win > 0 && firstTaking && links.readWalletReads() == walletReads) {
      ReruraZodaruLinks::call(links.addBalance, win);
    }
    // The strip gets the new round only now, together with the win.
    publish({.reruraZodaruResultList = list});
    done();
  });
}

// Forgets the results and the last processed id, so the next latest reply is taken without a
// staleness check. The credited ids are kept, so a result seen before the reset can't be credited
// again.
void ReruraZodaruResultNotifier::reset() {
  setState(ReruraZodaruResultState{});
  isFetchingLatest_ = false;
  latestRetryCount_ = 0;
}

// Keeps the results and the last processed id, and frees only the guard and the count, so the new
// round can ask even while an older request is still open.
void ReruraZodaruResultNotifier::resetForNewRound() {
  setState(state().copyWith());
  isFetchingLatest_ = false;
  latestRetryCount_ = 0;
}

// Sets the state to an unchanged copy of itself; the stored latest result stays as it was.
void ReruraZodaruResultNotifier::setLatestResult() { setState(state().copyWith()); }

void ReruraZodaruResultNotifier::clearWinAmount() { publish({.winAmount = 0, .nextWinAmount = 0}); }

void ReruraZodaruResultNotifier::setWinAmount(int win) {
  publish({.winAmount = win, .nextWinAmount = win});
}

void ReruraZodaruResultNotifier::setListData(const QList<ResultReruraZodaru>& list) {
  publish({.reruraZodaruResultList = list});
}

void ReruraZodaruResultNotifier::setLoading(bool flag) { publish({.loading = flag}); }

// Returns two entries, the latest first, with an empty string where a result or its time is
// absent. During the credit wait the two can differ, since the list still holds the earlier round.
QStringList ReruraZodaruResultNotifier::drawTimes() const {
  QStringList times;
  times << (state().latestResult ? state().latestResult->drawtime.value_or(QString()) : QString());
  times << (state().reruraZodaruResultList.isEmpty()
                ? QString()
                : state().reruraZodaruResultList.first().drawtime.value_or(QString()));
  return times;
}

std::unique_ptr<ReruraZodaruResultNotifier> makeReruraZodaruResultNotifier(ProviderRef& ref) {
  ref.read(reruraZodaruLinksProvider);
  ref.read(userSessionProvider);
  DrawTimeRegistry& registry = ref.read(drawTimeRegistryProvider);
  auto notifier =
      std::make_unique<ReruraZodaruResultNotifier>(ref.container(), ref.read(clockProvider));
  ReruraZodaruResultNotifier* raw = notifier.get();
  registry.registerGame(ResultGame::ReruraZodaru, [raw] { return raw->drawTimes(); });
  // The registry's callback holds a raw pointer to the notifier, so it is replaced with an empty
  // one when the notifier goes.
  ref.onDispose([raw, &registry] {
    raw->dispose();
    registry.registerGame(ResultGame::ReruraZodaru, {});
  });
  return notifier;
}

}  // namespace tamvi::rerura
