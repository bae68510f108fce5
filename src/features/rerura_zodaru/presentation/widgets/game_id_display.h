#pragma once

#include "core/state/provider.h"

#include <QString>
#include <QWidget>

namespace tamvi::rerura {

class ReruraZodaruResultNotifier;
struct ReruraZodaruResultState;

// "Game ID: " and the round being played, or "" when there is no latest result.
QString gameIdTextOf(const ReruraZodaruResultState& results);

// "Game ID: " and the round being played, on a faint rounded panel.
class GameIdDisplay final : public QWidget {
 public:
  GameIdDisplay(ProviderContainer& container, QWidget* parent);
  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ReruraZodaruResultNotifier& results_;
};

}  // namespace tamvi::rerura
