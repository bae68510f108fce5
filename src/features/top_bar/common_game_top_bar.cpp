/*
 * Builds the bar over a game or the lobby: tabs on the left, a row of boxes and icons on the
 * right, and a notice in the room between them. The owner hands in a Fields value through
 * setFields, which passes it on to the child widgets; the profile state feeds the welcome and the
 * balance through a listener. Click handlers read the stored fields when they run, so newly set
 * callbacks apply without rewiring. The children paint through a LayerCache with a string
 * describing their look, and repaint only when something shown changes. layoutChildren fixes where
 * the notice must end, which paintEvent then relies on.
 */
#include "features/top_bar/common_game_top_bar.h"

#include "core/services/window/window_access.h"
#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"
#include "core/widgets/rerura_zodaru_exit_pop_up.h"
#include "features/auth/auth_notifier.h"
#include "features/profile/change_password_dialog.h"
#include "features/profile/profile_notifier.h"
#include "generated/assets.gen.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tamvi {
namespace {

const TopBarStyle& S = kTopBarStyle;
const QString kNotice = QStringLiteral("FOR AMUSEMENT ONLY");

QFont fontOf(const QWidget* w, double px, bool bold = true) {
  QFont font(QStringLiteral("Poppins"));
  // Never below 6 pixels, so a bar that is very small or not yet sized still gets a valid font
  // size.
  font.setPixelSize(qMax(6, qRound(px)));
  font.setBold(bold);
  (void)w;
  return font;
}

// Draws `text` in `box`, scaled down when it does not fit.
void drawFitted(QPainter& p, const QRectF& box, const QString& text, QFont font,
                Qt::Alignment align = Qt::AlignCenter) {
  QFontMetricsF metrics(font);
  const double wide = metrics.horizontalAdvance(text);
  // A 20 pixel font whose text is 200 wide in a box of 150 becomes 20 * 150 / 200 = 15 pixels,
  // rounded down. The floor of 6 means a long text can still overflow, so a caller that must not
  // draw outside has to clip. The second test avoids dividing by zero for an empty text in a box
  // of negative width.
  if (wide > box.width() && wide > 0) {
    font.setPixelSize(qMax(6, int(font.pixelSize() * box.width() / wide)));
  }
  p.setFont(font);
  p.drawText(box, align, text);
}

}  // namespace

// --- tabs ---------------------------------------------------------------------------------

class CommonGameTopBar::Tab final : public QWidget {
 public:
  Tab(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {}
  void set(bool current, bool withClose, bool closeDisabled, QString text,
           std::function<void()> onClose) {
    // Stored before the comparison: handlers cannot be compared, and a new one must take effect
    // even when the tab looks the same.
    onClose_ = std::move(onClose);
    if (current == current_ && withClose == withClose_ && closeDisabled == closeDisabled_ &&
        text == text_) {
      return;
    }
    current_ = current;
    withClose_ = withClose;
    closeDisabled_ = closeDisabled;
    text_ = std::move(text);
    update();
  }
  // Shared by the painting and the hit test, so the clickable area is the box around the drawn
  // circle. In a tab 200 wide and 40 high it is 20 by 20 at x 170, y 10, which leaves 10 pixels to
  // the right edge.
  QRectF closeRect() const {
    const double d = height() * 0.5;
    return QRectF(width() - d - height() * 0.25, (height() - d) / 2, d, d);
  }
  bool closeDisabled() const { return closeDisabled_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!withClose_ || !closeRect().contains(e->position())) return;
    if (closeDisabled_) return;  // inert: not even the guard hears it
    if (onClose_) onClose_();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Holds every state value paintLook reads; one added there must be added here too, or the tab
    // could show an old picture. A current tab with an active close control gives "110|" and its
    // text. The text goes in last, so a "%1" inside a title is not taken for a placeholder.
    const QString look =
        QStringLiteral("%1%2%3|%4").arg(current_).arg(withClose_).arg(closeDisabled_).arg(text_);
    look_.paint(painter, *this, look, [this](QPainter& p, const QRect&) { paintLook(p); });
  }

