#include "core/widgets/ticket_claim_dialog.h"

#include "core/assets/fonts.h"
#include "core/utils/utils.h"
#include "core/widgets/popup_button.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace tamvi {
namespace {

class CloseIcon final : public QWidget {
 public:
  CloseIcon(AssetGenImage image, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), image_(image), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (rect().contains(e->position().toPoint()) && onTap_) onTap_();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    image_.paint(p, rect());
  }

 private:
  AssetGenImage image_;
  std::function<void()> onTap_;
};

// A line edit that shows its hint while it is empty, focused or not: Qt leaves the placeholder
// out of a focused line edit whose text is centred, and the field takes the focus as the dialog
// opens (or at the first click), so the retailer saw an empty box. It draws the hint as Qt draws
// it unfocused, in the same place and colour.
class TicketField final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void inputMethodEvent(QInputMethodEvent* e) override {
    composing_ = !e->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    QLineEdit::paintEvent(e);
    if (!hasFocus() || !(alignment() & Qt::AlignHCenter) || !text().isEmpty() || composing_ ||
        placeholderText().isEmpty()) {
      return;  // Qt's own hint shows, or none belongs there
    }
    // The line QLineEdit lays its text on, 2 px in from each side of its contents.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r = style()
                        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                        .marginsRemoved(textMargins());
    const QFontMetrics fm = fontMetrics();
    const int lineHeight = std::max(fm.boundingRect(placeholderText()).height(), fm.height());
    constexpr int kMargin = 2;
    const QRect line(r.x() + kMargin, r.y() + (r.height() - lineHeight + 1) / 2,
                     r.width() - 2 * kMargin, lineHeight);
    QPainter p(this);
    p.setClipRect(r);
    p.setPen(palette().placeholderText().color());
    p.drawText(line, Qt::AlignCenter,
               fm.elidedText(placeholderText(), Qt::ElideRight, line.width()));
  }

 private:
  bool composing_ = false;
};

PopupButtonStyle buttonStyle(const TicketClaimStyle& s, QColor fill, QColor text, int fontPx) {
  PopupButtonStyle style;
  style.fill = fill;
  style.text = text;
  style.fontPx = fontPx;
  style.height = fontPx + 2 * s.buttonPadY + 4;
  style.radius = s.buttonRadius;
  return style;
}

}  // namespace

// The card, drawn inside the room the close picture reaches into.
class TicketClaimDialog::Panel final : public QWidget {
 public:
  Panel(const TicketClaimStyle& style, QWidget* parent) : QWidget(parent), style_(style) {}
  QRectF card() const {
    const int o = style_.closeOverhang;
    return QRectF(rect()).adjusted(0, o, -o, 0);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double half = style_.frameWidth / 2;
    p.setPen(QPen(style_.frame, style_.frameWidth));
    p.setBrush(style_.body);
    p.drawRoundedRect(card().adjusted(half, half, -half, -half), style_.radius, style_.radius);
  }

 private:
  const TicketClaimStyle& style_;
};

TicketClaimDialog::TicketClaimDialog(const TicketClaimStyle& style, Check check, Utils& utils,
                                     QWidget* parent)
    : ModalOverlay(parent), style_(style), check_(std::move(check)), utils_(utils) {
  setBarrierDismissible(true);
  panel_ = new Panel(style_, this);
  if (style_.shadow.alpha() > 0) {
    auto* shadow = new QGraphicsDropShadowEffect(panel_);
    shadow->setColor(style_.shadow);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    panel_->setGraphicsEffect(shadow);
  }
  auto* layout = new QVBoxLayout(panel_);
  layout->setSpacing(0);
  title_ = dialogLabel(QStringLiteral("WINNING CLAIM"), style_.title, 24, true, panel_);
  layout->addWidget(title_);
  layout->addSpacing(style_.titleGap);

  ticket_ = new TicketField(panel_);
  ticket_->setObjectName("ticketField");
  ticket_->setAlignment(Qt::AlignCenter);
  ticket_->setPlaceholderText(QStringLiteral("Enter Ticket ID"));
  ticket_->setFrame(false);
  ticket_->setFocusPolicy(Qt::ClickFocus);
  // The overlay takes the focus when it opens; handing it on puts the keys into the field.
  if (style_.focusFieldOnOpen) setFocusProxy(ticket_);
  layout->addWidget(ticket_);
  layout->addSpacing(style_.fieldGap);
  connect(ticket_, &QLineEdit::textChanged, this,
          [this](const QString& text) { setCanClaim(!text.trimmed().isEmpty()); });

  auto* row = new QHBoxLayout();
  row->setSpacing(style_.buttonGap);
  claim_ = new PopupButton(QStringLiteral("Claim"), PopupButtonStyle{}, panel_);
  claim_->setObjectName("claimButton");
  cancel_ = new PopupButton(QStringLiteral("Cancel"), PopupButtonStyle{}, panel_);
  cancel_->setObjectName("cancelButton");
  row->addWidget(claim_, 1);
  row->addWidget(cancel_, 1);
  layout->addLayout(row);
  connect(claim_, &QAbstractButton::clicked, this, [this] { claim(); });
  connect(cancel_, &QAbstractButton::clicked, this, [this] { dismiss(); });

  closeIcon_ = new CloseIcon(
      style_.close, [this] { dismiss(); }, panel_);
  closeIcon_->setObjectName("closeIcon");
  claim_->setEnabled(false);
  applyLook();
  setCard(panel_);
}

