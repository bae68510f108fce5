#include "features/card_games/presentation/screens/card_wheel_panel.h"

#include "features/card_games/presentation/card_center_displays.h"
#include "features/card_games/presentation/notifier/card_result_notifier.h"
#include "features/card_games/presentation/services/card_game_audio_service.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace tamvi::cards {

CardWheelPanel::CardWheelPanel(Clock& clock, CardResultNotifier& results,
                               CardGameAudioService& sounds, QWidget* parent)
    : QWidget(parent),
      clock_(clock),
      results_(results),
      spin_(clock, {[this] { update(turningRect()); }, [this] { tellCentre(); },
                    [this] { spinStopped(); }}),
      sounds_(sounds) {}

void CardWheelPanel::setCanvas(QSizeF canvas) {
  if (canvas == canvas_ || canvas.isEmpty()) return;
  canvas_ = canvas;
  layoutParts();
  update();
}

void CardWheelPanel::endSpin(const std::function<void()>& markShown, int historyDelayMs,
                             const std::function<void()>& winSound) {
  update(turningRect());
  tellCentre();
  sounds_.stopWheelRunning();
  if (winSound) winSound();
  markShown();
  if (historyDelayMs <= 0) {
    results_.updateHistoryAfterAnimation();
  } else {
    QPointer<CardWheelPanel> self(this);
    clock_.singleShot(historyDelayMs, this, [self] {
      if (self) self->results_.updateHistoryAfterAnimation();
    });
  }
  const std::optional<CardNumber> win = parseCardNumber(results_.state().winAmount);
  if (win && win->value > 0 && showWinPopup) showWinPopup(*win);
}

void CardWheelPanel::paintRings(QPainter& p, const QPixmap& first, const QRectF& firstBox,
                                const QPixmap& second, const QRectF& secondBox, LayerCache& layer,
                                const QRect& bounds, const std::function<void(QPainter&)>& still) {
  const bool moving = spin_.isSpinning();
  paintTurned(p, first, firstBox, spin_.first(), moving);
  paintTurned(p, second, secondBox, spin_.second(), moving);
  layer.paint(p, bounds, devicePixelRatioF(), [&](QPainter& o, const QRectF&) {
    o.translate(-bounds.topLeft());
    still(o);
  });
}

void CardWheelPanel::showInCentre(double size, const QString& rank, const QString& suit,
                                  const QString& multiplier) {
  CenterInput in;
  in.size = size;
  in.isSpinning = spin_.isSpinning();
  in.outerRingDone = spin_.firstDone();
  in.rankImage = rank;
  in.suitImage = suit;
  in.multiplierImage = multiplier;
  centre_->setInput(in);
}

bool CardWheelPanel::event(QEvent* event) {
  if (event->type() == QEvent::Paint && testAttribute(Qt::WA_OpaquePaintEvent)) {
    // Beneath whatever the game's panel paints in its own paint event.
    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
    QPainter p(this);
    p.setClipRegion(region);
    beneath_.paint(p, *this, [this](QPainter& o, const QRect& r) { paintBeneath(o, r); });
  }
  return QWidget::event(event);
}

void CardWheelPanel::beneathChanged(const QRegion& inParent) {
  const QRegion mine = inParent.translated(-pos()) & rect();
  if (mine.isEmpty()) return;
  beneath_.invalidate();
  update(mine);
}

void CardWheelPanel::paintBeneath(QPainter& p, const QRect& rect) {
  QWidget* board = parentWidget();
  const QRect area = rect.translated(pos());
  // Qt's render puts the top left of what it draws of a widget (its source region less what lies
  // outside the widget) at the target offset.
  auto draw = [&](QWidget* widget, QWidget::RenderFlags flags) {
    const bool own = widget == board;
    const QRect part = area & (own ? board->rect() : widget->geometry());
    if (part.isEmpty()) return;
    const QPoint at = own ? QPoint() : widget->pos();
    widget->render(&p, part.topLeft() - pos(), QRegion(part.translated(-at)), flags);
  };
  draw(board, QWidget::RenderFlags());
  for (QObject* child : board->children()) {
    if (child == this) break;  // the rest lie over the panel
    auto* part = qobject_cast<QWidget*>(child);
    if (part && !part->isWindow() && part->isVisible()) draw(part, QWidget::DrawChildren);
  }
}

void CardWheelPanel::resizeEvent(QResizeEvent*) {
  beneath_.invalidate();
  layoutParts();
}

void CardWheelPanel::moveEvent(QMoveEvent*) {
  beneath_.invalidate();
  // Over an opaque board the panel draws what lies beneath it itself.
  setAttribute(Qt::WA_OpaquePaintEvent,
               parentWidget() && parentWidget()->testAttribute(Qt::WA_OpaquePaintEvent));
}

void CardWheelPanel::mousePressEvent(QMouseEvent* event) {
  if (onDisc(info_, event->position())) {
    playTap();
    if (openInfo) openInfo();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace tamvi::cards
