/*
 * Sets up the shared ticket claim dialog with a game's claim style and ticket check, reading the
 * utilities and the clock from the container.
 */
#include "features/card_games/presentation/widgets/card_claim_dialog.h"

#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"

namespace tamvi::cards {

CardClaimDialog::CardClaimDialog(CardDialogParts parts, QWidget* parent)
    : TicketClaimDialog(parts.style.claim, std::move(parts.source.checkTicket),
                        parts.container.read(utilsProvider), parts.container.read(clockProvider),
                        parent) {}

}  // namespace tamvi::cards
