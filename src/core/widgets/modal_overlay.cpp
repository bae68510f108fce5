#include "core/widgets/modal_overlay.h"

#include "core/assets/fonts.h"
#include "core/routing/navigator.h"
#include "core/utils/toast_view.h"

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
                    QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // The games' face, not the platform's default sans.
  label->setFont(Fonts::poppinsFont(pixelSize, bold ? 700 : 500));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
  return label;
}

ModalOverlay::ModalOverlay(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  hide();
}

void ModalOverlay::setCard(QWidget* card) {
  card_ = card;
  if (card_ != nullptr) {
    card_->setParent(this);
    card_->installEventFilter(this);
    placeCard();
  }
}

void ModalOverlay::setBarrierColor(const QColor& color) {
  barrier_ = color;
  update();
}

bool ModalOverlay::open(QWidget* context) {
  if (context == nullptr) return false;
  if (Navigator* navigator = enclosingNavigator(context)) {
    navigator->showOverlay(this);
  } else {
    QWidget* host = context->window();
    setParent(host);
    setGeometry(host->rect());
    host->installEventFilter(this);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
  }
  placeCard();
  ToastView::replaceToastsOver(enclosingNavigator(this));
  return true;
}

void ModalOverlay::dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  hide();
  ToastView::replaceToastsOver(enclosingNavigator(this));
  emit closed();
  deleteLater();
}

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == parentWidget()) setGeometry(parentWidget()->rect());
    placeCard();
  }
  return QWidget::eventFilter(watched, event);
}

void ModalOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), barrier_);
}

void ModalOverlay::resizeEvent(QResizeEvent*) { placeCard(); }
void ModalOverlay::showEvent(QShowEvent*) { placeCard(); }

void ModalOverlay::placeCard() {
  if (card_ == nullptr) return;
  card_->adjustSize();
  card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
}

void ModalOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ModalOverlay::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (barrierDismissible_ && event->button() == Qt::LeftButton &&
      (card_ == nullptr || !card_->geometry().contains(event->position().toPoint()))) {
    dismiss();
  }
}
void ModalOverlay::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void ModalOverlay::wheelEvent(QWheelEvent* event) { event->accept(); }
void ModalOverlay::keyPressEvent(QKeyEvent* event) { event->accept(); }

}  // namespace tamvi
