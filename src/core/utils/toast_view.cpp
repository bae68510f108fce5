#include "core/utils/toast_view.h"

#include "core/assets/fonts.h"
#include "core/widgets/modal_overlay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace tamvi {

ToastView::ToastView(const QString& message, const QColor& color, QWidget* parent)
    : QWidget(parent), message_(message), color_(color) {
  setObjectName("toast");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  setFont(Fonts::poppinsFont(kToastStyle.fontPx, 500));
  if (parent != nullptr) parent->installEventFilter(this);
  place();
}

QRect ToastView::textRect(int maxWidth) const {
  return QFontMetrics(font()).boundingRect(QRect(0, 0, maxWidth, 10000),
                                           Qt::AlignCenter | Qt::TextWordWrap, message_);
}

void ToastView::place() {
  const QWidget* host = parentWidget();
  if (host == nullptr) return;
  const int maxText =
      std::max(40, int(host->width() * kToastStyle.maxWidthFraction) - 2 * kToastStyle.paddingX);
  const QRect text = textRect(maxText);
  const QSize size(text.width() + 2 * kToastStyle.paddingX,
                   text.height() + 2 * kToastStyle.paddingY);
  QRect pill(QPoint((host->width() - size.width()) / 2, (host->height() - size.height()) / 2),
             size);
  // The cards of the dialogs open over this screen: their text must stay in sight.
  QRect cards;
  for (const ModalOverlay* dialog : host->findChildren<ModalOverlay*>()) {
    if (!dialog->isVisible() || dialog->isDismissed()) continue;
    const QWidget* card = dialog->card();
    const QRect box = card != nullptr && card->isVisible()
                          ? QRect(card->mapTo(host, QPoint(0, 0)), card->size())
                          : QRect(dialog->mapTo(host, dialog->childrenRect().topLeft()),
                                  dialog->childrenRect().size());
    if (!box.isEmpty()) cards |= box;
  }
  if (!cards.isEmpty() && pill.intersects(cards)) {
    const int below = cards.bottom() + 1 + kToastStyle.dialogGap;
    const int above = cards.top() - kToastStyle.dialogGap - size.height();
    if (below + size.height() <= host->height() - kToastStyle.edgeMargin) {
      pill.moveTop(below);
    } else if (above >= kToastStyle.edgeMargin) {
      pill.moveTop(above);
    } else {
      // A card taller than the screen leaves no free band: the foot of the screen.
      pill.moveTop(host->height() - kToastStyle.edgeMargin - size.height());
    }
  }
  setGeometry(pill);
}

void ToastView::replaceToastsOver(QWidget* host) {
  if (host == nullptr) return;
  for (ToastView* toast : host->findChildren<ToastView*>(Qt::FindDirectChildrenOnly)) {
    toast->place();
  }
}

bool ToastView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget()) {
    if (event->type() == QEvent::Resize) place();
    // A page or an overlay laid on the screen later must not bury the toast.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) raise();
  }
  return QWidget::eventFilter(watched, event);
}

void ToastView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color_);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = std::min<qreal>(r.height() / 2, 24);
  p.drawRoundedRect(r, radius, radius);
  p.setPen(kToastStyle.text);
  p.drawText(rect().adjusted(kToastStyle.paddingX, kToastStyle.paddingY, -kToastStyle.paddingX,
                             -kToastStyle.paddingY),
             Qt::AlignCenter | Qt::TextWordWrap, message_);
}

}  // namespace tamvi
