/*
 * Keeps a picture of what lies beneath the wheel panel, so that over an opaque board a turning
 * ring repaints without the widgets below. Drawing that picture also puts event filters on the
 * parts under the panel; their later paints, moves and resizes mark areas stale, and the next
 * paint event redraws just those before the panel's own painting. The rest drives the spin's
 * callbacks, ends a spin in a fixed order and handles the info button.
 */
#include "features/card_games/presentation/screens/card_wheel_panel.h"

#include "features/card_games/presentation/card_center_displays.h"
#include "features/card_games/presentation/notifier/card_result_notifier.h"
#include "features/card_games/presentation/services/card_game_audio_service.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScopedValueRollback>

#include <utility>

namespace tamvi::cards {

// The spin's callbacks reach pure virtual methods, so they may run only once the game's own panel
// is constructed.
CardWheelPanel::CardWheelPanel(Clock& clock, CardResultNotifier& results,
                               CardGameAudioService& sounds, QWidget* parent)
    : QWidget(parent),
      clock_(clock),
      results_(results),
      spin_(clock, {[this] { update(turningRect()); }, [this] { tellCentre(); },
                    [this] { spinStopped(); }}),
      sounds_(sounds) {}

void CardWheelPanel::setCanvas(QSizeF canvas) {
  // The board's placement rule calls this at each layout, so an unchanged canvas costs nothing. An
  // empty one is ignored and the last usable canvas stays.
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
    // The panel may be deleted during the delay; the guarded pointer is then null and the history
    // is left alone.
    QPointer<CardWheelPanel> self(this);
    clock_.singleShot(historyDelayMs, this, [self] {
      if (self) self->results_.updateHistoryAfterAnimation();
    });
  }
  // With a delay the popup opens before the history takes the round; without one the history has
  // already been updated here. An amount that is zero or does not parse opens nothing.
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
    // The layer's origin is the corner of `bounds`, while `still` draws in widget coordinates:
    // with bounds at (40, 30), the widget's (50, 50) lands at (10, 20).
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
    redrawStale();
    // This painter must end with the block, because the paint event dispatched below opens its own
    // on the same widget.
    QPainter p(this);
    p.setClipRegion(region);
    beneath_.paint(p, *this, [this](QPainter& o, const QRect& r) { paintBeneath(o, r); });
  }
  return QWidget::event(event);
}

