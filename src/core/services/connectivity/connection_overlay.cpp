#include "core/services/connectivity/connection_overlay.h"

#include "core/assets/fonts.h"
#include "core/routing/current_route.h"
#include "core/routing/navigator.h"
#include "core/services/connectivity/connectivity_notifier.h"
#include "core/utils/clock_provider.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "core/widgets/painted_widget.h"
#include "generated/assets.gen.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamvi {
namespace {

struct OverlayStyle {
  QColor backdrop{255, 255, 255, 64};
  QSize box{500, 350};
  QColor boxFallback{24, 12, 40, 235};
  int iconSize = 56;
  QColor text = Qt::white;
  QColor buttonRed{211, 31, 38};
  int titlePx = 24;
  int messagePx = 15;
  int buttonPx = 15;
};
const OverlayStyle kStyle;

const char kLogin[] = "/login";
const char kDashboard[] = "/dashboard";
const char kSplash[] = "/splash";

void resetRootTo(const QString& route) {
  if (Navigator* navigator = rootNavigator()) {
    navigator->pushNamedAndRemoveUntil(route, [](const QString&) { return false; });
  }
}

// The centred card, drawn on the login card's art.
void paintBox(QPainter& p, const QRect& rect) {
  p.setRenderHint(QPainter::Antialiasing);
  if (assets::memberLoginBg.provider().isNull()) {
    p.setPen(Qt::NoPen);
    p.setBrush(kStyle.boxFallback);
    p.drawRoundedRect(rect, 16, 16);
  } else {
    assets::memberLoginBg.paint(p, rect, fitted(ImageFit::fill));
  }
}

}  // namespace

// A server or a crossed-out Wi-Fi sign, painted.
class ConnectionOverlay::Icon final : public QWidget {
 public:
  explicit Icon(QWidget* parent) : QWidget(parent) {
    setFixedSize(kStyle.iconSize, kStyle.iconSize);
  }
  void setServer(bool server) {
    if (server_ == server) return;
    server_ = server;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = width();
    if (server_) {
      for (int i = 0; i < 3; ++i) {
        const QRectF unit(s * 0.12, s * (0.1 + i * 0.28), s * 0.76, s * 0.22);
        p.setPen(Qt::NoPen);
        p.setBrush(kStyle.text);
        p.drawRoundedRect(unit, s * 0.04, s * 0.04);
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QPointF(unit.left() + s * 0.12, unit.center().y()), s * 0.035, s * 0.035);
        p.drawRect(
            QRectF(unit.left() + s * 0.3, unit.center().y() - s * 0.015, s * 0.36, s * 0.03));
      }
      return;
    }
    QPen pen(kStyle.text, s * 0.08, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF base(s * 0.5, s * 0.82);
    for (int i = 1; i <= 3; ++i) {
      const qreal r = s * 0.2 * i;
      p.drawArc(QRectF(base.x() - r, base.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kStyle.text);
    p.drawEllipse(base, s * 0.06, s * 0.06);
    p.setPen(pen);
    p.drawLine(QPointF(s * 0.12, s * 0.12), QPointF(s * 0.88, s * 0.88));
  }

 private:
  bool server_ = false;
};

ConnectionOverlay::ConnectionOverlay(QWidget* parent, ProviderContainer& container)
    : ScreenCover(parent),
      connectivity_(container.read(connectivityProvider)),
      clock_(container.read(clockProvider)) {
  setBarrierColor(kStyle.backdrop);
  // The card is made when the cover first shows (rebuild): its widgets, their style sheets and
  // the texts' fonts cost a tenth of the start before the first frame, and the cover stays
  // hidden through most of a terminal's life, its start too.

  if (parent != nullptr) {
    parent->installEventFilter(this);
    setGeometry(parent->rect());
  }
  connectivity_.listen(this, [this](const ConnectivityState& state) { rebuild(state); });
  connectivity_.select(
      this, [](const ConnectivityState& s) { return s.wasDisconnected; },
      [this](bool back) {
        if (back) connectionBack();
      });
  connectivity_.select(
      this, [](const ConnectivityState& s) { return s.isServerError; },
      [this](bool raised) {
        if (raised) serverErrorRaised();
      });
  // The cover follows every navigation at once: a screen left for the login screen while the
  // connection stays down must not leave the login screen covered until the next state.
  if (Navigator* navigator = rootNavigator()) {
    connect(navigator, &Navigator::routesChanged, this, [this] { rebuild(connectivity_.state()); });
  }
  rebuild(connectivity_.state());
  if (connectivity_.state().isServerError) serverErrorRaised();
}

bool ConnectionOverlay::okShown() const {
  return panel_ == Panel::NoConnection && ok_ != nullptr && !ok_->isHidden();
}

void ConnectionOverlay::makeCard() {
  auto* box = new PaintedWidget(paintBox, this);
  box->setFixedSize(kStyle.box);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(36, 28, 36, 28);
  column->setSpacing(14);
  icon_ = new Icon(box);
  title_ = new QLabel(box);
  title_->setObjectName("title");
  title_->setFont(Fonts::poppinsFont(kStyle.titlePx, 700));
  loader_ = new DottedCircularProgressIndicator(clock_, 12, kStyle.text, 8, box);
  loader_->setObjectName("loader");
  message_ = new QLabel(box);
  message_->setObjectName("message");
  message_->setWordWrap(true);
  message_->setFont(Fonts::poppinsFont(kStyle.messagePx, 500));
  ok_ = new QPushButton(QStringLiteral("OK"), box);
  ok_->setObjectName("ok");
  ok_->setCursor(Qt::PointingHandCursor);
  ok_->setFixedSize(140, 40);
  ok_->setFont(Fonts::poppinsFont(kStyle.buttonPx, 700));
  ok_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                    " border-radius: 8px; }")
                         .arg(kStyle.buttonRed.name()));
  for (QLabel* label : {title_, message_}) {
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(kStyle.text.name()));
  }
  column->addStretch();
  column->addWidget(icon_, 0, Qt::AlignHCenter);
  column->addWidget(title_);
  column->addWidget(loader_, 0, Qt::AlignHCenter);
  column->addWidget(message_);
  column->addWidget(ok_, 0, Qt::AlignHCenter);
  column->addStretch();
  connect(ok_, &QPushButton::clicked, this, &ConnectionOverlay::okClicked);
  setCard(box);
}

