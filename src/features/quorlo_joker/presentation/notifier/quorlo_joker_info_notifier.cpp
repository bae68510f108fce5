/*
 * Builds the info holder and the unclaimed holder through one shared template; both are given the
 * repository provider that the bet holder also reads, so the three share its setup.
 */
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_info_notifier.h"

#include "features/quorlo_joker/presentation/notifier/quorlo_joker_bet_notifier.h"

namespace tamvi::quorlo {

std::unique_ptr<QuorloJokerInfoNotifier> makeQuorloJokerInfoNotifier(ProviderRef& ref) {
  return cards::makeRecordsHolder<QuorloJokerInfoNotifier>(ref, quorloJokerRepositoryProvider);
}

std::unique_ptr<QuorloJokerUnclaimedNotifier> makeQuorloJokerUnclaimedNotifier(ProviderRef& ref) {
  return cards::makeRecordsHolder<QuorloJokerUnclaimedNotifier>(ref, quorloJokerRepositoryProvider);
}

}  // namespace tamvi::quorlo
