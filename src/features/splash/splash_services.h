#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/clock_provider.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tamvi {

// Every time cap of the start-up, in one place so that tests can scale them together.
struct SplashTimings {
  int safetyMs = 10'000;          // whatever happens, "/login" after this
  int updateCheckMs = 5'000;      // the version check
  int sessionReadMs = 3'000;      // the session read
  int preloadMs = 5'000;          // all the preloading
  int preloadRequestsMs = 4'000;  // profile and game list together
  int preloadImagesMs = 3'000;    // all the images
  int gameImageMs = 500;          // one tab image
  int subGameImageMs = 300;       // one tile image
  int minimumWithSessionMs = 2'500;
  int minimumWithoutSessionMs = 2'000;
};

// The start-up sequence behind the splash: version check, session, preloading, and exactly one
// navigation that replaces the splash with "/dashboard" or "/login".
class SplashServices final : public QObject {
  Q_OBJECT

 public:
  SplashServices(ProviderContainer& container, Clock& clock, SplashTimings timings = {});

  // Runs the sequence for `splash`; `decided` runs once it has navigated or stopped for the
  // update dialog.
  void checkAuthentication(QWidget* splash, std::function<void()> decided = {});
  // The preloading with a session: profile and game list, then their images.
  void preloadData(QWidget* splash, std::function<void()> done);

  const SplashTimings& timings() const { return timings_; }

 private:
  struct Run;
  // Runs `op` and calls `then(true)` when it ends within `ms`, or `then(false)` at the limit;
  // whichever comes first, once.
  void race(int ms, std::function<void(std::function<void()>)> op, std::function<void(bool)> then);
  void navigateOnce(const std::shared_ptr<Run>& run, const QString& route);
  void afterMinimum(const std::shared_ptr<Run>& run, int minimumMs, const QString& route);
  void withSession(const std::shared_ptr<Run>& run);
  void precacheImages(QWidget* splash, std::function<void()> done);

  ProviderContainer& container_;
  Clock& clock_;
  SplashTimings timings_;
};

inline const Provider<SplashServices> splashServiceProvider{
    "splashService", [](ProviderRef& ref) {
      return std::make_unique<SplashServices>(ref.container(), ref.read(clockProvider));
    }};

}  // namespace tamvi
