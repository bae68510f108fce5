/*
 * Builds the bet holder: the repository and the bet links are read first, then the holder is
 * created.
 */
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"

namespace tamvi::ruror12 {

std::unique_ptr<Ruror12BetNotifier> makeRuror12BetNotifier(ProviderRef& ref) {
  Ruror12Repository& repository = ref.read(ruror12RepositoryProvider);
  cards::readBetLinks(ref);
  return std::make_unique<Ruror12BetNotifier>(ref.container(), repository);
}

}  // namespace tamvi::ruror12
