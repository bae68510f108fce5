#pragma once

#include "features/card_games/presentation/notifier/card_game_holders.h"
#include "features/card_games/presentation/widgets/card_info_style.h"
#include "features/card_games/presentation/widgets/card_records_source.h"

#include <QWidget>

namespace tamvi::cards {

// One game's configuration of the shared dialogs and records screens: its style and its holders.
struct CardGameDialogs {
  const CardInfoStyle& style;
  const CardGameHolders& holders;
};

// A shared dialog or records screen bound to one game: what a game screen builds with only the
// container, e.g. `new Ruror12InfoDialog(container)` then `open(context)`.
template <typename Widget, const CardGameDialogs& Game>
class ForGame final : public Widget {
 public:
  explicit ForGame(ProviderContainer& container, QWidget* parent = nullptr)
      : Widget({container, bindCardRecords(container, Game.holders), Game.style}, parent) {}
};

}  // namespace tamvi::cards
