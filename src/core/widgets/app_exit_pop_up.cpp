/*
 * Builds a modal card with a heading band and three buttons, two of which call back to the owner
 * while the third dismisses the overlay. The owner reports progress through setLoading(), whose
 * flag makes all three click handlers return early while the logout button alone is set busy. The
 * two action buttons also pass through the application-wide click guard. Neither of their handlers
 * closes the pop-up.
 */
#include "core/widgets/app_exit_pop_up.h"

#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "core/widgets/painted_widget.h"
#include "core/widgets/popup_button.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tamvi {
namespace {

const AppExitPopUpStyle& S = kAppExitPopUpStyle;

// The card, its top band ending 12 pixels below `header`.
void paintCard(QPainter& p, const QRect& rect, const QWidget& header) {
  p.setRenderHint(QPainter::Antialiasing);
  // The inset is half of the three-pixel pen, so the frame's stroke stays within the widget.
  const QRectF r = QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5);
  QPainterPath shape;
  shape.addRoundedRect(r, S.radius, S.radius);
  p.fillPath(shape, S.body);
  p.save();
  p.setClipPath(shape);
  // The header is a child of the card, so its geometry is already in the card's coordinates. It is
  // read at each paint, which lets the band follow the height that the layout gave the heading.
  p.fillRect(QRectF(r.left(), r.top(), r.width(), header.geometry().bottom() + 12), S.header);
  p.restore();
  p.setPen(QPen(S.frame, 3));
  p.drawPath(shape);
}

}  // namespace

AppExitPopUp::AppExitPopUp(ProviderContainer& container, Actions actions, QWidget* parent)
    : ModalOverlay(parent), utils_(container.read(utilsProvider)), actions_(std::move(actions)) {
  setObjectName("appExitPopUp");
  // The header is created before the card because the card's paint function captures it, and is
  // given to the card right afterwards, so the captured pointer refers to a child of the widget
  // being painted.
  auto* header = new QWidget;
  auto* card = new PaintedWidget(
      [header](QPainter& p, const QRect& rect) { paintCard(p, rect, *header); }, this);
  header->setParent(card);
  card->setFixedWidth(S.width);
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->setSpacing(4);
  addDialogHeading(headerColumn, S.heading, QStringLiteral("Confirmation"),
                   QStringLiteral("What would you like to do?"), header, false);

  logout_ = new PopupButton(QStringLiteral("Logout"), {.fill = S.logout}, card);
  logout_->setObjectName("logout");
  logout_->setBusyChild(
      new DottedCircularProgressIndicator(container.read(clockProvider), 10, Qt::white, 8));
  auto* close = new PopupButton(QStringLiteral("Close Application"), {.fill = S.close}, card);
  close->setObjectName("closeApplication");
  auto* cancel =
      new PopupButton(QStringLiteral("Cancel"), {.fill = S.cancel, .text = S.cancelText}, card);
  cancel->setObjectName("cancel");

  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(28, 22, 28, 26);
  column->setSpacing(12);
  column->addWidget(header);
  column->addSpacing(14);
  column->addWidget(logout_);
  column->addWidget(close);
  column->addWidget(cancel);
  setCard(card);

  connect(logout_, &QAbstractButton::clicked, this, [this] {
    // The order matters: isRedundantClick() records the time of a click it accepts, so a click
    // ignored while loading must not reach it and start a new 500 ms window.
    if (loading_ || utils_.isRedundantClick()) return;
    if (actions_.logout) actions_.logout();
  });
  connect(close, &QAbstractButton::clicked, this, [this] {
    if (loading_ || utils_.isRedundantClick()) return;
    if (actions_.onCloseApplication) actions_.onCloseApplication();
  });
  connect(cancel, &QAbstractButton::clicked, this, [this] {
    // Cancel does not consult the click guard, so it works even within 500 ms of another accepted
    // click and starts no window of its own.
    if (loading_) return;
    dismiss();
  });
}

void AppExitPopUp::setLoading(bool loading) {
  // Repeating the current state does nothing, so the button's busy state is touched only on a
  // change.
  if (loading == loading_) return;
  loading_ = loading;
  logout_->setBusy(loading);
}

}  // namespace tamvi
