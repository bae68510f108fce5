#pragma once

#include "core/state/provider.h"
#include "core/widgets/modal_overlay.h"

#include <QColor>

class QLineEdit;

namespace tamvi {
class PopupButton;
class Utils;
}  // namespace tamvi

namespace tamvi::rerura {

class ReruraZodaruBetNotifier;

struct ClaimDialogStyle {
  double widthFraction = 0.42;  // of the window, held within the two bounds below
  int minWidth = 320, maxWidth = 500;
  QColor body{22, 14, 8};
  QColor frame{214, 160, 32};
  QColor title{255, 200, 60};
  QColor claim{46, 160, 67};
  QColor disabled{110, 110, 110};
  QColor disabledText{170, 170, 170};
  QColor cancel{70, 62, 56};
};
inline const ClaimDialogStyle kClaimDialogStyle{};

// "WINNING CLAIM": a ticket id goes to the bet holder's ticket check; the dialog then closes and
// the outcome shows as a toast. A reply that comes after the dialog was closed shows nothing.
class ReruraZodaruClaimDialog final : public ModalOverlay {
  Q_OBJECT

 public:
  explicit ReruraZodaruClaimDialog(ProviderContainer& container, QWidget* parent = nullptr);

  QLineEdit* ticketField() const { return ticket_; }
  PopupButton* claimButton() const { return claim_; }
  PopupButton* cancelButton() const { return cancel_; }
  QWidget* closeIcon() const { return closeIcon_; }
  bool canClaim() const { return canClaim_; }
  void claim();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setCanClaim(bool value);

  ReruraZodaruBetNotifier& bets_;
  Utils& utils_;
  QLineEdit* ticket_;
  PopupButton* claim_;
  PopupButton* cancel_;
  QWidget* closeIcon_;
  bool canClaim_ = false;
  bool checking_ = false;
};

}  // namespace tamvi::rerura
