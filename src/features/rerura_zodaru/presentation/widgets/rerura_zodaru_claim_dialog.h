#pragma once

#include "core/state/provider.h"
#include "core/widgets/ticket_claim_dialog.h"

namespace tamvi::rerura {

// The Rerura Zodaru look: dark brown, a gold frame, a brown Cancel; the ticket field is ready
// for a typed or scanned id as soon as the dialog opens.
inline const TicketClaimStyle kClaimDialogStyle = [] {
  TicketClaimStyle s;
  s.focusFieldOnOpen = true;
  return s;
}();

// "WINNING CLAIM" of Rerura Zodaru: the ticket goes to the bet holder's ticket check. A click
// beside the card does not close it.
class ReruraZodaruClaimDialog final : public TicketClaimDialog {
  Q_OBJECT

 public:
  explicit ReruraZodaruClaimDialog(ProviderContainer& container, QWidget* parent = nullptr);
};

}  // namespace tamvi::rerura
