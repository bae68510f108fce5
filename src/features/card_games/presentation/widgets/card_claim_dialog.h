#pragma once

#include "core/widgets/ticket_claim_dialog.h"
#include "features/card_games/presentation/widgets/card_info_style.h"
#include "features/card_games/presentation/widgets/card_records_source.h"

namespace tamvi::cards {

// The card games' WINNING CLAIM: the ticket goes to the game's ticket check; a tap beside the
// card closes it without a request.
class CardClaimDialog : public TicketClaimDialog {
  Q_OBJECT

 public:
  explicit CardClaimDialog(CardDialogParts parts, QWidget* parent = nullptr);
};

}  // namespace tamvi::cards