 private:
  void paintLook(QPainter& p) const {
    // Only the top corners are round: the bottom ones lie below the edge, cut off.
    p.setClipRect(rect());
    QPainterPath path;
    // At a height of 40 it runs from 4.8 down to 48, so the lower corners fall 8 pixels below the
    // edge.
    const QRectF r(0, height() * 0.12, width(), height() * 0.88 + 8);
    path.addRoundedRect(r, 8, 8);
    p.fillPath(path, current_ ? S.currentTab : S.backgroundTab);
    p.setPen(current_ && !closeDisabled_ ? S.tabText : S.dimText);
    // The bottom inset of 8 takes the hidden part off again, which centres the text on the visible
    // tab. With a close control the text ends 0.85 of the height from the right edge while the
    // circle starts at 0.75: at a height of 40 that is 34 against 30, a gap of 4.
    QRectF textBox = r.adjusted(6, 0, withClose_ ? -closeRect().width() - height() * 0.35 : -6, -8);
    drawFitted(p, textBox, text_, fontOf(this, height() * 0.42));
    if (!withClose_) return;
    const QRectF c = closeRect();
    p.setPen(QPen(closeDisabled_ ? QColor(120, 120, 120) : S.gold, 1.5));
    p.setBrush(closeDisabled_ ? QColor(60, 60, 60) : QColor(40, 0, 8));
    p.drawEllipse(c);
    p.setPen(QPen(closeDisabled_ ? QColor(255, 255, 255, 70) : Qt::white, 2));
    const QRectF x =
        c.adjusted(c.width() * 0.3, c.height() * 0.3, -c.width() * 0.3, -c.height() * 0.3);
    p.drawLine(x.topLeft(), x.bottomRight());
    p.drawLine(x.topRight(), x.bottomLeft());
  }

  QString text_;
  LayerCache look_;
  bool current_ = false;
  bool withClose_ = false;
  bool closeDisabled_ = false;
  std::function<void()> onClose_;
};

// A text on the box image of CLAIM and the welcome.
class CommonGameTopBar::TextBox final : public QWidget {
 public:
  TextBox(AssetGenImage image, std::function<void()> onClick, QWidget* parent)
      : QWidget(parent), image_(image), onClick_(std::move(onClick)) {
    // Without a handler the box is plain text, as the welcome is: no hand cursor and no reaction
    // to clicks.
    if (onClick_) setCursor(Qt::PointingHandCursor);
  }
  void setText(QString text) {
    if (text == text_) return;
    text_ = std::move(text);
    update();
  }
  QString text() const { return text_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Qt sends the release to the widget that took the press even if the pointer has left it, so
    // moving off the box before letting go cancels the click.
    if (onClick_ && rect().contains(e->position().toPoint())) onClick_();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The text alone serves as the look, since nothing else drawn here changes after construction.
    look_.paint(painter, *this, text_, [this](QPainter& p, const QRect&) {
      p.setRenderHint(QPainter::Antialiasing, false);
      image_.paint(p, rect(), fitted(ImageFit::fill));
      p.setPen(Qt::white);
      drawFitted(p, QRectF(rect()).adjusted(8, 0, -8, 0), text_, fontOf(this, height() * 0.4));
    });
  }

 private:
  AssetGenImage image_;
  LayerCache look_;
  std::function<void()> onClick_;
  QString text_;
};

// Shows the label and the amount on one background. The refresh button is a child of this widget,
// placed by the bar's layoutChildren, and the amount leaves room for it.
class CommonGameTopBar::BalanceBox final : public QWidget {
 public:
  using QWidget::QWidget;
  void setBalance(QString text) {
    if (text == balance_) return;
    balance_ = std::move(text);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    look_.paint(painter, *this, balance_, [this](QPainter& p, const QRect&) {
      p.setRenderHint(QPainter::Antialiasing, false);
      paintLook(p);
    });
  }

