/*
 * Asks a yes/no question on a modal overlay, with the card and badge painted from one shared style
 * rather than from pictures. The constructor builds the whole card, hands it to the overlay and
 * then connects the buttons. From there the card's width follows the overlay's, being worked out
 * again on each resize and show.
 */
#include "core/widgets/rerura_zodaru_exit_pop_up.h"

#include "core/widgets/painted_widget.h"
#include "core/widgets/popup_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace tamvi {
namespace {

const ReruraZodaruExitPopUpStyle& S = kReruraZodaruExitPopUpStyle;

// Runs corner to corner of the given box, so the card's frame and the badge shade alike whatever
// their size.
QLinearGradient goldGradient(const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, S.goldLight);
  g.setColorAt(0.5, S.gold);
  g.setColorAt(1, S.goldDark);
  return g;
}

// The gold frame is no stroke: the whole card is filled gold, then the body covers all but a rim.
void paintCard(QPainter& p, const QRect& rect) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF outer = QRectF(rect).adjusted(1, 1, -1, -1);
  QPainterPath frame;
  frame.addRoundedRect(outer, S.radius, S.radius);
  p.fillPath(frame, goldGradient(outer));
  // A card 400 pixels wide has an outer shape of 398 and a body of 390. The body's radius shrinks
  // by the frame too, 18 to 14, which keeps the rim equally thick round the corners.
  const QRectF inner = outer.adjusted(S.frame, S.frame, -S.frame, -S.frame);
  QLinearGradient body(inner.topLeft(), inner.bottomLeft());
  body.setColorAt(0, S.body);
  body.setColorAt(1, S.bodyEnd);
  QPainterPath innerPath;
  innerPath.addRoundedRect(inner, S.radius - S.frame, S.radius - S.frame);
  p.fillPath(innerPath, body);
}

// A gold coin with an exclamation mark.
class Badge final : public QWidget {
 public:
  explicit Badge(QWidget* parent) : QWidget(parent) { setFixedSize(S.badgePx, S.badgePx); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2 pixel pen straddles the ellipse's edge, so one pixel in keeps its outer half inside
    // the widget.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(S.goldDark, 2));
    p.setBrush(goldGradient(r));
    p.drawEllipse(r);
    const qreal s = r.width();
    p.setPen(Qt::NoPen);
    p.setBrush(S.yesText);
    // With a 56 pixel badge s is 54: the bar runs from 10.8 to 32.4 below the top, and the dot is
    // centred at 41.04.
    p.drawRoundedRect(QRectF(r.center().x() - s * 0.05, r.top() + s * 0.2, s * 0.1, s * 0.4),
                      s * 0.05, s * 0.05);
    p.drawEllipse(QPointF(r.center().x(), r.top() + s * 0.76), s * 0.065, s * 0.065);
  }
};

}  // namespace

ReruraZodaruExitPopUp::ReruraZodaruExitPopUp(std::function<void()> onYes, const QString& title,
                                             const QString& message, QWidget* parent)
    : ModalOverlay(parent), onYes_(std::move(onYes)) {
  setObjectName("reruraZodaruExitPopUp");
  auto* card = new PaintedWidget(paintCard, this);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(28, 24, 28, 24);
  column->setSpacing(12);
  column->addWidget(new Badge(card), 0, Qt::AlignHCenter);
  addDialogHeading(column, S.heading, title.toUpper(), message, card);
  column->addSpacing(8);

  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  auto* no = new PopupButton(QStringLiteral("NO"), {.fill = S.no, .border = S.gold}, card);
  no->setObjectName("no");
  auto* yes = new PopupButton(QStringLiteral("YES"),
                              {.fill = S.goldLight, .fillEnd = S.gold, .text = S.yesText}, card);
  yes->setObjectName("yes");
  for (PopupButton* button : {no, yes}) {
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(button, 1);
  }
  column->addLayout(row);
  setCard(card);

  connect(no, &QAbstractButton::clicked, this, [this] { dismiss(); });
  connect(yes, &QAbstractButton::clicked, this, [this] {
    // Calling an empty std::function throws, so without a callback YES does nothing.
    if (onYes_) onYes_();
  });
}

void ReruraZodaruExitPopUp::sizeCard() {
  if (card() == nullptr) return;
  // An overlay 1600 wide gives a card of 512. Only the width is fixed; placeCard() comes after it
  // because the card's position depends on its size.
  card()->setFixedWidth(qRound(width() * S.widthFraction));
  placeCard();
}

void ReruraZodaruExitPopUp::resizeEvent(QResizeEvent*) { sizeCard(); }
void ReruraZodaruExitPopUp::showEvent(QShowEvent*) { sizeCard(); }

}  // namespace tamvi
