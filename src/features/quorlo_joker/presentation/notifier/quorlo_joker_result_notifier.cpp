/*
 * Builds the game's result holder on its repository, set so that a reply without rows leaves the
 * rows already held in place.
 */
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"

#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"

namespace tamvi::quorlo {

std::unique_ptr<QuorloJokerResultNotifier> makeQuorloJokerResultNotifier(ProviderRef& ref) {
  return cards::makeResultHolder(ref, quorloJokerRepositoryProvider,
                                 {.emptyReplyEmptiesList = false}, ResultGame::QuorloJoker);
}

}  // namespace tamvi::quorlo
