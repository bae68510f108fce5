/*
 * Builds the game screen from boards, wheels, centre overlay and panels, and keeps it in step with
 * the engine's state. A state change runs rebuild, which sets the wheel stops, the splash and the
 * socket cover; a resize runs layoutAll, which derives each position from the view's width and
 * height. Both end up in restack, which keeps the layers in order. The background is painted once
 * into a layer, and the opaque children draw their share of it through callbacks that shift
 * between their coordinates and the view's.
 */
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_game_view.h"

#include "core/assets/paint_once.h"
#include "core/routing/navigator.h"
#include "core/utils/clock_provider.h"
#include "core/widgets/art_release.h"
#include "core/widgets/clocked_animation.h"
#include "core/widgets/modal_overlay.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/widgets/center_overlay.h"
#include "features/rerura_zodaru/presentation/widgets/double_bet_grid.h"
#include "features/rerura_zodaru/presentation/widgets/game_id_display.h"
#include "features/rerura_zodaru/presentation/widgets/number_wheels.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_bottom.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_top.h"
#include "features/rerura_zodaru/presentation/widgets/single_bet_grid.h"
#include "features/rerura_zodaru/presentation/widgets/socket_cover.h"
#include "features/rerura_zodaru/presentation/widgets/triple_bet_grid.h"
#include "features/top_bar/common_game_top_bar.h"
#include "generated/assets.gen.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace tamvi::rerura {

namespace rz = assets::rerura_zodaru;

// Opens the route with none of the earlier ones kept, since the predicate accepts no route to stop
// at. The nearest navigator is preferred, then the root one; with neither, nothing happens.
void replaceAllWith(QWidget* context, const QString& route) {
  Navigator* navigator = enclosingNavigator(context);
  if (!navigator) navigator = rootNavigator();
  if (navigator) navigator->pushNamedAndRemoveUntil(route, [](const QString&) { return false; });
}

ReruraZodaruGameView::ReruraZodaruGameView(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName("reruraZodaruGameView");
  setAttribute(Qt::WA_OpaquePaintEvent);  // its background covers it: nothing below repaints
  Clock& clock = container.read(clockProvider);
  doubles_ = new DoubleBetGrid(container, this);
  triples_ = new TripleBetGrid(container, this);
  wheels_[0] = new FirstWheelSpin(container, this);
  wheels_[1] = new SecondWheelSpin(container, this);
  wheels_[2] = new ThirdWheelSpin(container, this);
  centre_ = new CenterOverlay(
      container, {wheels_[0], wheels_[1], wheels_[2]},
      [this](QPainter& p, const QRect& r) { paintBeneathStack(p, r); }, this);
  gameId_ = new GameIdDisplay(container, this);
  bottom_ = new ReruraZodaruBottom(container, this);
  // The wheel stack's ring reaches over the panel's top edge, where the panel draws nothing: the
  // stack lies over it, so that the opaque panel need not hold the ring.
  bottom_->stackUnder(centre_);
  top_ = new ReruraZodaruTop(container, false, this);
  // The boards' cards are hosted by this view rather than by the board, so that restack can place
  // them above the top bar.
  for (BetBoard* board : {static_cast<BetBoard*>(doubles_), static_cast<BetBoard*>(triples_),
                          static_cast<BetBoard*>(bottom_->singles())}) {
    board->setCardHost(this);
  }
  coinSplash_ = new ClockedAnimation(clock, rz::coinSplash2, this);
  coinSplash_->setObjectName("coinSplash");
  coinSplash_->hide();
  // The cover's callback holds a guarded pointer, which turns null if the view is destroyed first.
  QPointer<ReruraZodaruGameView> self(this);
  socketCover_ = new SocketCover(
      clock,
      [self] {
        if (self) replaceAllWith(self, QStringLiteral("/login"));
      },
      this);
  socketCover_->hide();
  container.read(reruraZodaruProvider).listen(this, [this](const ReruraZodaruState&) {
    rebuild();
  });
  // Applies the state as it stands now, without waiting for the first change.
  rebuild();
}

