/*
 * Builds dialogs from two layers: a cover that fills its parent, dims it and centres a card, and
 * an overlay that adds opening and closing. Opening goes through the enclosing navigator when
 * there is one, and otherwise makes the overlay a child of the context's window and watches that
 * window's size. Dismissing hides the overlay, tells its listeners and leaves the deletion to the
 * event loop, so an overlay is used once.
 */
#include "core/widgets/modal_overlay.h"

#include "core/assets/fonts.h"
#include "core/routing/navigator.h"
#include "core/utils/toast_view.h"
#include "core/widgets/art_release.h"
#include "core/widgets/layer_cache.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tamvi {

Navigator* enclosingNavigator(QWidget* context) {
  for (QWidget* w = context; w != nullptr; w = w->parentWidget()) {
    if (auto* navigator = qobject_cast<Navigator*>(w)) return navigator;
  }
  return nullptr;
}

QLabel* dialogLabel(const QString& text, const QColor& color, int pixelSize, bool bold,
                    QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  if (name != nullptr) label->setObjectName(name);
  // The games' face, not the platform's default sans.
  label->setFont(Fonts::poppinsFont(pixelSize, bold ? 700 : 500));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
  return label;
}

void addDialogHeading(QBoxLayout* column, const DialogHeadingStyle& style, const QString& title,
                      const QString& message, QWidget* parent, bool named) {
  column->addWidget(
      dialogLabel(title, style.title, style.titlePx, true, parent, named ? "title" : nullptr));
  column->addWidget(dialogLabel(message, style.message, style.messagePx, false, parent,
                                named ? "message" : nullptr));
}

ScreenCover::ScreenCover(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

void ScreenCover::setCard(QWidget* card) {
  card_ = card;
  if (card_ != nullptr) {
    card_->setParent(this);
    // A card that changes size by itself, say when its text grows, is centred again through this
    // filter.
    card_->installEventFilter(this);
    placeCard();
  }
}

void ScreenCover::setBarrierColor(const QColor& color) {
  barrier_ = color;
  update();
}

bool ScreenCover::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // The parent's resizes arrive here only when a filter is installed on it, as open() does for a
    // window.
    if (watched == parentWidget()) setGeometry(parentWidget()->rect());
    placeCard();
  }
  // The event is only observed: passing it to the base lets the watched widget still receive it.
  return QWidget::eventFilter(watched, event);
}

void ScreenCover::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), barrier_);
}

void ScreenCover::resizeEvent(QResizeEvent*) { placeCard(); }
void ScreenCover::showEvent(QShowEvent*) { placeCard(); }

void ScreenCover::placeCard() {
  if (card_ == nullptr) return;
  card_->adjustSize();
  // A card 400 wide in a cover 1000 wide lands at x = 300; one larger than the cover gets a
  // negative offset and overhangs both sides alike.
  card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
}

// Qt hands an ignored input event on to the parent widget, so accepting it is what keeps it from
// the screen below.
void ScreenCover::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ScreenCover::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ScreenCover::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void ScreenCover::wheelEvent(QWheelEvent* event) { event->accept(); }
void ScreenCover::keyPressEvent(QKeyEvent* event) { event->accept(); }

ModalOverlay::ModalOverlay(QWidget* parent) : ScreenCover(parent) { hide(); }

bool ModalOverlay::open(QWidget* context) {
  if (context == nullptr) return false;
  if (Navigator* navigator = enclosingNavigator(context)) {
    navigator->showOverlay(this, context);
  } else {
    QWidget* host = context->window();
    // Reparenting hides a widget, so show() has to come after it; raise() then puts the overlay
    // above its siblings, and the focus brings the keys here.
    setParent(host);
    setGeometry(host->rect());
    host->installEventFilter(this);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
  }
  placeCard();
  ToastView::replaceToastsOver(enclosingNavigator(this));
  // What the dialog hides wholly is not painted while it is open: its layers go before the
  // dialog draws its own, so that both are never held at once.
  if (LayerCache::dropCovered() > 0) returnFreedMemorySoon();
  return true;
}

void ModalOverlay::dismiss() {
  if (dismissed_) return;
  // Set before closed() goes out, so a listener that calls dismiss() again returns at once.
  dismissed_ = true;
  hide();
  ToastView::replaceToastsOver(enclosingNavigator(this));
  emit closed();
  deleteLater();
}

void ModalOverlay::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Clicks the card's own children ignore also end up here, so the position is tested against the
  // card's geometry, both in the cover's coordinates. Without a card, any left release counts as
  // outside.
  if (barrierDismissible_ && event->button() == Qt::LeftButton &&
      (card() == nullptr || !card()->geometry().contains(event->position().toPoint()))) {
    dismiss();
  }
}

}  // namespace tamvi