void ConnectionOverlay::rebuild(const ConnectivityState& state) {
  if (state.isServerError && !currentRouteIs({kLogin})) {
    panel_ = Panel::Server;
  } else if (state.isConnected || currentRouteIs({kLogin})) {
    panel_ = Panel::None;
  } else {
    panel_ = Panel::NoConnection;
  }
  if (panel_ == Panel::None) {
    // Always hide: a child never hidden by hand would otherwise show with its parent.
    const bool hadFocus = isVisible() && (hasFocus() || isAncestorOf(QApplication::focusWidget()));
    hide();
    // The keyboard goes back where it was before the cover took it.
    if (hadFocus && focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled()) {
      focusBefore_->setFocus(Qt::OtherFocusReason);
    }
    focusBefore_ = nullptr;
    return;
  }
  if (card() == nullptr) makeCard();
  const bool server = panel_ == Panel::Server;
  icon_->setServer(server);
  title_->setText(server ? QStringLiteral("Server Reconnecting...")
                         : QStringLiteral("No Internet Connection"));
  message_->setText(
      server ? QStringLiteral(
                   "We are experiencing technical issues. Reconnecting to server, please wait.")
             : QStringLiteral("Please check your internet connection. The game will resume once "
                              "you are back online."));
  ok_->setVisible(!server && !currentRouteIs({kLogin, kDashboard, kSplash}));
  if (parentWidget() != nullptr) setGeometry(parentWidget()->rect());
  if (!isVisible()) {
    QWidget* focused = QApplication::focusWidget();
    focusBefore_ = focused != this && !isAncestorOf(focused) ? focused : nullptr;
  }
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
}

void ConnectionOverlay::connectionBack() {
  // Not from the splash either: that would skip the login.
  if (currentRouteIs({kDashboard, kLogin, kSplash})) return;
  resetRootTo(QString::fromLatin1(kDashboard));
}

void ConnectionOverlay::serverErrorRaised() {
  const bool raisedOnLogin = currentRouteIs({kLogin});
  clock_.singleShot(kServerErrorReturnMs, this, [this, raisedOnLogin] {
    if (!connectivity_.state().isServerError) return;
    // A flag raised or still set on the login screen is only cleared: nothing covers that
    // screen, and a later login must not be thrown back by an old error.
    if (!raisedOnLogin && !currentRouteIs({kLogin})) resetRootTo(QString::fromLatin1(kLogin));
    connectivity_.clearServerError();
  });
}

void ConnectionOverlay::okClicked() {
  if (currentRouteIs({kLogin})) return;
  if (!currentRouteIs({kDashboard})) resetRootTo(QString::fromLatin1(kDashboard));
  rebuild(connectivity_.state());  // over the lobby the panel has no button
}

}  // namespace tamvi