void ReruraZodaruGameView::rebuild() {
  const ReruraZodaruState& s = container_.read(reruraZodaruProvider).state();
  wheels_[0]->setStopIndex(s.firstStopNo);
  wheels_[1]->setStopIndex(s.secondStopNo);
  wheels_[2]->setStopIndex(s.thirdStopNo);
  socketCover_->setVisible(s.hasSocketError);
  if (s.showSplashCoinGif) {
    // Rebuild runs on every state change, so the splash restarts only for a new nonce or when it
    // was hidden; otherwise it would jump back to its start in the middle of playing.
    if (s.gifNonce != lastNonce_ || coinSplash_->isHidden()) coinSplash_->restart();
    lastNonce_ = s.gifNonce;
    coinSplash_->show();
  } else {
    coinSplash_->hide();
  }
  restack();
  for (WheelSpin* wheel : wheels_) wheel->refreshBadge();
}

void ReruraZodaruGameView::restack() {
  // Bottom to top: the game, the top bar, the boards' cards, the coin splash, the socket cover.
  // A raise repaints the whole widget, so only what is out of order is raised.
  QList<QWidget*> order{top_};
  for (BetBoard* board : {static_cast<BetBoard*>(doubles_), static_cast<BetBoard*>(triples_),
                          static_cast<BetBoard*>(bottom_->singles())}) {
    // A board may have no card layer yet, or one that lies under another parent; neither can be
    // ordered among this view's children.
    if (board->cardLayer() && board->cardLayer()->parentWidget() == this) {
      order << board->cardLayer();
    }
  }
  order << coinSplash_ << socketCover_;
  QList<QWidget*> children;
  // Qt keeps child widgets in stacking order, lowest first, and raise() moves one to the end.
  // Children that aren't widgets are left out, as they have no place in the stack.
  for (QObject* child : this->children()) {
    if (child->isWidgetType()) children << static_cast<QWidget*>(child);
  }
  // The ordered widgets must be the last ones: with 14 child widgets and 5 in the order, positions
  // 9 to 13 have to match.
  const qsizetype at = children.size() - order.size();
  bool inOrder = at >= 0;
  for (qsizetype i = 0; inOrder && i < order.size(); ++i) inOrder = children[at + i] == order[i];
  if (inOrder) return;
  // Raising from bottom to top leaves the last one, the socket cover, on top.
  for (QWidget* w : order) w->raise();
}

void ReruraZodaruGameView::resizeEvent(QResizeEvent*) {
  background_.invalidate();
  layoutAll();
  // The two boards and the bottom panel lie on the background: each keeps it in its opaque
  // layer.
  const auto backgroundUnder = [this](QWidget* widget) {
    // The position is read at paint time, so the callback follows the widget when it moves. For a
    // board at (0, 79), its own corner (0, 0) takes the background from (0, 79) of the view.
    return [this, widget](QPainter& p, const QRect& r) {
      p.save();
      p.translate(-widget->pos());
      paintBackground(p, r.translated(widget->pos()));
      p.restore();
    };
  };
  for (BetBoard* board : {static_cast<BetBoard*>(doubles_), static_cast<BetBoard*>(triples_)}) {
    board->setBeneath(backgroundUnder(board));
  }
  bottom_->setBeneath(backgroundUnder(bottom_));
}

