/*
 * Applies chip placement, removal, doubling and the outcome of a sent request to a bet board. The
 * three maps share their spot keys and change together: under Stacks a spot's stake is the sum of
 * its chips and `last` is its top chip. A group spot carries its own stake while its member cards
 * carry the same chips again, so totals count cards alone. removeSent and keepSent are
 * counterparts that split a board at the oldest chips, one dropping the sent part and the other
 * keeping it.
 */
#include "features/card_games/domain/card_board.h"

#include <algorithm>
#include <numeric>

namespace tamvi::cards {
namespace {

int sum(const QList<int>& list) { return std::accumulate(list.begin(), list.end(), 0); }

}  // namespace

int cardTotal(const SpotMap& board) {
  int total = 0;
  for (auto it = board.cbegin(); it != board.cend(); ++it) {
    // Group stakes are skipped because add has put the same chip on the member cards: 10 on COL_H
    // leaves 10 on COL_H, JH, QH and KH, and the total is 30, not 40.
    if (!CardTable::isGroup(it.key())) total += it.value();
  }
  return total;
}

void CardBoard::add(ChipPolicy policy, const QString& spot, int chip) {
  for (const QString& s : QStringList{spot} + CardTable::membersOf(spot)) {
    if (policy == ChipPolicy::Stacks) {
      QList<int>& stack = stacks[s];
      stack.append(chip);
      // Recomputed from the chips, not added to, so the stake follows the stack.
      bets[s] = sum(stack);
    } else {
      bets[s] += chip;
    }
    last[s] = chip;
  }
}

void CardBoard::remove(ChipPolicy policy, const QString& spot, int selected) {
  for (const QString& s : QStringList{spot} + CardTable::membersOf(spot)) {
    if (policy == ChipPolicy::Stacks) {
      // Each card loses its own top chip, whichever spot placed it.
      auto it = stacks.find(s);
      if (it != stacks.end() && !it->isEmpty()) it->removeLast();
      if (it == stacks.end() || it->isEmpty()) {
        stacks.remove(s);
        bets.remove(s);
        last.remove(s);
      } else {
        bets[s] = sum(*it);
        last[s] = it->last();
      }
    } else if (bets.contains(s)) {
      // The last chip stays as it was while a stake remains. With 15 staked and 10 selected, 5 are
      // left; a second removal would give -5, so the spot is erased and no zero or negative stake
      // is stored.
      const int left = bets.value(s) - selected;
      if (left > 0) {
        bets[s] = left;
      } else {
        bets.remove(s);
        last.remove(s);
      }
    }
  }
}

void CardBoard::doubleUp(ChipPolicy policy) {
  for (auto it = bets.begin(); it != bets.end(); ++it) {
    // The stake doubles before the stack is looked at, so a spot without chips gets the doubled
    // stake as its one chip. Chips 10 and 5 become 20 and 10, matching the stake of 30.
    it.value() *= 2;
    if (policy != ChipPolicy::Stacks) continue;
    QList<int> stack = stacks.value(it.key());
    if (stack.isEmpty()) {
      stack = {it.value()};
    } else {
      for (int& chip : stack) chip *= 2;
    }
    stacks[it.key()] = stack;
    if (last.contains(it.key())) last[it.key()] *= 2;
  }
}

void CardBoard::removeSent(ChipPolicy policy, const SpotMap& sent) {
  // `sent` has to be a separate map from `bets`, since spots are erased while it is walked.
  for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
    int left = it.value();
    const QString& spot = it.key();
    if (left <= 0 || !bets.contains(spot)) continue;
    if (policy == ChipPolicy::Stacks && stacks.contains(spot)) {
      QList<int>& stack = stacks[spot];
      // The request took the oldest chips.
      while (left > 0 && !stack.isEmpty()) {
        // With chips 10, 5, 20 and 12 sent, the 10 goes whole and the 5 shrinks to 3, leaving 3
        // and 20 with a stake of 23. A stack used up falls through to the erasure below.
        if (stack.first() <= left) {
          left -= stack.takeFirst();
        } else {
          stack.first() -= left;
          left = 0;
        }
      }
      if (!stack.isEmpty()) {
        bets[spot] = sum(stack);
        last[spot] = stack.last();
        continue;
      }
    } else if (bets.value(spot) > left) {
      bets[spot] -= left;
      continue;
    }
    stacks.remove(spot);
    bets.remove(spot);
    last.remove(spot);
  }
}

void CardBoard::keepSent(ChipPolicy policy, const SpotMap& sent) {
  CardBoard kept;
  for (auto it = bets.cbegin(); it != bets.cend(); ++it) {
    const QString& spot = it.key();
    // A spot that was not sent yields 0 here and is dropped; the minimum keeps the result from
    // exceeding the stake on the board.
    int left = std::min(it.value(), sent.value(spot));
    if (left <= 0) continue;
    if (policy == ChipPolicy::Stacks && stacks.contains(spot)) {
      QList<int> stack;
      for (int chip : stacks.value(spot)) {
        if (left <= 0) break;
        // Chips 10, 5, 20 with 12 sent become 10 and 2. Reading last() afterwards relies on a spot
        // in `stacks` holding at least one chip.
        stack.append(std::min(chip, left));
        left -= stack.last();
      }
      kept.stacks[spot] = stack;
      kept.bets[spot] = sum(stack);
      kept.last[spot] = stack.last();
    } else {
      kept.bets[spot] = left;
      if (last.contains(spot)) kept.last[spot] = last.value(spot);
    }
  }
  *this = kept;
}

}  // namespace tamvi::cards
