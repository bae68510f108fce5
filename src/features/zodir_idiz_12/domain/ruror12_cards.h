#pragma once

#include "features/card_games/domain/card_table.h"

#include <array>

namespace tamvi::ruror12 {

// The twelve cards and group spots, and the card wheel's sectors: sector i carries rank i mod 3
// (Q, J, K) and suit i mod 4 (H, S, D, C).
struct Ruror12Cards : cards::CardTable {
  // Card wheel sector of a game id; -1 outside 1 to 12.
  static int wheelIndexOf(qint64 gameId) {
    static const std::array<int, 12> sectors{4, 1, 10, 7, 0, 9, 6, 3, 8, 5, 2, 11};
    return isCardId(gameId) ? sectors[gameId - 1] : -1;
  }
  // Game id on a sector; 0 outside 0 to 11.
  static int gameIdOnSector(int sector) {
    for (int id = 1; id <= 12; ++id) {
      if (wheelIndexOf(id) == sector) return id;
    }
    return 0;
  }
};

}  // namespace tamvi::ruror12
