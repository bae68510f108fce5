#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace tamvi {
class Clock;
}

namespace tamvi::rerura {

class ReruraZodaruLoadingScreen;
class ReruraZodaruGameView;

// The screen of "/reruraZodaru": the loading screen until the visit's start-up has ended, then
// the game. It turns digit keys into single bets, answers the back action with the exit popup,
// shows session errors, and returns to the login screen when the game socket stays lost.
class ReruraZodaruScreen final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSocketLossMs = 5000;
  explicit ReruraZodaruScreen(ProviderContainer& container, QWidget* parent = nullptr);
  // Drops the game's decoded art: no other screen shows it.
  ~ReruraZodaruScreen() override;

  ReruraZodaruLoadingScreen* loading() const { return loading_; }
  // The game, once the loading screen has finished; null before.
  ReruraZodaruGameView* game() const;
  void requestBack();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void onSessionError(const std::optional<QString>& error);
  void onSocketError(bool error);

  ProviderContainer& container_;
  Clock& clock_;
  ReruraZodaruLoadingScreen* loading_;
  std::optional<QString> lastSessionError_;
  std::unique_ptr<Timer> socketLossTimer_;
};

}  // namespace tamvi::rerura
