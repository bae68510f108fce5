#pragma once

#include "core/state/provider.h"
#include "core/widgets/game_id_label.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace tamvi::rerura {

struct ReruraZodaruResultState;

// The round being played: the latest result's games_no plus one, none without a latest result.
std::optional<qint64> gameIdOf(const ReruraZodaruResultState& results);
// "Game ID: " and the round being played, or "" when there is no latest result.
QString gameIdTextOf(const ReruraZodaruResultState& results);

// "Game ID: " and the round being played, on a faint rounded panel at its top left.
class GameIdDisplay final : public GameIdLabel {
 public:
  GameIdDisplay(ProviderContainer& container, QWidget* parent);
};

}  // namespace tamvi::rerura
