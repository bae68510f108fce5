#pragma once

#include "features/card_games/domain/card_board.h"

#include <QString>

#include <optional>

namespace tamvi::cards {

// A round call: spoken, played as a recorded clip on the game's voice player, or both.
struct CardCue {
  QString speech;
  QString clip;
};

// How a game writes its bet request to the debug log: one line, or a block with a line a card.
enum class RequestLog { OneLine, Block };

// The rules that tell one card game's round engine from the other's. Log texts take their
// values as %1, %2.
struct CardGameRules {
  // The game's screen. Off it the engine drops its socket: an engine left connected after a
  // quick hop through the lobby would play its rounds, sounds and logs under another game.
  QString route;
  QString socketLog;  // followed by "Time: …, Status: …, Period: …"
  // A round starts only with more than this many seconds left; none: at any betting tick.
  std::optional<int> roundStartAbove;
  QString roundStartLog;  // time, status
  CardCue placeYourBets;
  // The round start also asks the result holder to clear its latest round (which keeps it).
  bool clearLatestAtRoundStart = false;
  QString lockLog;  // time
  CardCue noMoreBets;
  bool noMoreBetsPopup = false;
  QString prefetchLog;  // time
  ChipPolicy chips = ChipPolicy::Stacks;
  QString betAddedLog;    // spot, chip
  QString betRemovedLog;  // spot, chip
  QString triggerLog;     // board, printing flag
  QString noLinesLog;
  QString busyLog;
  QString noUserLog;
  RequestLog requestLog = RequestLog::OneLine;
  QString requestLogTitle;  // OneLine: user, JSON; Block: its first line
  // The engine outlives a visit of the game and its round flags with it; otherwise each visit
  // starts the round's flags afresh.
  bool keepsRoundAcrossVisits = false;
};

}  // namespace tamvi::cards
