#pragma once

#include "features/card_games/domain/card_round_state.h"

namespace tamvi::cards {

// How a game keeps the chips of a spot. Stacks: every chip placed, oldest first, so a right
// click takes back the top chip and doubling doubles each chip. StakeAndLastChip: the stake and
// the last chip placed, so a right click takes back the selected chip's value and doubling
// changes the stakes only.
enum class ChipPolicy { Stacks, StakeAndLastChip };

// A bet board: per spot the stake, the last chip placed and (Stacks only) the chips.
struct CardBoard {
  SpotMap bets;
  SpotMap last;
  StackMap stacks;
  bool operator==(const CardBoard&) const = default;

  // One chip on the spot and, for a group spot, on each of its member cards.
  void add(ChipPolicy policy, const QString& spot, int chip);
  // Takes a chip back from the spot and from each of its member cards that holds one, also when
  // a group spot holds no chips of its own; `selected` is the chip selected now.
  void remove(ChipPolicy policy, const QString& spot, int selected);
  void doubleUp(ChipPolicy policy);
  // Takes off what an accepted request carried; chips placed while it was in flight stay.
  void removeSent(ChipPolicy policy, const SpotMap& sent);
  // Keeps only what a request in flight carries (the oldest chips); the rest leaves.
  void keepSent(ChipPolicy policy, const SpotMap& sent);
};

}  // namespace tamvi::cards