 private:
  void paintLook(QPainter& p) const {
    assets::rerura_zodaru::pointBalanceBg.paint(p, rect(), fitted(ImageFit::fill));
    const double h = height();
    p.setPen(Qt::white);
    const QRectF label(h * 0.3, 0, width() * 0.42, h);
    drawFitted(p, label, QStringLiteral("Point Balance :"), fontOf(this, h * 0.38, false),
               Qt::AlignVCenter | Qt::AlignLeft);
    p.setPen(S.notice);
    // Ends 1.3 heights less 4 pixels from the right edge, where the refresh button starts at 1.1
    // heights. At a height of 40 that is 48 against 44, so the two do not meet; change these
    // factors together with the button's geometry in layoutChildren.
    const QRectF value(label.right() + 4, 0, width() - label.right() - h * 1.3, h);
    drawFitted(p, value, balance_, fontOf(this, h * 0.46), Qt::AlignVCenter | Qt::AlignLeft);
  }

  QString balance_;
  LayerCache look_;
};

// --- AC ------------------------------------------------------------------------------------

AcButtonWidget::AcButtonWidget(Clock& clock, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), clock_(clock), onChanged_(std::move(onChanged)) {
  setCursor(Qt::PointingHandCursor);
}

// Does not call onChanged_, so a value coming from the owner is not reported back to it.
void AcButtonWidget::setFlag(bool on) {
  if (on == on_) return;
  on_ = on;
  update();
}

void AcButtonWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) handleTap();
}

// Reports the wanted state but leaves on_ alone: the tick changes only when the owner answers
// through setFlag.
void AcButtonWidget::handleTap() {
  const qint64 now = clock_.elapsedMs();
  // An ignored tap does not renew the guard. Were it 500 ms, taps at 0, 400 and 600 would let the
  // first and third through. The first tap of all has no earlier time to compare with and passes.
  if (lastTapMs_ && now - *lastTapMs_ < S.acGuardMs) return;
  lastTapMs_ = now;
  if (onChanged_) onChanged_(!on_);
}

void AcButtonWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  look_.paint(painter, *this, on_ ? QStringLiteral("on") : QStringLiteral("off"),
              [this](QPainter& p, const QRect&) {
                p.setRenderHint(QPainter::SmoothPixmapTransform, false);
                paintLook(p);
              });
}

void AcButtonWidget::paintLook(QPainter& p) const {
  assets::rerura_zodaru::welcomeBg.paint(p, rect(), fitted(ImageFit::fill));
  const double h = height();
  p.setPen(Qt::white);
  p.setFont(fontOf(this, h * 0.42));
  p.drawText(QRectF(0, 0, width() * 0.55, h), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("AC "));
  const double d = h * 0.5;
  // Starts at 58% of the width, just right of the area holding the label, which ends at 55%.
  const QRectF box(width() * 0.58, (h - d) / 2, d, d);
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(on_ ? QColor(46, 160, 67) : Qt::transparent);
  p.drawRoundedRect(box, 3, 3);
  if (on_) {
    p.setPen(QPen(Qt::white, 2.2));
    p.drawPolyline(QPolygonF{QPointF(box.left() + d * 0.2, box.top() + d * 0.52),
                             QPointF(box.left() + d * 0.42, box.top() + d * 0.75),
                             QPointF(box.left() + d * 0.8, box.top() + d * 0.28)});
  }
}

// --- refresh -------------------------------------------------------------------------------

CommonRefreshBalanceButton::CommonRefreshBalanceButton(ProviderContainer& container,
                                                       QWidget* parent)
    : QWidget(parent),
      clock_(container.read(clockProvider)),
      utils_(container.read(utilsProvider)),
      profile_(container.read(profileProvider)),
      ticker_(clock_, [this] { update(); }) {
  setCursor(Qt::PointingHandCursor);
  // The turning follows the profile's loading flag and not the click, so a load started elsewhere
  // turns the arrow too.
  profile_.select(
      this, [](const ProfileState& s) { return s.isProfileLoading; },
      [this](bool loading) { setTurning(loading); });
  // Picks up a load already running when the button is made; if the flag has not changed,
  // setTurning returns at once.
  setTurning(profile_.state().isProfileLoading);
}

