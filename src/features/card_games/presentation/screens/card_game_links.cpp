/*
 * Ties the loading screen to a game's result holder and round engine. The hooks look both up at
 * call time, and the wait for results is a listener that runs its callback once.
 */
#include "features/card_games/presentation/screens/card_game_links.h"

#include "core/state/notifier.h"
#include "features/card_games/presentation/notifier/card_result_notifier.h"
#include "features/card_games/presentation/notifier/card_round_engine.h"

#include <memory>
#include <utility>

namespace tamvi::cards {

void fetchResultAndWait(CardResultNotifier& notifier, QObject* context, const QString& userId,
                        const QString& date, std::function<void()> done) {
  notifier.fetchResult(userId, date);
  // With no load running there may be no later state change to wait for, so the caller goes on
  // here.
  if (!notifier.state().isLoading) {
    done();
    return;
  }
  // The listener must cancel a subscription that exists only after listen returns, hence the
  // shared holder. Cancelling before done keeps a later load from running done again.
  auto subscription = std::make_shared<Subscription>();
  *subscription =
      notifier.listen(context, [subscription, done = std::move(done)](const CardResultState& s) {
        if (s.isLoading || !subscription->isActive()) return;
        subscription->cancel();
        done();
      });
}

CardLoadingHooks loadingHooksFor(ProviderContainer& c, std::function<CardRoundEngine&()> engine,
                                 const Provider<CardResultNotifier>& results,
                                 std::function<void()> makePopups) {
  CardLoadingHooks h;
  h.userId = [engine] { return engine().resolveUserId(); };
  h.fetchResult = [&c, &results](QObject* context, const QString& id, const QString& date,
                                 std::function<void()> done) {
    fetchResultAndWait(c.read(results), context, id, date, std::move(done));
  };
  h.connectToServer = [engine, makePopups = std::move(makePopups)] {
    if (makePopups) makePopups();
    engine().connectToServer();
  };
  return h;
}

}  // namespace tamvi::cards
