/*
 * Sizes, places and paints the toast's pill, and lets marked banners push it aside. Placement
 * measures the wrapped text at the host's scale, centres the pill, then moves it below or above
 * the bounds of open dialogs and visible banners. Event filters drive it: a toast watches its
 * parent for resizes and new children, while a banner's mark watches its widget and has the toasts
 * on each ancestor placed again. Geometry is computed in the coordinates of the toast's parent.
 */
#include "core/utils/toast_view.h"

#include "core/assets/fonts.h"
#include "core/widgets/design_metrics.h"
#include "core/widgets/modal_overlay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace tamvi {

namespace {
const ToastStyle& S = kToastStyle;
}  // namespace

ToastBanner::ToastBanner(QWidget* banner) : QObject(banner), banner_(banner) {
  banner->installEventFilter(this);
}

void ToastBanner::mark(QWidget* banner) { set(banner, std::nullopt); }

void ToastBanner::mark(QWidget* banner, const QRect& area) { set(banner, area); }

void ToastBanner::set(QWidget* banner, std::optional<QRect> area) {
  if (banner == nullptr) return;
  // A widget carries one mark, which later calls reuse. The search stops at direct children, so
  // the mark of a banner nested inside this one is not taken by mistake.
  auto* mark = banner->findChild<ToastBanner*>(QString(), Qt::FindDirectChildrenOnly);
  if (mark == nullptr) {
    mark = new ToastBanner(banner);
  } else if (mark->area_ == area) {
    // An unchanged area ends here, so repeating the same mark does not place the toasts again.
    return;
  }
  mark->area_ = area;
  mark->moved();
}

void ToastBanner::moved() const {
  // The toasts lie on one of the banner's ancestors (the navigator that holds it).
  for (QWidget* w = banner_->parentWidget(); w != nullptr; w = w->parentWidget()) {
    ToastView::replaceToastsOver(w);
  }
}

QRect ToastBanner::areaIn(const QWidget* host) const {
  // mapTo() needs `host` to be an ancestor of the widget, so that is checked before any mapping.
  if (!banner_->isVisible() || !host->isAncestorOf(banner_)) return {};
  // No area means the whole widget; an area that is set but empty means that nothing is kept out.
  const QRect area = area_.value_or(banner_->rect());
  if (area.isEmpty()) return {};
  return QRect(banner_->mapTo(host, area.topLeft()), area.size());
}

bool ToastBanner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == banner_) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
        moved();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

ToastView::ToastView(const QString& message, const QColor& color, QWidget* parent)
    : QWidget(parent), message_(message), color_(color) {
  setObjectName("toast");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  if (parent != nullptr) parent->installEventFilter(this);
  place();
}

double ToastView::scale() const {
  const QWidget* host = parentWidget();
  return host == nullptr ? 1.0 : DesignMetrics(host->size()).scale;
}

// Rounds to whole pixels and never goes below 1: at a scale of 0.5 a length of 28 becomes 14, and
// one that would round to 0 becomes 1.
int ToastView::px(double design) const { return std::max(1, int(std::lround(design * scale()))); }

// Only the width limits the text, as 10000 leaves ample height for wrapping. The flags match those
// in paintEvent(), so the lines break there as they were measured here.
QRect ToastView::textRect(int maxWidth) const {
  return QFontMetrics(font()).boundingRect(QRect(0, 0, maxWidth, 10000),
                                           Qt::AlignCenter | Qt::TextWordWrap, message_);
}

// Needs a parent, which place() checks first. The result is one bounding rectangle, so the space
// between two obstacles counts as covered too: boxes at heights 100 to 200 and 600 to 700 keep out
// 100 to 700.
QRect ToastView::keepOut() const {
  const QWidget* host = parentWidget();
  QRect out;
  for (const ModalOverlay* dialog : host->findChildren<ModalOverlay*>()) {
    if (!dialog->isVisible() || dialog->isDismissed()) continue;
    const QWidget* card = dialog->card();
    // Without a visible card, the bounds of the dialog's children stand in for it; the overlay's
    // own rectangle is not used.
    const QRect box = card != nullptr && card->isVisible()
                          ? QRect(card->mapTo(host, QPoint(0, 0)), card->size())
                          : QRect(dialog->mapTo(host, dialog->childrenRect().topLeft()),
                                  dialog->childrenRect().size());
    if (!box.isEmpty()) out |= box;
  }
  for (const ToastBanner* banner : host->findChildren<ToastBanner*>()) {
    out |= banner->areaIn(host);
  }
  return out;
}

void ToastView::place() {
  const QWidget* host = parentWidget();
  if (host == nullptr) return;
  // The font comes first because textRect() measures with it.
  setFont(Fonts::poppinsFont(px(S.fontPx), 500));
  const int padX = px(S.paddingX), padY = px(S.paddingY);
  // On a host 1600 wide at scale 1 this is 1280 - 56 = 1224; the floor of 40 keeps the width
  // positive on a very narrow host.
  const int maxText = std::max(40, int(host->width() * S.maxWidthFraction) - 2 * padX);
  const QRect text = textRect(maxText);
  const QSize size(text.width() + 2 * padX, text.height() + 2 * padY);
  QRect pill(QPoint((host->width() - size.width()) / 2, (host->height() - size.height()) / 2),
             size);
  // The cards of the dialogs and the banners over this screen: their text must stay in sight.
  const QRect clear = keepOut();
  if (!clear.isEmpty() && pill.intersects(clear)) {
    const int gap = px(S.clearGap), margin = px(S.edgeMargin);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With an obstacle at top
    // 300 and height 300, bottom() is 599 and the pill starts at 616 for a gap of 16; on a host
    // 900 high with a margin of 12, a pill 50 high ends at 666 and fits.
    const int below = clear.bottom() + 1 + gap;
    const int above = clear.top() - gap - size.height();
    if (below + size.height() <= host->height() - margin) {
      pill.moveTop(below);
    } else if (above >= margin) {
      pill.moveTop(above);
    } else {
      // Something taller than the screen leaves no free band: the foot of the screen.
      pill.moveTop(host->height() - margin - size.height());
    }
  }
  setGeometry(pill);
}

void ToastView::replaceToastsOver(QWidget* host) {
  if (host == nullptr) return;
  // Direct children only, since each toast is placed relative to its own parent.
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
  // A pill lower than twice the style's radius gets half its height instead, so its ends become
  // half circles.
  const qreal radius = std::min<qreal>(r.height() / 2, px(S.radius));
  p.drawRoundedRect(r, radius, radius);
  const QRect box =
      rect().adjusted(px(S.paddingX), px(S.paddingY), -px(S.paddingX), -px(S.paddingY));
  const int flags = Qt::AlignCenter | Qt::TextWordWrap;
  QColor halo = color_;
  halo.setAlpha(255);
  p.setPen(halo);
  const double reach = std::max(1.0, S.haloPx * scale());
  // Eight copies of the text, 45 degrees apart on a circle of radius `reach`, form the halo; the
  // text itself has to be drawn last to lie on top of them.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.drawText(QRectF(box).translated(reach * std::cos(a), reach * std::sin(a)), flags, message_);
  }
  p.setPen(S.text);
  p.drawText(box, flags, message_);
}

}  // namespace tamvi
