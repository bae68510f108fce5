#include "core/widgets/ticket_claim_dialog.h"

#include "core/assets/fonts.h"
#include "core/utils/clock.h"
#include "core/utils/utils.h"
#include "core/widgets/horizontal_blur.h"
#include "core/widgets/popup_button.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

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

// Qt paints a line edit's caret in its text colour (or inverts what lies under it); this field's
// caret has a colour of its own, so Qt's is given no width and the field draws its own.
class NoCaretStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TextCursorWidth) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// A line edit that shows its hint while it is empty, focused or not: Qt leaves the placeholder
// out of a focused line edit whose text is centred, and the field takes the focus as the dialog
// opens (or at the first click), so the retailer saw an empty box. It draws the hint as Qt draws
// it unfocused, in the same place and colour.
// Its caret blinks on the injected clock, as Qt's would (on at once after every change, then at
// half the platform's flash time), and each blink repaints only the caret. Beside the hint it
// stands just before the hint's first letter, not through the middle of the words.
class TicketField final : public QLineEdit {
 public:
  TicketField(Clock& clock, QWidget* parent)
      : QLineEdit(parent), blink_(clock.createTimer([this] { setCaretOn(!caretOn_); }, true)) {
    auto* style = new NoCaretStyle;
    style->setParent(this);
    setStyle(style);
    connect(this, &QLineEdit::textChanged, this, [this] { restartCaret(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { restartCaret(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { restartCaret(); });
  }

  void setCaretLook(QColor colour, int width) {
    if (colour == caretColour_ && width == caretWidth_) return;
    caretColour_ = colour;
    caretWidth_ = width;
    update();
  }

  using QLineEdit::inputMethodQuery;
  // Input methods place their window by the caret shown, not by Qt's hidden one.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
    if (query == Qt::ImCursorRectangle) return QRectF(caretRect());
    return QLineEdit::inputMethodQuery(query);
  }

 protected:
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    restartCaret();
  }
  void focusOutEvent(QFocusEvent* e) override {
    blink_->stop();
    setCaretOn(false);
    QLineEdit::focusOutEvent(e);
  }
  void inputMethodEvent(QInputMethodEvent* e) override {
    composing_ = !e->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(e);
    restartCaret();
  }
  void paintEvent(QPaintEvent* e) override {
    QLineEdit::paintEvent(e);
    const bool hint = showsOwnHint();
    const bool caret = caretShown();
    if (!hint && !caret) return;
    QPainter p(this);
    if (hint) {
      const QRect line = hintLine();
      p.save();
      p.setClipRect(contentsLine());
      p.setPen(palette().placeholderText().color());
      p.drawText(line, Qt::AlignCenter, shownHint(line));
      p.restore();
    }
    if (caret) p.fillRect(caretRect(), caretColour_);
  }

 private:
  static constexpr int kHintGap = 4;  // pixels between the caret and the hint's first letter

  // Qt's own hint shows where the text is not centred or the field has no focus.
  bool showsOwnHint() const { return hasFocus() && caretBesideHint(); }
  // Where the hint shows, focused or not, the caret stands before it.
  bool caretBesideHint() const {
    return (alignment() & Qt::AlignHCenter) && text().isEmpty() && !composing_ &&
           !placeholderText().isEmpty();
  }
  bool caretShown() const {
    return hasFocus() && caretOn_ && !isReadOnly() && !composing_ && !hasSelectedText();
  }
  // The contents QLineEdit lays its text in.
  QRect contentsLine() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
  }
  // The line QLineEdit lays its text on, 2 px in from each side of its contents.
  QRect hintLine() const {
    const QRect r = contentsLine();
    const QFontMetrics fm = fontMetrics();
    const int lineHeight = std::max(fm.boundingRect(placeholderText()).height(), fm.height());
    constexpr int kMargin = 2;
    return QRect(r.x() + kMargin, r.y() + (r.height() - lineHeight + 1) / 2,
                 r.width() - 2 * kMargin, lineHeight);
  }
  QString shownHint(const QRect& line) const {
    return fontMetrics().elidedText(placeholderText(), Qt::ElideRight, line.width());
  }
  QRect caretRect() const {
    // Qt's caret room, its caret in the middle: the height of the text's line.
    const QRect room = cursorRect();
    const int top = room.y(), height = std::max(1, room.height() - 1);
    if (caretBesideHint()) {
      const QRect line = hintLine();
      const QString shown = shownHint(line);
      if (!shown.isEmpty()) {
        const QFontMetricsF fm(font());
        const double ink = line.x() + (line.width() - fm.horizontalAdvance(shown)) / 2 +
                           std::max(0.0, fm.leftBearing(shown.front()));
        return QRect(qFloor(ink) - kHintGap - caretWidth_, top, caretWidth_, height);
      }
    }
    // Qt's 1 px caret would stand just right of the room's middle: this one starts there.
    return QRect(room.x() + (room.width() + 1) / 2, top, caretWidth_, height);
  }
  // On now, and blinking from now; off while the field has no focus.
  void restartCaret() {
    if (!hasFocus()) return;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash >= 2) {
      blink_->start(flash / 2);
    } else {
      blink_->stop();
    }
    setCaretOn(true);
  }
  // Repaints where the caret was and where it is now, and nothing else.
  void setCaretOn(bool on) {
    const QRect now = caretRect();
    update(caretAt_.united(now));
    caretAt_ = now;
    caretOn_ = on;
  }

