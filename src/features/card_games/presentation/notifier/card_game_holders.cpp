/*
 * Builds the providers of one card game from its setup: the names are put together first, then the
 * repository provider, then the holders that work on it. The member order in the class decides
 * this sequence, not the order of the list below.
 */
#include "features/card_games/presentation/notifier/card_game_holders.h"

#include "features/card_games/data/card_game_repository_impl.h"
#include "features/card_games/presentation/notifier/card_engine_support.h"

namespace tamvi::cards {

CardGameHolders::Names::Names(const char* game)
    : repository(std::string(game) + "Repository"),
      sockets(std::string(game) + "SocketFactory"),
      bets(std::string(game) + "Bet"),
      info(std::string(game) + "Info"),
      unclaimed(std::string(game) + "Unclaimed"),
      results(std::string(game) + "Result") {}

// `names_` must stay declared before the providers, which take c_str() pointers into it, and
// `repository` before the recipes that keep a reference to it.
CardGameHolders::CardGameHolders(const CardGameSetup& setup)
    : names_(setup.name),
      betRules_(setup.bets),
      repository(names_.repository.c_str(), cardRepositoryAt(setup.api)),
      sockets(names_.sockets.c_str(), &makeSocketFactory),
      bets(names_.bets.c_str(), betHolderOn(repository, setup.bets)),
      info(names_.info.c_str(), recordsHolderOn<CardInfoNotifier>(repository)),
      unclaimed(names_.unclaimed.c_str(), recordsHolderOn<CardUnclaimedNotifier>(repository)),
      results(names_.results.c_str(), resultHolderOn(repository, setup.resultGame)) {}

}  // namespace tamvi::cards
