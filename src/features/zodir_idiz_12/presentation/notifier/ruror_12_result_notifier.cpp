/*
 * Makes the result holder through the shared card-game factory, bound to this game's repository,
 * with the option under which an empty reply empties the list.
 */
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"

#include "features/zodir_idiz_12/presentation/notifier/ruror_12_bet_notifier.h"

namespace tamvi::ruror12 {

std::unique_ptr<Ruror12ResultNotifier> makeRuror12ResultNotifier(ProviderRef& ref) {
  return cards::makeResultHolder(ref, ruror12RepositoryProvider, {.emptyReplyEmptiesList = true},
                                 ResultGame::Ruror12);
}

}  // namespace tamvi::ruror12