  std::unique_ptr<Timer> blink_;
  QColor caretColour_ = Qt::white;
  int caretWidth_ = 1;
  QRect caretAt_;
  bool caretOn_ = false;
  bool composing_ = false;
};

// The card's soft shadow: its rounded shape grown by `spread`, in `colour`, blurred over about
// `blur` pixels, on a clear image `blur + spread` pixels larger than the card all round. Drawn
// once a size under the card: a QGraphicsDropShadowEffect would paint the whole card again for
// every caret blink inside it.
QImage cardShadow(QSize card, double radius, const QColor& colour, int spread, int blur) {
  const int margin = blur + spread;
  QImage image(card + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(blur, blur, card.width() + 2 * spread, card.height() + 2 * spread),
                      radius + spread, radius + spread);
  }
  // A Gaussian that reaches `blur` pixels, along the rows and then along the columns (the rows
  // of the image turned a quarter).
  const double sigma = blur / 3.0;
  blurHorizontally(image, sigma);
  image = image.transformed(QTransform().rotate(90));
  blurHorizontally(image, sigma);
  return image.transformed(QTransform().rotate(-90));
}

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
                                     Clock& clock, QWidget* parent)
    : ModalOverlay(parent), style_(style), check_(std::move(check)), utils_(utils) {
  setBarrierDismissible(true);
  panel_ = new Panel(style_, this);
  auto* layout = new QVBoxLayout(panel_);
  layout->setSpacing(0);
  title_ = dialogLabel(QStringLiteral("WINNING CLAIM"), style_.title, 24, true, panel_);
  layout->addWidget(title_);
  layout->addSpacing(style_.titleGap);

  auto* field = new TicketField(clock, panel_);
  field->setCaretLook(style_.cursor, style_.cursorWidth);
  ticket_ = field;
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
  const QSize card = panel_->card().toAlignedRect().size();
  if (style_.shadow.alpha() > 0 && card != shadowFor_) {
    shadowFor_ = card;
    shadow_ = cardShadow(card, style_.radius, style_.shadow, kShadowSpread, kShadowBlur);
  }
}

void TicketClaimDialog::paintEvent(QPaintEvent* event) {
  ModalOverlay::paintEvent(event);
  if (shadow_.isNull()) return;
  QPainter p(this);
  const QPoint card = panel_->pos() + panel_->card().toAlignedRect().topLeft();
  p.drawImage(card + kShadowOffset - QPoint(1, 1) * (kShadowBlur + kShadowSpread), shadow_);
}

}  // namespace tamvi