// Worked out from the clock and not by adding up ticks, so late or dropped frames do not slow the
// turn. Starting at 300 degrees, half a turn's time gives 300 + 180 = 480, brought back to 120.
double CommonRefreshBalanceButton::angle() const {
  if (!turning_) return baseAngle_;
  const double turned = double(clock_.elapsedMs() - turnStartMs_) / S.refreshTurnMs * 360.0;
  return std::fmod(baseAngle_ + turned, 360.0);
}

void CommonRefreshBalanceButton::setTurning(bool turning) {
  if (turning == turning_) return;
  if (turning) {
    turnStartMs_ = clock_.elapsedMs();
    turning_ = true;
    ticker_.start();
  } else {
    // Must come before turning_ is cleared, because angle() then returns only baseAngle_. Keeping
    // the reached angle makes the arrow stop where it is and go on from there next time.
    baseAngle_ = angle();
    turning_ = false;
    ticker_.stop();
    update();
  }
}

void CommonRefreshBalanceButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
  if (utils_.isRedundantClick()) return;
  // Starts the load only; the arrow begins to turn when the loading flag comes back through the
  // listener.
  profile_.profileApi();
}

void CommonRefreshBalanceButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Read once, so the look string and the drawing use the same angle although the clock moves on.
  const double turned = angle();
  look_.paint(painter, *this, QString::number(turned), [this, turned](QPainter& p, const QRect&) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    paintLook(p, turned);
  });
}

void CommonRefreshBalanceButton::paintLook(QPainter& p, double turned) const {
  const double d = qMin(width(), height()) * 0.7;
  // Moves the origin to the centre first, so that the rotation turns the arrow about its own
  // middle.
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(turned);
  p.setPen(QPen(QColor(255, 214, 90), qMax(1.5, d * 0.12), Qt::SolidLine, Qt::RoundCap));
  const QRectF arc(-d / 2, -d / 2, d, d);
  // drawArc counts in sixteenths of a degree, counter-clockwise: the arc runs from 30 to 320
  // degrees and leaves a gap of 70. Since y grows downwards, its start lies at -30 degrees for the
  // sine and cosine below; with d = 20 the tip is near (8.7, -5).
  p.drawArc(arc, 30 * 16, 290 * 16);
  // The arrow head at the arc's start.
  const QPointF tip(d / 2 * std::cos(qDegreesToRadians(-30.0)),
                    d / 2 * std::sin(qDegreesToRadians(-30.0)));
  p.setBrush(QColor(255, 214, 90));
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF{tip + QPointF(-d * 0.2, -d * 0.05), tip + QPointF(d * 0.16, -d * 0.12),
                          tip + QPointF(0, d * 0.2)});
}

// --- the bar -------------------------------------------------------------------------------

