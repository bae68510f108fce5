#pragma once

#include "core/state/notifier.h"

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

}  // namespace tamvi::cards
