/*
 * Shows a card game's short announcements, either a picture or a win box with an amount, as a
 * child widget of the navigator. The show methods build a content value and pass it to one
 * routine, which removes the old popup, creates a view, watches the navigator and starts the hide
 * timer. The view and its painter share one box calculation, so the widget's geometry and its
 * drawing stay aligned. The timer, the next popup and the destructor all take a popup down through
 * the same removal step.
 */
#include "features/card_games/presentation/card_popup_service.h"

#include "core/routing/navigator.h"
#include "core/utils/toast_view.h"
#include "features/card_games/card_log.h"

#include <QEvent>
#include <QPainter>

namespace tamvi::cards {

// A picture gets its width from the canvas and its height from its own proportions: at pictureW
// 0.8 on a 1600 wide canvas, a 400 x 200 picture becomes 1280 x 640. The win box takes both sides
// from the canvas width, so 0.45 and 0.25 give 720 x 400 whatever the canvas height.
QRectF CardPopupPainter::contentRect(const QSizeF& canvas) const {
  const QPointF centre(canvas.width() / 2, canvas.height() / 2);
  if (content_.picture) {
    const QSizeF own = content_.picture->size();
    const double w = style_.pictureW * canvas.width();
    // This guards the division by the picture's width. The empty result makes paint draw nothing.
    if (own.isEmpty() || w <= 0) return {};
    const QSizeF s(w, w * own.height() / own.width());
    return QRectF(centre.x() - s.width() / 2, centre.y() - s.height() / 2, s.width(), s.height());
  }
  const QSizeF s(style_.winBoxW * canvas.width(), style_.winBoxH * canvas.width());
  return QRectF(centre.x() - s.width() / 2, centre.y() - s.height() / 2, s.width(), s.height());
}

void CardPopupPainter::paint(QPainter& p, const QSizeF& canvas) const {
  const QRectF box = contentRect(canvas);
  if (box.isEmpty()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (content_.picture) {
    content_.picture->paint(p, box, fitted(ImageFit::fill));
    return;
  }
  style_.winBackground.paint(p, box, fitted(ImageFit::fill));
  const double W = canvas.width();
  // Spacing, gap and shadow are in design pixels and need this factor, while the font sizes are
  // already fractions of the width. On an 800 wide canvas the factor is 0.5, so a gap of 6 becomes
  // 3.
  const double scale = W / DesignMetrics::designWidth;
  const QFont title = poppins(style_.titleSize * W, 900, style_.titleSpacing * scale);
  const QFont amount = poppins(style_.amountSize * W, 900, style_.amountSpacing * scale);
  const double titleH = QFontMetricsF(title).height();
  const double amountH = QFontMetricsF(amount).height();
  const double gap = style_.gap * scale;
  // Title, gap and amount are centred as one block: heights of 60, 6 and 70 make 136, so the title
  // starts 68 above the box's centre.
  const double top = box.center().y() - (titleH + gap + amountH) / 2;
  // The shadow is scaled on a copy, because the style is shared and scaling it in place would add
  // up with each paint.
  TextShadow shadow = style_.shadow;
  shadow.offset *= scale;
  shadow.blur *= scale;
  drawText(p, QRectF(box.left(), top, box.width(), titleH), QStringLiteral("YOU WIN"), title,
           style_.titleColor, Qt::AlignCenter, shadow);
  drawText(p, QRectF(box.left(), top + titleH + gap, box.width(), amountH),
           QStringLiteral("₹") + content_.winAmount, amount, style_.amountColor, Qt::AlignCenter,
           shadow);
}

// The popup on screen: exactly the content's box, centred on the navigator, transparent to the
// pointer. It paints once when shown and again only when the canvas is resized.
class CardPopupService::View final : public QWidget {
 public:
  View(const CardPopupStyle& style, CardPopupContent content, QWidget* parent)
      : QWidget(parent), painter_(style, content), content_(std::move(content)) {
    setObjectName(QStringLiteral("cardPopup"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    place();
    // A toast shown with it (a ticket saved as PDF) stands beside it, not across it.
    ToastBanner::mark(this);
  }
  void place() {
    if (parentWidget() == nullptr) return;
    const QSizeF canvas = parentWidget()->size();
    // The box is rounded outward to whole pixels so that fractional edges aren't cut off. The
    // corner is kept for paintEvent.
    offset_ = painter_.contentRect(canvas).toAlignedRect().topLeft();
    setGeometry(QRect(offset_, painter_.contentRect(canvas).toAlignedRect().size()));
  }
  const CardPopupContent& content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (parentWidget() == nullptr) return;
    QPainter p(this);
    // The painter works in canvas coordinates, so the widget's own corner is taken off first.
    p.translate(-offset_);
    painter_.paint(p, parentWidget()->size());
  }

 private:
  CardPopupPainter painter_;
  CardPopupContent content_;
  QPoint offset_;
};

// The style is held by reference, here and in the view's painter, so it must outlive the service.
CardPopupService::CardPopupService(Clock& clock, const CardPopupStyle& style,
                                   std::function<Navigator*()> host)
    : clock_(clock), style_(style), host_(std::move(host)) {
  if (!host_) host_ = [] { return rootNavigator(); };
  hideTimer_ = clock_.createTimer([this] {
    if (current_) log("Auto-hiding Overlay");
    removeCurrent();
  });
}

// The view belongs to the navigator and would otherwise stay on screen after the service and its
// timer are gone.
CardPopupService::~CardPopupService() { removeCurrent(); }

void CardPopupService::showBetSuccess() { _showOverlay({style_.betSuccess, {}}, style_.pictureMs); }

void CardPopupService::showNoMoreBets() {
  if (style_.noMoreBets) _showOverlay({*style_.noMoreBets, {}}, style_.pictureMs);
}

void CardPopupService::showWinPopup(const CardNumber& amount) {
  _showOverlay({std::nullopt, plainNumberText(amount)}, style_.winMs);
}

QWidget* CardPopupService::currentEntry() const { return current_.data(); }

std::optional<CardPopupContent> CardPopupService::currentContent() const {
  if (!current_) return std::nullopt;
  return current_->content();
}

void CardPopupService::log(const char* what) const {
  if (!style_.logPrefix.isEmpty())
    qCDebug(lcCards).noquote() << style_.logPrefix + QLatin1String(what);
}

void CardPopupService::removeCurrent() {
  // current_ turns null by itself if the navigator was destroyed along with the view, and then
  // there is nothing to undo.
  if (current_) {
    if (QWidget* navigator = current_->parentWidget()) navigator->removeEventFilter(this);
    current_->hide();
    // Deletion waits for the event loop, since an event of the view may still be in progress.
    // Hiding it first makes it vanish at once.
    current_->deleteLater();
  }
  current_.clear();
}

void CardPopupService::_showOverlay(CardPopupContent content, int ms) {
  Navigator* navigator = host_();
  // Without a navigator the request is dropped before anything is touched, so a popup already
  // showing keeps its remaining time.
  if (navigator == nullptr) {
    log("ERROR: OverlayState is null!");
    return;
  }
  // The old countdown must not end the new popup. If a win popup of 3000 ms replaces a picture
  // 1500 ms into its 2000, it hides at 4500, not at 2000.
  hideTimer_->stop();
  removeCurrent();
  // A child of the navigator itself, not of a route: it stays when the game's route goes, and
  // it is raised over the top route (and so over its dialogs) whenever the routes change.
  auto* view = new View(style_, std::move(content), navigator);
  log("Inserting Overlay...");
  current_ = view;
  navigator->installEventFilter(this);
  // With the view as context, the connection ends when the view is deleted, so the captured
  // pointer is not used after that.
  connect(navigator, &Navigator::routesChanged, view, [view] { view->raise(); });
  view->show();
  view->raise();
  hideTimer_->start(ms);
}

bool CardPopupService::eventFilter(QObject* watched, QEvent* event) {
  if (current_ && watched == current_->parentWidget()) {
    // The navigator already has its new size when this event arrives, so the box can be recomputed
    // from it.
    if (event->type() == QEvent::Resize) current_->place();
    // A dialog or toast opened over the canvas later must not cover the popup.
    if (event->type() == QEvent::ChildAdded) current_->raise();
  }
  // The events are observed and not consumed, so the navigator still handles its own resize and
  // child changes.
  return QObject::eventFilter(watched, event);
}

}  // namespace tamvi::cards