CommonGameTopBar::CommonGameTopBar(ProviderContainer& container, Fields fields, QWidget* parent)
    : QWidget(parent),
      container_(container),
      clock_(container.read(clockProvider)),
      utils_(container.read(utilsProvider)),
      profile_(container.read(profileProvider)),
      fields_(std::move(fields)) {
  setObjectName("commonGameTopBar");
  setAttribute(Qt::WA_OpaquePaintEvent);  // its backdrop covers it: nothing below repaints
  lobbyTab_ = new Tab(QStringLiteral("LOBBY"), this);
  lobbyTab_->setObjectName("lobbyTab");
  gameTab_ = new Tab(QString(), this);
  gameTab_->setObjectName("gameTab");
  lock_ = new HoverIconButton(
      clock_, assets::icon::lockIcon,
      [this] {
        // The lock icon stays visible over a game but does nothing there.
        if (fields_.isLobby) openChangePassword();
      },
      20, this);
  lock_->setObjectName("lockIcon");
  claim_ = new TextBox(
      assets::rerura_zodaru::welcomeBg,
      [this] {
        if (utils_.isRedundantClick()) return;
        if (fields_.onClaim) fields_.onClaim();
      },
      this);
  claim_->setObjectName("claimButton");
  claim_->setText(QStringLiteral("CLAIM"));
  // Not guarded by utils_ as CLAIM is: the button has its own guard in handleTap.
  ac_ = new AcButtonWidget(
      clock_,
      [this](bool on) {
        if (fields_.onAutoClaimChanged) fields_.onAutoClaimChanged(on);
      },
      this);
  ac_->setObjectName("acButton");
  welcome_ = new TextBox(assets::rerura_zodaru::welcomeBg, {}, this);
  welcome_->setObjectName("welcomeBox");
  balance_ = new BalanceBox(this);
  balance_->setObjectName("balanceBox");
  // The parent is the balance box, so its geometry is given in that box's coordinates and it moves
  // along with it.
  refresh_ = new CommonRefreshBalanceButton(container, balance_);
  refresh_->setObjectName("refreshBalance");
  minimise_ = new HoverIconButton(
      clock_, assets::icon::minimizeIcon, [this] { minimise(); }, 20, this);
  minimise_->setObjectName("minimiseButton");
  close_ = new HoverIconButton(
      clock_, assets::icon::closeIcon,
      [this] {
        if (utils_.isRedundantClick()) return;
        confirmLogout();
      },
      20, this);
  close_->setObjectName("closeButton");

  // Rebuilt on every change of the profile state.
  profile_.listen(this, [this](const ProfileState&) {
    welcome_->setText(welcomeText());
    balance_->setBalance(balanceText());
  });
  // Passes a copy of the stored fields, which compares equal to them; only laidOut_ makes
  // setFields go on to the first layout.
  setFields(fields_);
}

// Text that is not a number, or parses to infinity or NaN, counts as 0, and the result never drops
// below 0. "100.50" with 20.25 pending gives "80.25", and with 150 pending "0.00".
QString CommonGameTopBar::shownBalance(const QString& balanceText, double pendingAmount) {
  bool ok = false;
  double balance = balanceText.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(balance)) balance = 0;
  const double shown = std::max(0.0, balance - pendingAmount);
  return QString::number(shown, 'f', 2);
}

QString CommonGameTopBar::balanceText() const {
  // Seventeen significant digits carry a double through text and back without changing it, so the
  // only rounding is the final one to two decimals.
  return shownBalance(QString::number(profile_.state().balance, 'g', 17), fields_.pendingAmount);
}

QString CommonGameTopBar::welcomeText() const {
  return QStringLiteral("Welcome,   ") + profile_.state().userName;
}

void CommonGameTopBar::setFields(Fields fields) {
  // The engine rebuilds the bar on every tick: what shows the same repaints nothing.
  const bool same = fields.isLobby == fields_.isLobby && fields.title == fields_.title &&
                    fields.closeDisabled == fields_.closeDisabled &&
                    fields.pendingAmount == fields_.pendingAmount &&
                    fields.autoClaim == fields_.autoClaim && laidOut_;
  // Comes after the comparison, which needs the old values, and before the calls below, which read
  // the new ones. It happens even when nothing shown differs, because the callbacks may be new and
  // are not compared.
  fields_ = std::move(fields);
  lobbyTab_->set(fields_.isLobby, false, false, QStringLiteral("LOBBY"), {});
  gameTab_->set(true, true, fields_.closeDisabled, fields_.title, [this] {
    if (utils_.isRedundantClick()) return;
    if (fields_.onClose) fields_.onClose();
  });
  gameTab_->setVisible(!fields_.isLobby);
  claim_->setVisible(!fields_.isLobby);
  ac_->setVisible(!fields_.isLobby);
  ac_->setFlag(fields_.autoClaim);
  welcome_->setText(welcomeText());
  balance_->setBalance(balanceText());
  // The setters above have already dropped unchanged values themselves; this saves the layout and
  // the bar's own repaint.
  if (same) return;
  laidOut_ = true;
  layoutChildren();
  update();
}

