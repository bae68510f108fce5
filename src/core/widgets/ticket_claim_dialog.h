#pragma once

#include "core/widgets/modal_overlay.h"
#include "generated/asset_gen_image.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QPoint>
#include <QSize>
#include <QtGlobal>

#include <algorithm>
#include <functional>

class QLineEdit;
class QLabel;

namespace tamvi {

class Clock;
class PopupButton;
class Utils;

// A size in pixels that follows the window width W: `fraction` of it held within `min` and
// `max`; with no fraction it stays at `min`.
struct ScaledPixels {
  double fraction = 0.0;
  int min = 0, max = 0;
  static constexpr ScaledPixels fixed(int pixels) { return {0.0, pixels, pixels}; }
  int at(int width) const {
    if (fraction <= 0) return min;
    return std::clamp(qRound(width * fraction), min, max);
  }
};

// The look of a WINNING CLAIM dialog; sizes in pixels.
struct TicketClaimStyle {
  ScaledPixels cardWidth{0.42, 320, 500};
  QColor body{22, 14, 8};
  QColor frame{214, 160, 32};
  double frameWidth = 3;
  double radius = 14;
  QColor shadow{0, 0, 0, 0};  // none unless given
  QMargins padding{26, 22, 26, 22};
  QColor title{255, 200, 60};
  ScaledPixels titlePx = ScaledPixels::fixed(24);
  double letterSpacing = 0;
  int titleGap = 16, fieldGap = 16;
  QColor fieldFill{18, 12, 6};
  QColor fieldBorder{214, 160, 32};
  double fieldBorderWidth = 1.5;
  int fieldRadius = 8;
  QColor hint{255, 255, 255, 179};
  QColor fieldText = Qt::white;
  QColor cursor{214, 160, 32};  // the frame's gold
  int cursorWidth = 2;          // pixels
  ScaledPixels fieldPx = ScaledPixels::fixed(18);
  int fieldPadX = 16, fieldPadY = 10;
  int buttonGap = 14;
  int buttonPadY = 12;
  int buttonRadius = 10;
  ScaledPixels buttonPx = ScaledPixels::fixed(16);
  QColor claim{46, 160, 67};
  QColor disabled{110, 110, 110};
  QColor disabledText{170, 170, 170};
  QColor cancel{70, 62, 56};
  AssetGenImage close{"assets/rerura_zodaru/close.png"};
  ScaledPixels closePx = ScaledPixels::fixed(34);
  int closeOverhang = 6;  // how far the close picture reaches beyond the card's top and right
  // Whether the ticket field takes the focus when the dialog opens, so that a typed or scanned id
  // goes in at once; otherwise it waits for a click.
  bool focusFieldOnOpen = false;
};

// "WINNING CLAIM": a ticket id, trimmed, goes to the game's ticket check; when the answer comes
// the dialog closes and its "message" shows as a toast. A second Claim while a check runs sends
// nothing; an answer that comes after the dialog was closed shows nothing. Enter does not claim.
class TicketClaimDialog : public ModalOverlay {
  Q_OBJECT

 public:
  using Check =
      std::function<void(const QString& ticketId, std::function<void(const QJsonObject&)> done)>;

  TicketClaimDialog(const TicketClaimStyle& style, Check check, Utils& utils, Clock& clock,
                    QWidget* parent = nullptr);

  QLineEdit* ticketField() const { return ticket_; }
  PopupButton* claimButton() const { return claim_; }
  PopupButton* cancelButton() const { return cancel_; }
  QWidget* closeIcon() const { return closeIcon_; }
  QLabel* titleLabel() const { return title_; }
  bool canClaim() const { return canClaim_; }
  void claim();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class Panel;
  // The card's shadow: black at the style's strength, 2 px down, grown 2 px and blurred 10.
  static constexpr int kShadowBlur = 10, kShadowSpread = 2;
  static constexpr QPoint kShadowOffset{0, 2};
  void setCanClaim(bool value);
  void applyLook();

  const TicketClaimStyle& style_;
  Check check_;
  Utils& utils_;
  Panel* panel_;
  QLabel* title_;
  QLineEdit* ticket_;
  PopupButton* claim_;
  PopupButton* cancel_;
  QWidget* closeIcon_;
  bool canClaim_ = false;
  bool checking_ = false;
  QImage shadow_;
  QSize shadowFor_;
};

}  // namespace tamvi
