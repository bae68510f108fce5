/*
 * Builds a modal overlay around one fixed-width card: a paint function draws the glow, the art and
 * the frame, while the icon, the heading and the button are child widgets in a column. The card is
 * larger than the visible panel by the glow on every side, so the painter and the layout margins
 * must use the same inset.
 */
#include "core/utils/session_expired_dialog.h"

#include "core/widgets/painted_widget.h"
#include "generated/assets.gen.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamvi {
namespace {

const SessionExpiredStyle& S = kSessionExpiredStyle;

// The card on the grid art, framed in red with a red glow around it.
void paintCard(QPainter& p, const QRect& rect) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = QRectF(rect).adjusted(S.glow, S.glow, -S.glow, -S.glow);
  // The rings go from the outermost inwards, two pixels apart and two wide, and grow stronger
  // towards the panel: with a glow of 14, i = 14 gives an alpha of 0.02 and i = 2 gives 0.18 * (1
  // - 2/14) + 0.02, about 0.17. The corner radius grows with i, which keeps the corners
  // concentric.
  for (int i = S.glow; i > 0; i -= 2) {
    QColor glow = S.border;
    glow.setAlphaF(0.18 * (1.0 - double(i) / S.glow) + 0.02);
    p.setPen(QPen(glow, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(-i, -i, i, i), S.radius + i, S.radius + i);
  }
  QPainterPath clip;
  clip.addRoundedRect(panel, S.radius, S.radius);
  p.save();
  p.setClipPath(clip);
  p.fillRect(panel, QColor(20, 10, 30));
  assets::dasboardGridBg.paint(p, panel, fitted(ImageFit::cover));
  // The clip has to go before the frame is drawn, or it would cut off the outer half of the
  // two-pixel stroke.
  p.restore();
  p.setPen(QPen(S.border, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(panel, S.radius, S.radius);
}

// An amber warning triangle with its exclamation mark.
class WarningIcon final : public QWidget {
 public:
  explicit WarningIcon(QWidget* parent) : QWidget(parent) { setFixedSize(S.iconPx, S.iconPx); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = width();
    QPainterPath triangle;
    triangle.moveTo(s * 0.5, s * 0.06);
    triangle.lineTo(s * 0.96, s * 0.9);
    triangle.lineTo(s * 0.04, s * 0.9);
    triangle.closeSubpath();
    p.setPen(QPen(S.amber, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(S.amber);
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 0));
    p.drawRoundedRect(QRectF(s * 0.46, s * 0.32, s * 0.08, s * 0.34), s * 0.04, s * 0.04);
    p.drawEllipse(QPointF(s * 0.5, s * 0.77), s * 0.05, s * 0.05);
  }
};

}  // namespace

SessionExpiredDialog::SessionExpiredDialog(const QString& title, const QString& message,
                                           std::function<void()> onOk, QWidget* parent)
    : ModalOverlay(parent), onOk_(std::move(onOk)) {
  setObjectName("sessionExpiredDialog");
  auto* card = new PaintedWidget(paintCard, this);
  // A panel of 500 with a glow of 14 needs a card of 528.
  card->setFixedWidth(S.width + 2 * S.glow);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(S.glow + 32, S.glow + 28, S.glow + 32, S.glow + 28);
  column->setSpacing(14);
  column->addWidget(new WarningIcon(card), 0, Qt::AlignHCenter);
  addDialogHeading(column, S.heading, title, message, card);
  auto* ok = new QPushButton(QStringLiteral("OK"), card);
  ok->setObjectName("ok");
  ok->setCursor(Qt::PointingHandCursor);
  ok->setFixedSize(160, 44);
  ok->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                   " border-radius: 10px; font-weight: bold; font-size: 16px; }")
                        .arg(S.okFill.name()));
  column->addSpacing(6);
  column->addWidget(ok, 0, Qt::AlignHCenter);
  setCard(card);
  connect(ok, &QPushButton::clicked, this, [this] {
    // A further click on a dialog already dismissed must not run the action a second time.
    if (isDismissed()) return;
    // The action is copied to the stack first, so that running it after dismiss() does not depend
    // on this object's member.
    std::function<void()> action = onOk_;
    dismiss();
    if (action) action();
  });
}

}  // namespace tamvi
