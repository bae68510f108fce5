/*
 * Binds the shared top bar to this game's card link, title and claim dialog.
 */
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_top_bar.h"

#include "features/quorlo_joker/presentation/widgets/quorlo_joker_card_link.h"
#include "features/quorlo_joker/presentation/widgets/quorlo_joker_claim_dialog.h"

namespace tamvi::quorlo {

// The callback keeps a reference to the container and uses it when the claim dialog is opened, so
// the container must outlive the bar.
QuorloJokerTopBar::QuorloJokerTopBar(ProviderContainer& container, QWidget* parent)
    : CardTopBar(container, container.read(quorloJokerCardLinkProvider),
                 {QString::fromLatin1(kTitle),
                  [&container](QWidget* context) {
                    // Modal, closed by a click outside it.
                    cards::openGameDialog<QuorloJokerClaimDialog>(container, context);
                  }},
                 parent) {}

}  // namespace tamvi::quorlo
