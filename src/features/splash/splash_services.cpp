/*
 * Runs the start-up as a chain of races against time limits: the update check, then the session
 * read, then the preloading, each started from the outcome of the one before. A Run shared by the
 * callbacks carries the splash, the start time and whether a route was chosen, and lives as long
 * as one of them holds it. A safety timer runs beside the chain, and navigateOnce lets whichever
 * arrives first choose the route. A step that misses its limit is not stopped by the race; its
 * late answer is ignored.
 */
#include "features/splash/splash_services.h"

#include "core/app_config.h"
#include "core/routing/navigator.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/update/app_update_service.h"
#include "features/dashboard/network_image_cache.h"
#include "features/profile/profile_notifier.h"

#include <QMetaObject>

namespace tamvi {

struct SplashServices::Run {
  QPointer<QWidget> splash;
  qint64 startedMs = 0;
  bool navigated = false;
  std::unique_ptr<Timer> safety;
  std::function<void()> decided;

  void cancelSafety() {
    if (safety) safety->stop();
  }
  void decide() {
    // Moved out before the call, because both the update dialog branch and navigateOnce come here
    // and the callback is meant for the first of them.
    if (auto d = std::move(decided)) d();
  }
};

SplashServices::SplashServices(ProviderContainer& container, Clock& clock, SplashTimings timings)
    : container_(container), clock_(clock), timings_(timings) {}

void SplashServices::race(int ms, std::function<void(std::function<void()>)> op,
                          std::function<void(bool)> then) {
  // Shared by the two copies of finish, one held by the timer and one by op, so the first call
  // shuts out the other.
  auto fired = std::make_shared<bool>(false);
  // The limit's timer ends with this guard, so a finished race leaves no timer behind.
  QPointer<QObject> guard = new QObject(this);
  auto finish = [fired, guard, then = std::move(then)](bool inTime) {
    if (*fired) return;
    *fired = true;
    if (guard) guard->deleteLater();
    then(inTime);
  };
  // Armed before op starts: op may finish at once, and then `then` has already run by the time op
  // returns.
  clock_.singleShot(ms, guard, [finish] { finish(false); });
  op([finish] { finish(true); });
}

void SplashServices::checkAuthentication(QWidget* splash, std::function<void()> decided) {
  auto run = std::make_shared<Run>();
  run->splash = splash;
  run->startedMs = clock_.elapsedMs();
  run->decided = std::move(decided);
  // Weak, since the run owns this timer: a strong pointer here would make a cycle and neither
  // would be freed.
  run->safety = clock_.createTimer([this, weak = std::weak_ptr<Run>(run)] {
    if (auto run = weak.lock()) navigateOnce(run, QStringLiteral("/login"));
  });
  run->safety->start(timings_.safetyMs);

  auto found = std::make_shared<bool>(false);
  AppUpdateService& updates = container_.read(appUpdateServiceProvider);
  race(
      timings_.updateCheckMs,
      [this, run, found, &updates](std::function<void()> done) {
        updates.checkForUpdates(
            run->splash,
            [found, done](bool newer) {
              *found = newer;
              // Last, because done runs the continuation directly and that reads found.
              done();
            },
            // The update could not be made: the start-up goes on to the login screen.
            [this, run] { navigateOnce(run, QStringLiteral("/login")); });
      },
      [this, run, found, &updates](bool inTime) {
        if (!inTime) {
          updates.cancelCheck();
          *found = false;
        }
        // A user may take longer over the dialog than the safety limit allows, so that timer
        // stops. navigated stays false, which lets a failed update still reach the login screen.
        if (*found) {
          // The update dialog owns the screen now.
          run->cancelSafety();
          run->decide();
          return;
        }
        withSession(run);
      });
}

void SplashServices::withSession(const std::shared_ptr<Run>& run) {
  auto session = std::make_shared<UserSessionNotifier::Value>();
  race(
      timings_.sessionReadMs,
      [this, session](std::function<void()> done) {
        container_.read(userSessionProvider).whenLoaded([session, done](const auto& value) {
          *session = value;
          done();
        });
      },
      [this, run, session](bool inTime) {
        if (!inTime || !*session || (*session)->isEmpty()) {
          // Stopped before the remaining wait, or the safety timer could choose the route in the
          // middle of it.
          run->cancelSafety();
          afterMinimum(run, timings_.minimumWithoutSessionMs, QStringLiteral("/login"));
          return;
        }
        if (run->splash.isNull()) {
          run->cancelSafety();
          afterMinimum(run, timings_.minimumWithSessionMs, QStringLiteral("/dashboard"));
          return;
        }
        // The three limits add up to 5000 + 3000 + 5000 = 13000 ms, more than the 10000 ms of the
        // safety timer. On a slow start that timer can therefore win during the preloading, and
        // the later navigateOnce does nothing.
        race(
            timings_.preloadMs,
            [this, run](std::function<void()> done) { preloadData(run->splash, done); },
            [this, run](bool) {
              run->cancelSafety();
              afterMinimum(run, timings_.minimumWithSessionMs, QStringLiteral("/dashboard"));
            });
      });
}

void SplashServices::afterMinimum(const std::shared_ptr<Run>& run, int minimumMs,
                                  const QString& route) {
  // Counts from the start of the run: with a minimum of 2500 ms and 900 ms gone, 1600 ms are left;
  // after 2600 ms the route is taken at once.
  const qint64 left = minimumMs - (clock_.elapsedMs() - run->startedMs);
  if (left <= 0) return navigateOnce(run, route);
  clock_.singleShot(static_cast<int>(left), this, [this, run, route] { navigateOnce(run, route); });
}

void SplashServices::navigateOnce(const std::shared_ptr<Run>& run, const QString& route) {
  if (run->navigated) return;
  // Set before the push is queued, so a second caller is turned away even while the push is still
  // waiting in the event loop.
  run->navigated = true;
  run->cancelSafety();
  // After the next frame, so the splash has drawn its last state; only while it is shown.
  QMetaObject::invokeMethod(
      this,
      [run, route] {
        if (run->splash.isNull()) return;
        if (Navigator* navigator = rootNavigator()) navigator->pushReplacementNamed(route);
      },
      Qt::QueuedConnection);
  run->decide();
}

void SplashServices::preloadData(QWidget* splash, std::function<void()> done) {
  QPointer<QWidget> target(splash);
  ProfileNotifier& profile = container_.read(profileProvider);
  // One for each request; the answer that brings it to 0 ends the race. If one is missing at the
  // limit, the images are still fetched from whatever the profile state holds.
  auto pending = std::make_shared<int>(2);
  race(
      timings_.preloadRequestsMs,
      [&profile, pending](std::function<void()> both) {
        auto one = [pending, both] {
          if (--*pending == 0) both();
        };
        profile.profileApi([one](const QString&) { one(); });
        profile.gameListApi(one);
      },
      [this, target, done](bool) {
        race(
            timings_.preloadImagesMs,
            [this, target](std::function<void()> finished) { precacheImages(target, finished); },
            [done](bool) {
              if (done) done();
            });
      });
}

void SplashServices::precacheImages(QWidget* splash, std::function<void()> done) {
  struct Item {
    QString url;
    int capMs;
  };
  const QString base = container_.read(appConfigProvider).apiBase;
  auto items = std::make_shared<std::vector<Item>>();
  for (const auto& game : container_.read(profileProvider).state().gameListData) {
    if (game.gameImage && !game.gameImage->isEmpty()) {
      items->push_back({resolveImageUrl(base, game.gameImage), timings_.gameImageMs});
    }
    for (const auto& sub : game.subGames) {
      if (sub.subGameImage && !sub.subGameImage->isEmpty()) {
        items->push_back({resolveImageUrl(base, sub.subGameImage), timings_.subGameImageMs});
      }
    }
  }
  QPointer<QWidget> target(splash);
  // The chain loads one image at a time. The function holds itself only weakly, while the
  // continuation of the running load holds it strongly, so it lasts until the last step and is
  // then freed.
  auto next = std::make_shared<std::function<void(size_t)>>();
  *next = [this, items, target, done, weakNext = std::weak_ptr(next)](size_t i) {
    auto self = weakNext.lock();
    // Also ends an empty list at once, and stops the chain when the splash is gone.
    if (!self || i >= items->size() || target.isNull()) {
      if (done) done();
      return;
    }
    NetworkImageCache& cache = container_.read(networkImageCacheProvider);
    const Item item = (*items)[i];
    // A slow image costs only its own cap: two tab images and six tiles that all time out take 2 *
    // 500 + 6 * 300 = 2800 ms.
    race(
        item.capMs,
        [&cache, item, this](std::function<void()> loaded) {
          cache.load(item.url, this, [loaded](const QImage&) { loaded(); });
        },
        [self, i](bool) { (*self)(i + 1); });
  };
  (*next)(0);
}

}  // namespace tamvi
