#include "core/utils/toast_view.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace tamvi {

ToastView::ToastView(const QString& message, const QColor& color, QWidget* parent)
    : QWidget(parent), message_(message), color_(color) {
  setObjectName("toast");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  QFont f = font();
  f.setPixelSize(kToastStyle.fontPx);
  setFont(f);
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
  setGeometry(QRect(
      QPoint((host->width() - size.width()) / 2, (host->height() - size.height()) / 2), size));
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
