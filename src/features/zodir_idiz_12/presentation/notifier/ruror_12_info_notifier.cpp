/*
 * Builds the info and unclaimed holders through the same shared helper, both on the game's one
 * repository provider, so they differ only in the type they create.
 */
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_info_notifier.h"

#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"

namespace tamvi::ruror12 {

std::unique_ptr<Ruror12InfoNotifier> makeRuror12InfoNotifier(ProviderRef& ref) {
  return cards::makeRecordsHolder<Ruror12InfoNotifier>(ref, ruror12RepositoryProvider);
}

std::unique_ptr<Ruror12UnclaimedNotifier> makeRuror12UnclaimedNotifier(ProviderRef& ref) {
  return cards::makeRecordsHolder<Ruror12UnclaimedNotifier>(ref, ruror12RepositoryProvider);
}

}  // namespace tamvi::ruror12
