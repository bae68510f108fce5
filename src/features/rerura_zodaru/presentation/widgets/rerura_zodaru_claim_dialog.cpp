/*
 * Ties the shared ticket claim dialog to this game's bet holder: the base class gets a callback
 * that passes the ticket id and the completion function on to checkTicketApi().
 */
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_claim_dialog.h"

#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_bet_notifier.h"

namespace tamvi::rerura {

// The callback holds the bet holder by reference, so the holder must outlive the dialog.
ReruraZodaruClaimDialog::ReruraZodaruClaimDialog(ProviderContainer& container, QWidget* parent)
    : TicketClaimDialog(
          kClaimDialogStyle,
          [&bets = container.read(reruraZodaruBetProvider)](
              const QString& ticketId, std::function<void(const QJsonObject&)> done) {
            bets.checkTicketApi(ticketId, std::move(done));
          },
          container.read(utilsProvider), container.read(clockProvider), parent) {
  setObjectName("reruraZodaruClaimDialog");
  setBarrierDismissible(false);
}

}  // namespace tamvi::rerura
