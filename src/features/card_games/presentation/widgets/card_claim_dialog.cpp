#include "features/card_games/presentation/widgets/card_claim_dialog.h"

#include "core/utils/utils.h"

namespace tamvi::cards {

CardClaimDialog::CardClaimDialog(ProviderContainer& container, CardRecordsSource source,
                                 const CardInfoStyle& style, QWidget* parent)
    : TicketClaimDialog(style.claim, std::move(source.checkTicket), container.read(utilsProvider),
                        parent) {}

}  // namespace tamvi::cards
