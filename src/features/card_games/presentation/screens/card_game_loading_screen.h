#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/widgets/loading_screen.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tamvi {
class AssetGenImage;
}

namespace tamvi::cards {

// How one card game's loading screen runs and looks (the bar's runs and the pulse are the
// timing's); one instance per game.
struct CardLoadingStyle : LoadingTiming {
  // The start-up sequence.
  bool clearServerError = true;
  bool hideMarquee = true;
  bool waitForProfile = true;
  int settleMs = 1000;  // after the sockets are started, before the bar's final stretch
  // The watchdog: a notice only, or the end of the visit (whatever is still loading).
  int watchdogMs = 45000;
  bool watchdogEndsVisit = false;
  QString watchdogText;
  // The look.
  const AssetGenImage* backdrop = nullptr;  // darkened picture; none: a radial glow
  QColor glow{0x31, 0x1B, 0x92};
  QString title;             // followed by the percentage
  double titleOfW = 0.018;   // text size, of the canvas width
  double pleaseWaitOfW = 0;  // "PLEASE WAIT" size; 0: not shown
  QColor barBorder{255, 179, 0};
  double barRadius = 6;
  double gapAfterBar = 16;
  double logoH = 0.4;  // of the canvas height
  double barW = 0.4;   // of the canvas width
  int barH = 12;
  QColor amber{255, 179, 0};
};

// What the sequence does with the game's holders.
struct CardLoadingHooks {
  // The user id of the requests: the session's, else the profile's; none without either.
  std::function<std::optional<QString>()> userId;
  // Loads the latest results of `date`; `done` runs when the load has ended, either way.
  std::function<void(QObject* context, const QString& userId, const QString& date,
                     std::function<void()> done)>
      fetchResult;
  std::function<void()> connectToServer;
};

// Runs a card game's start-up sequence (profile, latest results, game and presence sockets)
// behind a logo and a progress bar, then builds the game content once. Every step checks that
// the screen is still there; leaving during loading stops the sequence.
class CardGameLoadingScreen final : public LoadingScreen {
  Q_OBJECT

 public:
  CardGameLoadingScreen(ProviderContainer& container, const CardLoadingStyle& style,
                        CardLoadingHooks hooks, ContentBuilder content, QWidget* parent = nullptr);

  bool isInitialized() const { return initialized_; }
  QString progressText() const;
  bool showsPleaseWait() const { return style_.pleaseWaitOfW > 0; }
  // A request the sequence waits for has not ended yet.
  bool requestInFlight() const { return inFlight_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void startSequence();
  void afterProfile();
  void afterResults();
  void finish();
  void watchdog();

  ProviderContainer& container_;
  const CardLoadingStyle& style_;
  CardLoadingHooks hooks_;
  bool initialized_ = false;
  bool inFlight_ = false;
  bool abandoned_ = false;  // the watchdog ended the visit
  std::unique_ptr<Timer> watchdog_;
  FrameTicker ticker_;
};

}  // namespace tamvi::cards
