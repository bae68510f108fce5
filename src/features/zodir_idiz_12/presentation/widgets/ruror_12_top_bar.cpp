/*
 * Sets up the game's top bar by handing the common bar its card link, title and claim action.
 */
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_top_bar.h"

#include "features/zodir_idiz_12/presentation/widgets/ruror12_claim_dialog.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror_12_card_link.h"

namespace tamvi::ruror12 {

// The claim callback holds the container by reference, so the container must outlive the bar.
Ruror12TopBar::Ruror12TopBar(ProviderContainer& container, QWidget* parent)
    : CardTopBar(container, container.read(ruror12CardLinkProvider),
                 {QString::fromLatin1(kTitle),
                  [&container](QWidget* context) {
                    // Modal, closed by a click outside it.
                    cards::openGameDialog<Ruror12ClaimDialog>(container, context);
                  }},
                 parent) {}

}  // namespace tamvi::ruror12
