/*
 * Builds the bet holder: the repository is read first, then the bet links, and the holder is
 * constructed last with the container.
 */
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"

namespace tamvi::quorlo {

std::unique_ptr<QuorloJokerBetNotifier> makeQuorloJokerBetNotifier(ProviderRef& ref) {
  QuorloJokerRepository& repository = ref.read(quorloJokerRepositoryProvider);
  cards::readBetLinks(ref);
  return std::make_unique<QuorloJokerBetNotifier>(ref.container(), repository);
}

}  // namespace tamvi::quorlo