QSize CommonGameTopBar::sizeHint() const {
  const int w = parentWidget() ? parentWidget()->width() : 1600;
  // The bar's height is a share of a 16:9 area of this width: for 1280 that area is 720 high, and
  // S.barH is taken of it.
  return QSize(w, qRound(w * 900.0 / 1600.0 * S.barH));
}

void CommonGameTopBar::resizeEvent(QResizeEvent*) { layoutChildren(); }

// Sets the positions of all children from the width and height of the bar. The right-hand group is
// placed once to measure the room left for the notice, and again after the boxes have given up
// width if that was too little.
void CommonGameTopBar::layoutChildren() {
  const double W = width();
  const double H = W * 900.0 / 1600.0;
  const double barH = height();
  const double tabH = barH * 0.78;
  const double boxH = barH * 0.7;
  const double icon = H * S.iconH;
  // The icon heights are set before placeGroup runs, since it asks these buttons for their
  // sizeHint.
  close_->setImageHeight(icon);
  minimise_->setImageHeight(icon);
  lock_->setImageHeight(icon);
  // The room the notice needs beside the last tab: its text and the gaps around it.
  const double noticeNeed =
      QFontMetricsF(fontOf(this, barH * S.noticeH)).horizontalAdvance(kNotice) + 12 + 8;
  // The game tab is as wide as its title and close control need, within its share.
  double gameTabW = W * S.gameTabW;
  if (!fields_.isLobby) {
    // Uses the same font size and side insets as Tab::paintLook, so the two must change together.
    // With a tab height of 40 and a title 100 wide the tab needs 100 + 12 + 44 = 156. A title
    // needing more than the tab's share is scaled down by drawFitted.
    const double title =
        QFontMetricsF(fontOf(this, tabH * 0.42)).horizontalAdvance(fields_.title) + 6 + 6;
    gameTabW = std::min(gameTabW, title + tabH * (0.5 + 0.25 + 0.35));
  }
  const double lobbyTabW = W * S.tabW;
  const double tabsRight = W * 0.01 + lobbyTabW + (fields_.isLobby ? 0 : 4 + gameTabW);
  // The right-hand group from the right edge; returns where its left end lies.
  auto placeGroup = [&](double welcomeW, double boxW) {
    // x walks leftwards: each placeRight takes the width, centres the widget vertically and then
    // steps over a gap. The order of calls is therefore the order on screen read from right to
    // left.
    double x = W - W * 0.008;
    auto placeRight = [&](QWidget* w, double width, double height) {
      x -= width;
      w->setGeometry(QRectF(x, (barH - height) / 2, width, height).toRect());
      x -= W * 0.006;
    };
    placeRight(close_, close_->sizeHint().width(), close_->sizeHint().height());
    placeRight(minimise_, minimise_->sizeHint().width(), minimise_->sizeHint().height());
    placeRight(balance_, W * S.balanceW, boxH);
    refresh_->setGeometry(
        QRectF(balance_->width() - boxH * 1.1, boxH * 0.1, boxH * 0.8, boxH * 0.8).toRect());
    placeRight(welcome_, welcomeW, boxH);
    // In the lobby these two are hidden and take no room, so the lock moves up beside the welcome.
    if (!fields_.isLobby) {
      placeRight(ac_, boxW, boxH);
      placeRight(claim_, boxW, boxH);
    }
    placeRight(lock_, lock_->sizeHint().width(), lock_->sizeHint().height());
    return x;
  };
  double welcomeW = W * S.welcomeW, boxW = W * S.boxW;
  // Positive when the notice needs more than what lies between the last tab and the lock.
  const double shortBy = noticeNeed - (placeGroup(welcomeW, boxW) - tabsRight);
  if (shortBy > 0 && !fields_.isLobby) {
    // The boxes give up what is missing in proportion to what each can spare.
    const double spareWelcome = welcomeW - W * S.minWelcomeW;
    const double spareBoxes = 2 * (boxW - W * S.minBoxW);
    // With 50 missing, 60 to spare in the welcome and 40 in the two boxes, the share is 0.5: the
    // welcome gives 30 and each box 10. The cap of 1 keeps them at or above their minimum widths,
    // and the lower bound of the divisor prevents a division by zero.
    const double share = std::min(1.0, shortBy / std::max(1.0, spareWelcome + spareBoxes));
    welcomeW -= spareWelcome * share;
    boxW -= spareBoxes / 2 * share;
  }
  // The second placing overrides the first, and its result is kept for paintEvent as the right
  // limit of the notice.
  noticeRight_ = placeGroup(welcomeW, boxW);
  // Both tabs stand on the bottom edge of the bar. This one goes first, because the game tab is
  // placed from its geometry.
  lobbyTab_->setGeometry(QRectF(W * 0.01, barH - tabH, lobbyTabW, tabH).toRect());
  gameTab_->setGeometry(
      QRectF(lobbyTab_->geometry().right() + 4, barH - tabH, gameTabW, tabH).toRect());
}

void CommonGameTopBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // No look string is given: apart from the size, the backdrop depends only on fixed style values.
  // The notice stays outside it, as its room depends on the tabs and the lock.
  backdrop_.paint(p, *this, [](QPainter& layer, const QRect& r) {
    layer.setRenderHint(QPainter::Antialiasing, false);
    layer.fillRect(r, S.background);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.setPen(Qt::NoPen);
    layer.setBrush(S.dot);
    for (int y = 5; y < r.height(); y += 10) {
      for (int x = 5; x < r.width(); x += 10) layer.drawEllipse(QPointF(x, y), 0.8, 0.8);
    }
    layer.setRenderHint(QPainter::Antialiasing, false);
    layer.setPen(QPen(S.goldLine, 1));
    layer.drawLine(QPointF(0, r.height() - 0.5), QPointF(r.width(), r.height() - 0.5));
  });
  p.setPen(S.notice);
  // The gaps of 12 and 8 are those counted in noticeNeed; if they differ, the layout reserves the
  // wrong room.
  const double left = (fields_.isLobby ? lobbyTab_ : gameTab_)->geometry().right() + 12;
  // The width stops at 0 when the tab reaches the lock.
  const QRectF notice(left, 0, std::max(0.0, noticeRight_ - left - 8), height());
  // Never over the tab or the lock, even when scaled down to the smallest size.
  p.setClipRect(notice);
  drawFitted(p, notice, kNotice, fontOf(this, height() * S.noticeH),
             Qt::AlignRight | Qt::AlignVCenter);
}

// QWidget would ignore the release and pass it on to the parent; accepting it keeps clicks on the
// empty bar from reaching what lies behind.
void CommonGameTopBar::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CommonGameTopBar::openChangePassword() {
  auto* dialog = new ChangePasswordDialog(container_);
  dialog->open(this);
}

void CommonGameTopBar::confirmLogout() {
  AuthNotifier* auth = &container_.read(authProvider);
  // The handler needs the popup, which does not exist until the constructor returns, so it gets a
  // shared holder that is filled right afterwards. The QPointer inside turns null if the popup is
  // destroyed first.
  auto self = std::make_shared<QPointer<ReruraZodaruExitPopUp>>();
  // "YES" closes the popup first, then logs out.
  auto* popup = new ReruraZodaruExitPopUp(
      [self, auth] {
        if (*self) (*self)->dismiss();
        auth->logoutApi();
      },
      QStringLiteral("LOGOUT"), QStringLiteral("Are you sure you want to Logout?"));
  *self = popup;
  popup->setBarrierDismissible(true);
  popup->setBarrierColor(Qt::transparent);
  popup->open(this);
}

void CommonGameTopBar::minimise() {
  WindowManager* window = container_.read(windowAccessProvider).manager;
  if (!window) return;
  // Goes first, so the change out of full screen happens while the window is fully transparent.
  window->setOpacity(0);
  if (window->isFullScreen()) window->setFullScreen(false);
  window->minimize();
}

}  // namespace tamvi
