#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/card_games/presentation/screens/card_game_loading_screen.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tamvi::cards {

// Starts a result load on `notifier` and runs `done` once it is no longer loading (at once when
// it never started). Ends with `context`.
template <typename ResultNotifier>
void fetchResultAndWait(ResultNotifier& notifier, QObject* context, const QString& userId,
                        const QString& date, std::function<void()> done) {
  notifier.fetchResult(userId, date);
  if (!notifier.state().isLoading) {
    done();
    return;
  }
  auto subscription = std::make_shared<Subscription>();
  *subscription = notifier.listen(
      context, [subscription, done = std::move(done)](const typename ResultNotifier::StateType& s) {
        if (s.isLoading || !subscription->isActive()) return;
        subscription->cancel();
        done();
      });
}

// The loading screen's steps on a game's round engine and result holder.
template <typename Engine, typename ResultNotifier>
CardLoadingHooks loadingHooksFor(ProviderContainer& c, const Provider<Engine>& engine,
                                 const Provider<ResultNotifier>& results) {
  CardLoadingHooks h;
  h.userId = [&c, &engine] { return c.read(engine).resolveUserId(); };
  h.fetchResult = [&c, &results](QObject* context, const QString& id, const QString& date,
                                 std::function<void()> done) {
    fetchResultAndWait(c.read(results), context, id, date, std::move(done));
  };
  h.connectToServer = [&c, &engine] { c.read(engine).connectToServer(); };
  return h;
}

}  // namespace tamvi::cards