void TicketClaimDialog::setCanClaim(bool value) {
  if (value == canClaim_) return;
  canClaim_ = value;
  claim_->setEnabled(value);
  applyLook();
}

void TicketClaimDialog::applyLook() {
  const int W = width() > 0 ? width() : 1600;
  const int buttonPx = style_.buttonPx.at(W);
  // Green when it can claim, grey with grey text otherwise.
  claim_->setButtonStyle(canClaim_
                             ? buttonStyle(style_, style_.claim, Qt::white, buttonPx)
                             : buttonStyle(style_, style_.disabled, style_.disabledText, buttonPx));
  cancel_->setButtonStyle(buttonStyle(style_, style_.cancel, Qt::white, buttonPx));

  QFont titleFont = Fonts::poppinsFont(style_.titlePx.at(W), 700);
  titleFont.setLetterSpacing(QFont::AbsoluteSpacing, style_.letterSpacing);
  title_->setFont(titleFont);

  const int fieldPx = style_.fieldPx.at(W);
  QFont fieldFont = Fonts::poppinsFont(fieldPx, 600);
  ticket_->setFont(fieldFont);
  QPalette palette = ticket_->palette();
  palette.setColor(QPalette::PlaceholderText, style_.hint);
  palette.setColor(QPalette::Text, style_.fieldText);
  ticket_->setPalette(palette);
  // No "color" here: a style sheet's text colour replaces the palette's hint with itself at half
  // strength.
  ticket_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: %2px solid %3;"
                                        " border-radius: %4px; padding: %5px %6px; }")
                             .arg(style_.fieldFill.name(QColor::HexArgb))
                             .arg(style_.fieldBorderWidth)
                             .arg(style_.fieldBorder.name(QColor::HexArgb))
                             .arg(style_.fieldRadius)
                             .arg(style_.fieldPadY)
                             .arg(style_.fieldPadX));
  const int o = style_.closeOverhang;
  panel_->layout()->setContentsMargins(style_.padding.left(), style_.padding.top() + o,
                                       style_.padding.right() + o, style_.padding.bottom());
}

void TicketClaimDialog::claim() {
  if (!canClaim_ || checking_) return;
  checking_ = true;
  QPointer<TicketClaimDialog> self(this);
  Utils* utils = &utils_;
  check_(ticket_->text().trimmed(), [self, utils](const QJsonObject& result) {
    if (!self || self->isDismissed()) return;
    QWidget* context = self->parentWidget();
    const QJsonValue message = result.value(QStringLiteral("message"));
    const QString text = message.isString() ? message.toString() : QStringLiteral("Done");
    self->dismiss();
    utils->show(text, context);
  });
}

void TicketClaimDialog::resizeEvent(QResizeEvent* event) {
  applyLook();
  const int o = style_.closeOverhang;
  const int w = style_.cardWidth.at(width());
  panel_->setFixedWidth(w + o);
  panel_->adjustSize();
  const int side = style_.closePx.at(width());
  closeIcon_->setGeometry(w + o - side, 0, side, side);
  closeIcon_->raise();
  ModalOverlay::resizeEvent(event);
}

}  // namespace tamvi