void ReruraZodaruGameView::layoutAll() {
  const double W = width(), H = height();
  const double scale = W / 1600.0;
  const int topH = qRound(H * kTopBarStyle.barH);
  top_->setGeometry(0, 0, width(), topH);
  bottom_->setScreenSize(W, H);
  const double bottomH = bottom_->wantedHeight();
  const double rowH = 0.37 * W;
  // The spare height is split into equal gaps above the row and below the bottom panel. At 1600 by
  // 900, with a bar of 50 and a panel of 200, the row takes 592 and each gap 29: the row runs from
  // 79 to 671, where the panel starts. Without spare height the gap is 0 and the panel overlaps
  // the row's lower part.
  const double free = std::max(0.0, (H - topH - rowH - bottomH) / 2);
  const double rowTop = topH + free;
  doubles_->setScreenWidth(W);
  triples_->setScreenWidth(W);
  doubles_->setGeometry(QRectF(QPointF(0, rowTop), doubles_->boardSize(W)).toRect());
  const QSizeF tripleSize = triples_->boardSize(W);
  triples_->setGeometry(QRectF(QPointF(W - tripleSize.width(), rowTop), tripleSize).toRect());
  gameId_->setGeometry(QRectF(0.1 * W, rowTop, 0.12 * W, 0.02 * W).toRect());
  // The wheel stack: 0.35 W square, centred in the row, inset 8 left and 45 top.
  const double side = 0.35 * W;
  const QRectF stack(W / 2 - side / 2 + 8 * scale, rowTop + 45 * scale, side, side);
  for (WheelSpin* wheel : wheels_) {
    wheel->setScreenSize(W, H);
    const QSize size = wheel->wantedSize();
    const double d = wheel->style().diameter * W;
    // The wheel's circle is centred on the stack, not its whole widget. With a diameter of 400 and
    // a height of 430, the top lies 230 above the centre, which leaves the circle 200 on either
    // side.
    const double offset = wheel->wantedSize().height() - d;  // the badge's room above the square
    wheel->setGeometry(QRectF(stack.center().x() - size.width() / 2.0,
                              stack.center().y() - d / 2 - offset, size.width(), size.height())
                           .toRect());
  }
  // The overlay shares the stack's bottom edge but is 0.03 W taller, so at a width of 1600 it
  // reaches 48 pixels above the stack.
  centre_->setGeometry(QRectF(stack.left(), stack.bottom() - 0.38 * W, side, 0.38 * W).toRect());
  centre_->layoutStack();
  bottom_->setGeometry(QRectF(0, H - free - bottomH, W, bottomH).toRect());
  const QSizeF splash(0.5 * W, 0.37 * W);
  coinSplash_->setGeometry(
      QRectF(QPointF(W / 2 - splash.width() / 2, H / 2 + 0.095 * W - splash.height() / 2), splash)
          .toRect());
  socketCover_->setGeometry(rect());
  restack();
}

// The overlay gives this rectangle in its own coordinates; adding its position turns it into the
// view's.
QRect ReruraZodaruGameView::counterRect() const {
  return centre_->counterRect().translated(centre_->pos());
}

QRect ReruraZodaruGameView::diamondRect() const {
  return centre_->diamondRect().translated(centre_->pos());
}

void ReruraZodaruGameView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  paintBackground(p, event->region());
}

void ReruraZodaruGameView::paintBackground(QPainter& p, const QRegion& area) {
  const bool whole = background_.paint(p, *this, area, [](QPainter& layer, const QRect& r) {
    layer.fillRect(r, Qt::black);
    paintOnce(rz::reruraZodaruBg, layer, r, fitted(ImageFit::fill));  // the layer holds it
  });
  // One trim is enough for any number of paints that come before it runs, so no second one is
  // queued.
  if (!whole || trimQueued_) return;
  // Once the paints in hand have run, what each part took lies in its own layer.
  trimQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared first, so that a later full paint can queue a trim again.
        trimQueued_ = false;
        background_.keepOnly(uncoveredRegion(*this));
        returnFreedMemorySoon();
      },
      Qt::QueuedConnection);
}

void ReruraZodaruGameView::paintBeneathStack(QPainter& p, const QRect& rect) {
  // `rect` is in the stack's coordinates; the boards reach under its ring at the sides.
  p.save();
  // From here on the painter works in the view's coordinates, so the background and the boards can
  // use their own positions. The background goes first, since the boards lie on it.
  p.translate(-centre_->pos());
  const QRect area = rect.translated(centre_->pos());
  paintBackground(p, area);
  for (BetBoard* board : {static_cast<BetBoard*>(doubles_), static_cast<BetBoard*>(triples_)}) {
    // Hidden boards and those outside the asked area are skipped; the others paint only the part
    // that falls within it.
    if (!board->isVisible() || !board->geometry().intersects(area)) continue;
    p.save();
    p.translate(board->pos());
    board->paintInto(p, area.translated(-board->pos()));
    p.restore();
  }
  p.restore();
}

}  // namespace tamvi::rerura
