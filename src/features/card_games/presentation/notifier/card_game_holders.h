#pragma once

#include "core/services/printing/draw_time_registry.h"
#include "core/state/provider.h"
#include "features/card_games/card_game_socket.h"
#include "features/card_games/domain/card_game_repository.h"
#include "features/card_games/presentation/notifier/card_bet_notifier.h"
#include "features/card_games/presentation/notifier/card_info_notifier.h"
#include "features/card_games/presentation/notifier/card_result_notifier.h"

#include <string>

namespace tamvi::cards {

// What tells one card game's holders from the other's.
struct CardGameSetup {
  // The start of every holder's name: "ruror12" names "ruror12Bet", "ruror12Result", …
  const char* name;
  // The game's REST prefix, "/api/ruror12/"; held by pointer, so a literal.
  const char* api;
  CardBetRules bets;
  ResultGame resultGame;
};

// The holders a card game has beside its round engine, one set a game and each named after it:
// its repository, its game-round socket factory, its bet holder, its bet-history and report
// holder, its unclaimed holder and its result holder. A game defines one as an `inline const`.
class CardGameHolders {
 public:
  explicit CardGameHolders(const CardGameSetup& setup);
  const CardBetRules& betRules() const { return betRules_; }

 private:
  // A provider keeps its name by pointer: the names live as long as the providers.
  struct Names {
    explicit Names(const char* game);
    std::string repository, sockets, bets, info, unclaimed, results;
  };
  const Names names_;
  const CardBetRules betRules_;

 public:
  const Provider<CardGameRepository> repository;
  const Provider<CardGameSocketFactory> sockets;
  const Provider<CardBetNotifier> bets;
  const Provider<CardInfoNotifier> info;
  const Provider<CardUnclaimedNotifier> unclaimed;
  const Provider<CardResultNotifier> results;
};

}  // namespace tamvi::cards