// Qt paints only what shows of a part under the opaque panel, and nothing of the panel with it:
// where the part reaches under the panel its look may have changed the same way, so the copy is
// drawn anew there and the panel repaints it.
bool CardWheelPanel::eventFilter(QObject* watched, QEvent* event) {
  // Rendering the parts into the copy sends them paint events too. Without this check those would
  // mark the copy stale again and repaint without end.
  if (copying_ || !watched->isWidgetType()) return QWidget::eventFilter(watched, event);
  const auto* part = static_cast<QWidget*>(watched);
  const auto restale = [this](const QRegion& area) {
    // Only area not yet marked asks for an update, so a part painting repeatedly before the next
    // redraw adds nothing. With no copy cached, the next paint draws all of it anyway.
    const QRegion fresh = area - stale_;
    if (fresh.isEmpty() || !beneath_.isCached()) return;
    stale_ += fresh;
    update(fresh);
  };
  switch (event->type()) {
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::Hide:
      restale(under(*part, part->geometry()));
      break;
    case QEvent::Move:
      // Both places go stale: the one now covered and the one just uncovered. A part 50 wide moved
      // from x 10 to x 30 marks 10 to 60 and 30 to 80.
      restale(under(*part, part->geometry()) +
              under(*part, QRect(static_cast<QMoveEvent*>(event)->oldPos(), part->size())));
      break;
    case QEvent::Resize:
      restale(under(*part, part->geometry()) +
              under(*part, QRect(part->pos(), static_cast<QResizeEvent*>(event)->oldSize())));
      break;
    case QEvent::ChildAdded:
      if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) {
        child->installEventFilter(this);
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void CardWheelPanel::redrawStale() {
  const QRegion stale = std::exchange(stale_, QRegion());
  if (stale.isEmpty() || !beneath_.isCached()) return;
  const qreal ratio = devicePixelRatioF();
  // Taken before the cache is invalidated, so the areas that are still right can be copied back
  // instead of rendered again.
  const QPixmap kept = beneath_.pixmap(size(), ratio, [](QPainter&, const QRect&) {});
  beneath_.invalidate();
  // The copy as it was, but where it went stale, drawn again from what lies beneath now.
  (void)beneath_.pixmap(size(), ratio, [&](QPainter& o, const QRect&) {
    blitPixmap(o, QPointF(0, 0), kept);
    for (const QRect& r : stale) {
      o.save();
      o.setClipRect(r);
      // Source mode really erases the old pixels; in SourceOver a transparent fill changes
      // nothing, and translucent parts would blend with their former look.
      o.setCompositionMode(QPainter::CompositionMode_Source);
      o.fillRect(r, Qt::transparent);
      o.setCompositionMode(QPainter::CompositionMode_SourceOver);
      paintBeneath(o, r);
      o.restore();
    }
  });
}

// Qt keeps children in stacking order, bottom first, and raise() moves one to the end. A top bar
// raised over the panel therefore comes after it and is not counted.
QList<QWidget*> CardWheelPanel::partsUnder() const {
  QList<QWidget*> parts;
  const QWidget* board = parentWidget();
  if (!board) return parts;
  for (QObject* child : board->children()) {
    if (child == this) break;  // the rest lie over the panel
    auto* part = qobject_cast<QWidget*>(child);
    if (part && !part->isWindow()) parts << part;
  }
  return parts;
}

QRegion CardWheelPanel::partsBeneath() const {
  QRegion reach;
  // Hidden ones too: where one was shown, the copy must be drawn again when it hides.
  for (const QWidget* part : partsUnder()) reach += part->geometry() & geometry();
  return reach;
}

QRegion CardWheelPanel::under(const QWidget& part, const QRect& geometry) const {
  const QWidget* board = parentWidget();
  const QWidget* holder = part.parentWidget();
  if (!board || !holder) return QRegion();
  // Maps through the part's own parent, as watched widgets may be nested. With the holder at (100,
  // 50) on the board, the part at (20, 10) in it and the panel at (90, 40), the result is (30,
  // 20).
  const QPoint at = holder->mapTo(board, geometry.topLeft()) - pos();
  QRegion area(QRect(at, geometry.size()));
  if (const QRegion mask = part.mask(); !mask.isEmpty()) area &= mask.translated(at);
  return area & partsBeneath().translated(-pos());
}

// Runs again at each redraw of the copy; Qt holds a filter once per object, so repeats do not
// double the events.
void CardWheelPanel::watch(QWidget* part) {
  part->installEventFilter(this);
  for (QWidget* inner : part->findChildren<QWidget*>()) inner->installEventFilter(this);
}

void CardWheelPanel::paintBeneath(QPainter& p, const QRect& rect) {
  QWidget* board = parentWidget();
  const QScopedValueRollback<bool> copying(copying_, true);
  const QRect area = rect.translated(pos());
  // Qt's render puts the top left of what it draws of a widget (its source region less what lies
  // outside the widget) at the target offset.
  auto draw = [&](QWidget* widget, QWidget::RenderFlags flags) {
    const bool own = widget == board;
    const QRect part = area & (own ? board->rect() : widget->geometry());
    if (part.isEmpty()) return;
    const QPoint at = own ? QPoint() : widget->pos();
    // With the panel at (100, 50), a 200 by 100 rect from its corner and a part at (150, 80)
    // larger than the overlap, the shared area is 150 by 70. It is drawn at (50, 30) from the
    // part's own (0, 0).
    widget->render(&p, part.topLeft() - pos(), QRegion(part.translated(-at)), flags);
  };
  // Drawn without its children, since they include this panel, which would otherwise be rendered
  // into its own copy.
  draw(board, QWidget::RenderFlags());
  for (QWidget* part : partsUnder()) {
    if (!part->geometry().intersects(geometry())) continue;
    // Hidden parts are watched as well, so that showing one later marks its area stale.
    watch(part);
    if (part->isVisible()) draw(part, QWidget::DrawChildren);
  }
}

void CardWheelPanel::resizeEvent(QResizeEvent*) {
  beneath_.invalidate();
  layoutParts();
}

void CardWheelPanel::moveEvent(QMoveEvent*) {
  // The copy belongs to one position on the board, so even a move without a resize makes it wrong.
  beneath_.invalidate();
  // Over an opaque board the panel draws what lies beneath it itself.
  setAttribute(Qt::WA_OpaquePaintEvent,
               parentWidget() && parentWidget()->testAttribute(Qt::WA_OpaquePaintEvent));
}

// A press off the info disc goes to the base class, which ignores it and so lets it pass to the
// parent.
void CardWheelPanel::mousePressEvent(QMouseEvent* event) {
  if (onDisc(info_, event->position())) {
    playTap();
    if (openInfo) openInfo();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace tamvi::cards
