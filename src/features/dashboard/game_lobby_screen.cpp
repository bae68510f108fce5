/*
 * Shows the games as tabs, the selected game's sub-games as a paged grid of tiles, and opens a
 * sub-game's route on a tap. Profile and tab-selection changes lead to rebuild(), which recreates
 * tabs or tiles when their ids differ and then calls layoutAll(). Input does not edit widgets
 * directly: a tab writes the selection, an arrow moves pageOffset_, and both end in rebuild(). A
 * tile tap raises a veil that stays until the pushed route is gone again. Tabs, tiles and arrows
 * animate by reading tweens against the shared clock, with a ticker that stops once they settle.
 */
#include "features/dashboard/game_lobby_screen.h"

#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_top.h"

#include "core/app_config.h"
#include "core/routing/navigator.h"
#include "core/services/update/process_launcher.h"
#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"
#include "core/widgets/app_exit_pop_up.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "core/widgets/modal_overlay.h"
#include "features/auth/auth_notifier.h"
#include "features/auth/game_teardown.h"
#include "features/dashboard/network_image_cache.h"
#include "features/profile/profile_notifier.h"
#include "features/top_bar/common_game_top_bar.h"
#include "generated/assets.gen.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace tamvi {
namespace {

const LobbyStyle& S = kLobbyStyle;

// A network image as a view holds it. While the lobby is hidden (a game shows) it is let go,
// and read again from the image cache's disk when the lobby shows.
struct RemoteImage {
  enum class Status { Loading, Ready, Failed };
  Status status = Status::Loading;
  QImage image;

  // The callback keeps the raw addresses of this struct and of owner, so a RemoteImage must be a
  // member of the widget it is loaded for and must not be moved while a load is pending.
  void load(NetworkImageCache& cache, const QString& address, QWidget* owner) {
    url = address;
    cache.load(url, owner, [this, owner](const QImage& loaded) {
      image = loaded;
      // A null image is how a failed load is recognised.
      status = loaded.isNull() ? Status::Failed : Status::Ready;
      owner->update();
    });
  }
  void letGo() {
    // A load still running is left to finish and a failure stays a failure. Neither sets letGone,
    // so showing the widget again does not ask for them a second time.
    if (status != Status::Ready) return;
    image = QImage();
    status = Status::Loading;
    letGone = true;
  }
  void loadAgain(NetworkImageCache& cache, QWidget* owner) {
    // The flag is cleared as it is read, so one release leads to one reload. The first show after
    // construction finds it false and does nothing.
    if (std::exchange(letGone, false)) load(cache, url, owner);
  }

  QString url;
  bool letGone = false;
};

// A click as the lobby takes it: the left button pressed and released on the same item. Other
// buttons, and a press dragged off the item before its release, do nothing.
class LeftClick final {
 public:
  // Pressing another button while the left one is held overwrites the flag with false, so the left
  // release that follows is no click.
  void press(const QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }
  bool release(const QMouseEvent* event, const QWidget& item) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       item.rect().contains(event->position().toPoint());
    // Releasing another button leaves the flag alone: right down, left down, right up, left up
    // still counts as a click.
    if (event->button() == Qt::LeftButton) pressed_ = false;
    return click;
  }

 private:
  bool pressed_ = false;
};

// The dim icon shown where an image failed: a casino chip for a tab, a broken frame for a tile.
void paintFailure(QPainter& p, const QRectF& box, bool chip) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(255, 255, 255, 80), 2));
  p.setBrush(Qt::NoBrush);
  // The icon is a square of 35% of the shorter side, so a 200 by 100 box gets a 35 pixel icon at
  // its centre.
  const double d = std::min(box.width(), box.height()) * 0.35;
  const QRectF icon(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
  if (chip) {
    p.drawEllipse(icon);
    p.drawEllipse(icon.adjusted(d * 0.25, d * 0.25, -d * 0.25, -d * 0.25));
  } else {
    p.drawRoundedRect(icon, 4, 4);
    p.drawLine(icon.topLeft(), icon.bottomRight());
  }
  p.restore();
}

}  // namespace

// --- panel frame ---------------------------------------------------------------------------

double GamePanelPainter::tongueCentre() const {
  // Finds the selected tab's centre on the screen, then subtracts the panel's left margin to
  // express it in panel coordinates. With W = 1920, three tabs and a slot of 200, tab 0 is centred
  // at (1920 - 600) / 2 + 100 = 760 before that subtraction. layoutAll() places the tabs with the
  // same slot formula; changing one alone would move the tongue away from its tab.
  const double W = screenWidth_;
  const double s = S.tabW * W + S.tabSpacing;
  return (W - count_ * s) / 2 + (selected_ + 0.5) * s - S.panelX * W;
}

QPainterPath GamePanelPainter::outline(const QRectF& panel) const {
  // The path is traced clockwise from a panel corner at (0, 0) and moved into place at the end.
  // The top edge steps down by drop after 55% of the width, leaving a raised part on the left for
  // the title. paint(), gridRect() and the title box repeat that 40 as a literal, so they must
  // change together.
  const double w = panel.width(), h = panel.height();
  const double r = 25, drop = 40;
  const double tongueW = S.tabW * screenWidth_, tongueH = 120;
  const double c = tongueCentre();
  const double tl = c - tongueW / 2, tr = c + tongueW / 2;
  QPainterPath path;
  path.moveTo(r, 0);
  path.lineTo(0.55 * w - 10, 0);
  path.cubicTo(0.55 * w + 25, 0, 0.55 * w + 25, drop, 0.55 * w + 60, drop);
  path.lineTo(w - r, drop);
  path.quadTo(w, drop, w, drop + r);
  path.lineTo(w, h - r);
  path.quadTo(w, h, w - r, h);
  // The tongue under the selected tab.
  path.lineTo(tr + 25, h);
  // The corners where the tongue leaves the bottom edge curve outwards by 25 pixels, which makes
  // it flow out of the panel; its own lower corners are rounded inwards.
  path.quadTo(tr, h, tr, h + 30);
  path.lineTo(tr, h + tongueH - 30);
  path.quadTo(tr, h + tongueH, tr - 30, h + tongueH);
  path.lineTo(tl + 30, h + tongueH);
  path.quadTo(tl, h + tongueH, tl, h + tongueH - 30);
  path.lineTo(tl, h + 30);
  path.quadTo(tl, h, tl - 25, h);
  path.lineTo(r, h);
  path.quadTo(0, h, 0, h - r);
  path.lineTo(0, r);
  path.quadTo(0, 0, r, 0);
  path.closeSubpath();
  return path.translated(panel.topLeft());
}

void GamePanelPainter::paint(QPainter& p, const QRectF& panel) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QPainterPath path = outline(panel);
  // Draws the glow from wide and faint to narrow and stronger: i = 4 gives width 16 with alpha 30,
  // i = 1 gives width 4 with alpha 66. The fill comes afterwards and is painted over the inner
  // half of these strokes.
  for (int i = 4; i >= 1; --i) {
    p.setPen(QPen(QColor(S.glow.red(), S.glow.green(), S.glow.blue(), 30 + 12 * (4 - i)), i * 4));
    p.drawPath(path);
  }
  p.fillPath(path, S.panelFill);
  p.setPen(QPen(S.panelEdge, 1.2));
  p.drawPath(path);
  p.setPen(QPen(QColor(229, 57, 53, 160), 1));
  // The red line runs 3 pixels below the lowered top edge. It starts where the step's curve ends
  // and stops where the right corner begins.
  const double y = panel.top() + 40 + 3;
  p.drawLine(QPointF(panel.left() + 0.55 * panel.width() + 60, y), QPointF(panel.right() - 25, y));
  p.restore();
}

// --- tab -----------------------------------------------------------------------------------

class GameLobbyScreen::Tab final : public QWidget {
 public:
  Tab(GameLobbyScreen& lobby, int index, const QString& url, qint64 id)
      : QWidget(&lobby), lobby_(lobby), index_(index), ticker_(lobby.clock_, [this] {
          // The repaint is requested before the ticker may stop, so the settled position is still
          // painted.
          update();
          if (anim_.finished(lobby_.clock_.elapsedMs())) ticker_.stop();
        }) {
    setObjectName(QStringLiteral("tab_game_%1").arg(id));
    setCursor(Qt::PointingHandCursor);
    image_.load(lobby.images_, url, this);
  }
  void setSelected(bool selected) {
    // The first call must get past this check even when it passes false, because it sets the
    // starting value of the tween.
    if (selected == selected_ && started_) return;
    const qint64 now = lobby_.clock_.elapsedMs();
    // The first call uses a duration of 0 with equal ends, so a new tab appears in its place
    // without moving. Later calls start from the present value: a tab turned back at 0.6 runs from
    // 0.6 to 0 rather than jumping to 1 first.
    anim_ = Tween{started_ ? anim_.value(now) : (selected ? 1.0 : 0.0), selected ? 1.0 : 0.0, now,
                  started_ ? S.tabMs : 0};
    started_ = true;
    selected_ = selected;
    ticker_.start();
  }
  bool isSelected() const { return selected_; }

 protected:
  void hideEvent(QHideEvent*) override { image_.letGo(); }
  void showEvent(QShowEvent*) override { image_.loadAgain(lobby_.images_, this); }
  void mousePressEvent(QMouseEvent* event) override { click_.press(event); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The index is fixed at construction. It stays right because rebuild() replaces all tabs
    // whenever the list of ids changes.
    if (click_.release(event, *this)) lobby_.selectTab(index_);
  }
  void paintEvent(QPaintEvent*) override {
    const double v = anim_.value(lobby_.clock_.elapsedMs());
    QEasingCurve out(QEasingCurve::OutCubic);
    const double H = lobby_.height();
    const double rise = S.tabRise * H * out.valueForProgress(v);
    const double scale = 1 + (S.tabSelectedScale - 1) * v;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(S.tabOtherOpacity + (1 - S.tabOtherOpacity) * v);
    // layoutAll() sizes the widget for the selected scale, so that scale is divided out before the
    // current one is applied. With a selected scale of 1.25 and a width of 250, v = 0 draws 200
    // wide and v = 1 draws 250. The height first gives up the part reserved for the rise.
    const double w = width() / S.tabSelectedScale * scale,
                 h = (height() - S.tabRise * H) / S.tabSelectedScale * scale;
    // The picture stands on the widget's bottom edge and is lifted from there, so growing does not
    // push it below the edge.
    const QRectF box((width() - w) / 2, height() - h - rise, w, h);
    // Nothing is drawn while loading; the load callback asks for the repaint.
    if (image_.status == RemoteImage::Status::Ready) {
      p.drawImage(box, image_.image);
    } else if (image_.status == RemoteImage::Status::Failed) {
      paintFailure(p, box, true);
    }
  }

 private:
  GameLobbyScreen& lobby_;
  int index_;
  bool selected_ = false;
  bool started_ = false;
  LeftClick click_;
  RemoteImage image_;
  Tween anim_;
  // Declared after the tween its callback reads. Members are destroyed in reverse order, so the
  // ticker goes first.
  FrameTicker ticker_;
};

// --- tile ----------------------------------------------------------------------------------

class GameLobbyScreen::Tile final : public QWidget {
 public:
  Tile(GameLobbyScreen& lobby, profile::SubGame game, int position, const QString& url)
      : QWidget(&lobby), lobby_(lobby), game_(std::move(game)), ticker_(lobby.clock_, [this] {
          update();
          const qint64 now = lobby_.clock_.elapsedMs();
          // The spinner turns while the image loads; the image cache bounds that wait.
          if (entrance_.finished(now) && hover_.finished(now) &&
              image_.status != RemoteImage::Status::Loading) {
            ticker_.stop();
          }
        }) {
    setObjectName(QStringLiteral("subgame_%1").arg(game_.id.value_or(-1)));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    const qint64 now = lobby.clock_.elapsedMs();
    // Integer division gives both tiles of a column the same delay: positions 0 and 1 add none, 2
    // and 3 add one step, 8 and 9 add four. The delay lengthens the tween instead of postponing
    // its start, so all columns begin together and settle from left to right.
    entrance_ = Tween{0, 1, now, S.tileEntranceMs + (position / 2) * S.tileColumnDelayMs,
                      QEasingCurve::OutBack};
    hover_ = Tween{0, 0, now, 0};
    ticker_.start();
    image_.load(lobby.images_, url, this);
  }
  const profile::SubGame& game() const { return game_; }
  double entrance() const { return entrance_.value(lobby_.clock_.elapsedMs()); }

 protected:
  void hideEvent(QHideEvent*) override { image_.letGo(); }
  void showEvent(QShowEvent*) override {
    image_.loadAgain(lobby_.images_, this);
    if (image_.status == RemoteImage::Status::Loading) ticker_.start();  // its spinner
  }
  void enterEvent(QEnterEvent*) override { hoverTo(1); }
  void leaveEvent(QEvent*) override { hoverTo(0); }
  void mousePressEvent(QMouseEvent* event) override { click_.press(event); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (click_.release(event, *this)) lobby_.onSubGameTap(game_);
  }
  void paintEvent(QPaintEvent*) override {
    const qint64 now = lobby_.clock_.elapsedMs();
    const double v = entrance_.value(now);
    // The entrance grows the tile from 80% to full size, and the hover factor multiplies that, so
    // both can run at once.
    const double scale = (0.8 + 0.2 * v) * (1 + (S.tileHoverScale - 1) * hover_.value(now));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The entrance curve overshoots past 1, which suits the size and position but is outside the
    // range for an opacity.
    p.setOpacity(std::clamp(v, 0.0, 1.0));
    // The 6 pixel margin leaves room for the tile to grow on hover or overshoot before the
    // widget's edge cuts it.
    const QRectF base = QRectF(rect()).adjusted(6, 6, -6, -6);
    const QSizeF size = base.size() * scale;
    QRectF box(base.center() - QPointF(size.width() / 2, size.height() / 2), size);
    // The tile drops in from above: 50 pixels high at v = 0, in place at v = 1, and slightly below
    // while the curve overshoots.
    box.translate(0, -(1 - v) * 50);
    QPainterPath rounded;
    rounded.addRoundedRect(box, 14, 14);
    p.setClipPath(rounded);
    switch (image_.status) {
      case RemoteImage::Status::Ready: {
        // Covers the tile, proportions kept.
        const QSizeF own = image_.image.size();
        // The larger ratio fills both directions and the clip path removes the excess. A 200 by
        // 100 image in a 100 by 100 box gets k = 1 and loses 50 pixels on each side.
        const double k = std::max(box.width() / own.width(), box.height() / own.height());
        const QSizeF drawn = own * k;
        p.drawImage(QRectF(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn),
                    image_.image);
        break;
      }
      case RemoteImage::Status::Loading: {
        p.fillPath(rounded, QColor(255, 255, 255, 20));
        p.setPen(QPen(S.red, 3, Qt::SolidLine, Qt::RoundCap));
        const QRectF spin(box.center() - QPointF(10, 10), QSizeF(20, 20));
        // Qt measures arcs in sixteenths of a degree. The start angle makes one turn a second, so
        // 250 ms gives 90 degrees, passed as 1440; the arc itself spans 270 degrees.
        p.drawArc(spin, int(now % 1000 * 360 / 1000) * 16, 270 * 16);
        break;
      }
      case RemoteImage::Status::Failed:
        p.fillPath(rounded, QColor(255, 255, 255, 12));
        paintFailure(p, box, false);
        break;
    }
  }

 private:
  void hoverTo(double target) {
    const qint64 now = lobby_.clock_.elapsedMs();
    // Starting from the current value keeps the size steady when the pointer leaves before the
    // growth has ended.
    hover_ = Tween{hover_.value(now), target, now, S.tileHoverMs};
    ticker_.start();
  }

  GameLobbyScreen& lobby_;
  // A copy, because page() returns a temporary list that is gone after rebuild().
  profile::SubGame game_;
  LeftClick click_;
  RemoteImage image_;
  Tween entrance_;
  Tween hover_;
  FrameTicker ticker_;
};

// --- page arrow ----------------------------------------------------------------------------

class GameLobbyScreen::Arrow final : public QWidget {
 public:
  Arrow(GameLobbyScreen& lobby, AssetGenImage image, std::function<void()> onTap)
      : QWidget(&lobby),
        lobby_(lobby),
        image_(image),
        onTap_(std::move(onTap)),
        ticker_(lobby.clock_, [this] {
          update();
          if (hover_.finished(lobby_.clock_.elapsedMs())) ticker_.stop();
        }) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    hover_ = Tween{0, 0, 0, 0};
  }

 protected:
  void enterEvent(QEnterEvent*) override { hoverTo(1); }
  void leaveEvent(QEvent*) override { hoverTo(0); }
  void mousePressEvent(QMouseEvent* event) override { click_.press(event); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (click_.release(event, *this) && onTap_) onTap_();
  }
  void paintEvent(QPaintEvent*) override {
    const double v = hover_.value(lobby_.clock_.elapsedMs());
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(0.8 + 0.2 * std::clamp(v, 0.0, 1.0));
    // At rest the arrow fills 1 / 1.2 of the widget, and at v = 1 all of it. layoutAll() makes the
    // widget 1.2 times the resting height to match.
    const double scale = (1 + 0.2 * v) / 1.2;
    const QSizeF size = QSizeF(width(), height()) * scale;
    image_.paint(
        p, QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size));
  }

 private:
  void hoverTo(double target) {
    const qint64 now = lobby_.clock_.elapsedMs();
    hover_ = Tween{hover_.value(now), target, now, S.arrowMs, QEasingCurve::OutBack};
    ticker_.start();
  }
  GameLobbyScreen& lobby_;
  AssetGenImage image_;
  std::function<void()> onTap_;
  LeftClick click_;
  Tween hover_;
  FrameTicker ticker_;
};

// --- the lobby -----------------------------------------------------------------------------

GameLobbyScreen::GameLobbyScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      clock_(container.read(clockProvider)),
      profile_(container.read(profileProvider)),
      auth_(container.read(authProvider)),
      utils_(container.read(utilsProvider)),
      selected_(container.read(dashboardSelectedIndexProvider)),
      images_(container.read(networkImageCacheProvider)),
      apiBase_(container.read(appConfigProvider).apiBase) {
  setObjectName("gameLobbyScreen");
  // Needed for keyPressEvent() to receive Escape and Back.
  setFocusPolicy(Qt::StrongFocus);
  topBar_ = new rerura::ReruraZodaruTop(container, true, this);
  left_ = new Arrow(*this, assets::icon::leftDashPolygon, [this] { previousPage(); });
  left_->setObjectName("pageLeft");
  right_ = new Arrow(*this, assets::icon::rightDashPoylgon, [this] { nextPage(); });
  right_->setObjectName("pageRight");
  gridSpinner_ = new DottedCircularProgressIndicator(clock_, 18, S.red, 8, this);
  gridSpinner_->setObjectName("gameListSpinner");
  veil_ = new QWidget(this);
  veil_->setObjectName("navigatingVeil");
  veil_->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 115);"));
  auto* veilSpinner = new DottedCircularProgressIndicator(clock_, 22, S.amber, 8, veil_);
  // layoutAll() looks the spinner up by this name to centre it, so both must be renamed together.
  veilSpinner->setObjectName("navigatingSpinner");
  veil_->hide();

  profile_.listen(this, [this](const ProfileState& state) { onProfileChanged(state); });
  selected_.listen(this, [this](int) {
    pageOffset_ = 0;  // a tab change shows the new game's first page
    rebuild();
  });
  // A session error pending on arrival (raised by the login's profile) is shown too.
  if (profile_.state().sessionError) onProfileChanged(profile_.state());
  rebuild();
  // Queued, so enter() runs from the event loop after construction has finished. With this as the
  // context object, the call is dropped if the lobby is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { enter(); }, Qt::QueuedConnection);
}

void GameLobbyScreen::enter() {
  // A copy taken before any request, so the choices below rest on the state at arrival and not on
  // what the calls change meanwhile.
  const ProfileState arrival = profile_.state();
  container_.read(gameTeardownProvider).silenceForAccountScreen();
  QPointer<GameLobbyScreen> self(this);
  // The profile reply can come after the lobby is gone, so the pointer is checked before use.
  auto loadGames = [self, arrival] {
    if (self && arrival.gameListData.isEmpty()) self->profile_.gameListApi();
  };
  // A missing profile is fetched first and the game list is asked for from its callback. The
  // callback's argument is ignored, so the list is requested whatever it says.
  if (!arrival.profileData) {
    profile_.profileApi([loadGames](const QString&) { loadGames(); });
  } else {
    loadGames();
  }
}

void GameLobbyScreen::onProfileChanged(const ProfileState& state) {
  // This runs on each profile change, so the text is compared with the last one to keep an
  // unchanged error from opening the dialog again.
  if (state.sessionError && state.sessionError != lastSessionError_) {
    const QString text = *state.sessionError;
    // The title is the text before the first colon and the message the text after the last.
    // "Session expired: Log in again" gives "Session expired" and "Log in again"; without a colon
    // both are the whole text.
    const QString title = text.section(QLatin1Char(':'), 0, 0).trimmed();
    const QString message = text.section(QLatin1Char(':'), -1).trimmed();
    // The dialog's callback captures the notifiers instead of this, so it does not depend on the
    // lobby still existing.
    AuthNotifier* auth = &auth_;
    ProfileNotifier* profile = &profile_;
    utils_.showSessionExpiredDialog(this, title, message, [auth, profile] {
      auth->logoutApi();
      profile->clearSessionError();
    });
  }
  // Also stores an empty value once the error is cleared, so the same text raised later opens the
  // dialog again.
  lastSessionError_ = state.sessionError;
  rebuild();
}

const profile::Datum* GameLobbyScreen::mainGame() const {
  const auto& list = profile_.state().gameListData;
  if (list.isEmpty()) return nullptr;
  const int index = selected_.state();
  // An index outside the list falls back to the first game. The result points into the profile's
  // list, so it must be used before that list changes.
  return index >= 0 && index < list.size() ? &list[index] : &list.first();
}

QList<profile::SubGame> GameLobbyScreen::page() const {
  const profile::Datum* game = mainGame();
  if (!game) return {};
  // mid() returns a shorter list at the end and an empty one past it, so a partly filled last page
  // needs no special case.
  return game->subGames.mid(pageOffset_, S.pageSize);
}

bool GameLobbyScreen::leftArrowShown() const { return pageOffset_ > 0; }

bool GameLobbyScreen::rightArrowShown() const {
  const profile::Datum* game = mainGame();
  // If a page holds 10 and a game has 23 sub-games, offset 10 shows the arrow since 20 < 23, and
  // offset 20 hides it since 30 is not.
  return game && pageOffset_ + S.pageSize < game->subGames.size();
}

void GameLobbyScreen::nextPage() {
  // Has no upper limit of its own; it relies on the right arrow being visible only when a further
  // sub-game exists.
  pageOffset_ += S.pageSize;
  rebuild();
}

void GameLobbyScreen::previousPage() {
  const profile::Datum* game = mainGame();
  // Stops at the first page, and at offset 0 when there is no game at all.
  pageOffset_ = std::clamp(pageOffset_ - S.pageSize, 0, game ? int(game->subGames.size()) : 0);
  rebuild();
}

void GameLobbyScreen::selectTab(int index) {
  // The tab already shown as selected: nothing changes, the page stays.
  const profile::Datum* main = mainGame();
  // Compares with the index really shown, not the stored one. If 5 is stored but there are three
  // games, tab 0 is shown, and tapping it changes nothing.
  if (main && main - profile_.state().gameListData.constData() == index) return;
  selected_.select(index);
}

std::optional<QString> GameLobbyScreen::routeFor(const profile::SubGame& game) {
  // A missing id becomes -1, which matches no id below, so the name alone decides.
  const qint64 id = game.id.value_or(-1);
  const QString name = game.subGameName.value_or(QString()).toLower();
  const bool joker = name.contains(QLatin1String("joker"));
  const bool timer = name.contains(QLatin1String("timer"));
  // Tested before the joker-only rule: a name with both "joker" and "timer" goes here, and one
  // with "joker" alone goes to the next route. Id 7 comes here whatever its name.
  if (id == 7 || (joker && timer)) return QStringLiteral("/quorloJoker");
  if (id == 13 || id == 33 || (joker && !timer) || name.contains(QLatin1String("quorlo 12"))) {
    return QStringLiteral("/ruror12");
  }
  if (id == 11) return QStringLiteral("/reruraZodaru");
  return std::nullopt;
}

void GameLobbyScreen::onSubGameTap(const profile::SubGame& game) {
  if (isNavigating_) return;
  if (utils_.isRedundantClick()) return;
  const QString disabled = QStringLiteral("This game is currently disabled.");
  // Checked before routeFor(), where the name could otherwise still find a route for this id.
  if (game.id == 10) return utils_.show(disabled, this);
  const std::optional<QString> route = routeFor(game);
  if (!route) return utils_.show(disabled, this);
  Navigator* navigator = rootNavigator();
  // Leaves before the flag and veil are set, since nothing would clear them without a navigator.
  if (!navigator) return;
  isNavigating_ = true;
  veil_->show();
  veil_->raise();
  if (*route == QLatin1String("/reruraZodaru")) {
    container_.read(gameTeardownProvider).setReruraZodaruType();
  }
  navigator->pushNamed(*route);
  // Must follow the push, because watchReturn() counts the pushed route as part of the depth.
  watchReturn(*route);
}

// Clears the busy veil once the game's route has been popped back to this lobby.
void GameLobbyScreen::watchReturn(const QString& route) {
  Navigator* navigator = rootNavigator();
  // The depth includes the game's own route. If the push makes it 2, a further page at 3 and a
  // return to 2 are ignored, and the drop to 1 clears the veil.
  const int depth = navigator->routeNames().size();
  if (navigator->topRouteName() != route) {  // the push failed
    isNavigating_ = false;
    veil_->hide();
    return;
  }
  // The handler has to disconnect itself, but its connection exists only after connect() returns.
  // The shared object lets the lambda hold a place that is filled in afterwards.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection =
      connect(navigator, &Navigator::routesChanged, this, [this, navigator, depth, connection] {
        if (navigator->routeNames().size() >= depth) return;
        disconnect(*connection);
        isNavigating_ = false;
        veil_->hide();
      });
}

void GameLobbyScreen::requestBack() {
  AuthNotifier* auth = &auth_;
  ProcessLauncher* launcher = &container_.read(processLauncherProvider);
  auto* popup = new AppExitPopUp(
      container_, AppExitPopUp::Actions{[auth] { auth->logoutApi(); },
                                        [launcher] { launcher->exitApplication(0); }});
  // Sets the present value first; the subscription below then passes on later changes of the
  // loading flag.
  popup->setLoading(auth_.state().loading);
  auth_.select(
      popup, [](const AuthState& s) { return s.loading; },
      [popup](bool loading) { popup->setLoading(loading); });
  popup->open(this);
}

void GameLobbyScreen::keyPressEvent(QKeyEvent* event) {
  // Both keys open the exit pop-up instead of leaving at once. Accepting the event keeps it from
  // going on to the parent widget.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    requestBack();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void GameLobbyScreen::rebuild() {
  const auto& list = profile_.state().gameListData;
  QList<qint64> tabIds;
  for (const auto& game : list) tabIds << game.id.value_or(-1);
  // Tabs are kept while ids and count stay the same, so ordinary profile updates do not restart
  // their images and animations.
  if (tabIds != tabIds_ || int(tabs_.size()) != list.size()) {
    // A tab's own mouse release can lead here through the selection, so deletion waits for the
    // event loop instead of destroying a widget whose handler is running.
    for (Tab* tab : tabs_) tab->deleteLater();
    tabs_.clear();
    for (int i = 0; i < list.size(); ++i) {
      auto* tab = new Tab(*this, i, resolveImageUrl(apiBase_, list[i].gameImage), tabIds[i]);
      // A child added to a parent that is already visible stays hidden until shown. Tiles get the
      // same through setVisible() below.
      tab->show();
      tabs_.push_back(tab);
    }
    tabIds_ = tabIds;
  }
  const profile::Datum* main = mainGame();
  const int selectedIndex = main ? int(main - list.constData()) : 0;
  for (int i = 0; i < int(tabs_.size()); ++i) tabs_[i]->setSelected(i == selectedIndex);

  const QList<profile::SubGame> shown = page();
  QList<qint64> tileIds;
  for (const auto& game : shown) tileIds << game.id.value_or(-1);
  // Another page or game brings other ids, so its tiles are built anew and play their entrance.
  if (tileIds != tileIds_) {
    for (Tile* tile : tiles_) tile->deleteLater();
    tiles_.clear();
    for (int i = 0; i < shown.size(); ++i) {
      auto* tile = new Tile(*this, shown[i], i, resolveImageUrl(apiBase_, shown[i].subGameImage));
      tiles_.push_back(tile);
    }
    tileIds_ = tileIds;
  }
  const bool loading = profile_.state().isGameListLoading;
  // Hiding tiles during a list load also releases their ready images; showing them again reads
  // those back through the cache.
  for (Tile* tile : tiles_) tile->setVisible(!loading);
  gridSpinner_->setVisible(loading);
  left_->setVisible(!loading && leftArrowShown());
  right_->setVisible(!loading && rightArrowShown());
  // Comes after the widgets are made, because new tabs and tiles have no geometry yet. The
  // update() that follows repaints the tongue and title, which the lobby draws itself.
  layoutAll();
  update();
}

QRectF GameLobbyScreen::panelRect() const {
  const double W = width(), H = height();
  return QRectF(S.panelX * W, S.panelTop * H, W - 2 * S.panelX * W,
                H - S.panelBottom * H - S.panelTop * H);
}

QRectF GameLobbyScreen::gridRect() const {
  const QRectF panel = panelRect();
  // The fixed 40 skips the panel's stepped top edge. A panel of 1000 by 600 loses 30 on each side,
  // 40 + 72 at the top and 24 at the bottom, leaving a grid of 940 by 464.
  return panel.adjusted(panel.width() * 0.03, 40 + panel.height() * 0.12, -panel.width() * 0.03,
                        -panel.height() * 0.04);
}

void GameLobbyScreen::layoutAll() {
  const double W = width(), H = height();
  topBar_->setGeometry(0, 0, width(), qRound(H * kTopBarStyle.barH));
  const QRectF grid = gridRect();
  // Five columns share what remains between the arrows. A grid 1000 wide with an inset of 10 and
  // an arrow size of 40 gives (1000 - 20 - 80) / 5 = 180 for each.
  const double cellW = (grid.width() - 2 * S.arrowInset - 2 * S.arrowH * H) / 5;
  const double cellH = grid.height() / 2;
  const double gridLeft = grid.left() + S.arrowInset + S.arrowH * H;
  for (int i = 0; i < int(tiles_.size()); ++i) {
    // Fills column by column: tile 0 is at the top left, tile 1 below it, tile 2 at the top of the
    // next column. The entrance delay in Tile uses the same pairing.
    const int column = i / 2, row = i % 2;
    tiles_[i]->setGeometry(
        QRectF(gridLeft + column * cellW, grid.top() + row * cellH, cellW, cellH).toRect());
  }
  // The extra 1.2 is room for the hover growth. The width comes to 1.2 * 0.7 = 0.84 of the resting
  // height, which fits in the space kept beside the tiles.
  const double arrowH = S.arrowH * H * 1.2, arrowW = arrowH * 0.7;
  left_->setGeometry(
      QRectF(grid.left() + S.arrowInset, grid.center().y() - arrowH / 2, arrowW, arrowH).toRect());
  right_->setGeometry(
      QRectF(grid.right() - S.arrowInset - arrowW, grid.center().y() - arrowH / 2, arrowW, arrowH)
          .toRect());
  gridSpinner_->move(
      (grid.center() - QPointF(gridSpinner_->width(), gridSpinner_->height()) / 2).toPoint());
  const int n = int(tabs_.size());
  const double slot = S.tabW * W + S.tabSpacing;
  const double tabsLeft = (W - n * slot) / 2;
  for (int i = 0; i < n; ++i) {
    const double h = (S.tabH + S.tabRise) * H * S.tabSelectedScale;
    const double w = S.tabW * W * S.tabSelectedScale;
    const double centre = tabsLeft + (i + 0.5) * slot;
    tabs_[i]->setGeometry(
        QRectF(centre - w / 2, H - S.tabH * H - H * 0.035 - S.tabRise * H, w, h).toRect());
  }
  veil_->setGeometry(rect());
  if (auto* spinner = veil_->findChild<QWidget*>("navigatingSpinner")) {
    spinner->move(width() / 2 - spinner->width() / 2, height() / 2 - spinner->height() / 2);
  }
  // Newly made tabs and tiles are stacked above older children, so the bar is raised over them.
  // The veil is raised last so that it covers everything and takes the clicks while a game opens.
  topBar_->raise();
  veil_->raise();
}

void GameLobbyScreen::resizeEvent(QResizeEvent*) { layoutAll(); }

void GameLobbyScreen::hideEvent(QHideEvent*) {
  assets::authBg.evict();
  assets::dasboardGridBg.evict();
  images_.forgetDecoded();  // the tabs and tiles let go of theirs as they hide
}

void GameLobbyScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  ImageOptions cover;
  cover.fit = ImageFit::cover;
  assets::authBg.paint(p, rect(), cover);
  // The gradient runs from the bottom edge up: 95% black at the bottom, behind the tabs, fading to
  // 40% at the top.
  QLinearGradient veil(0, height(), 0, 0);
  veil.setColorAt(0, QColor(0, 0, 0, qRound(0.95 * 255)));
  veil.setColorAt(1, QColor(0, 0, 0, qRound(0.40 * 255)));
  p.fillRect(rect(), veil);
  const double W = width(), H = height();
  const double logoH = S.logoH * H;
  assets::logo::tqLogo.paint(p, QRectF(W - logoH * 2.2 - W * 0.02, H * 0.065, logoH * 2.2, logoH));

  const auto& list = profile_.state().gameListData;
  const profile::Datum* main = mainGame();
  const int selectedIndex = main ? int(main - list.constData()) : 0;
  const QRectF panel = panelRect();
  // Gets the full screen width because the tabs are spaced across the screen, not across the
  // panel.
  GamePanelPainter(selectedIndex, int(list.size()), W).paint(p, panel);
  if (main) {
    QFont font(QStringLiteral("Poppins"));
    // Keeps the title readable in a very low window and the pixel size above zero, as Qt requires;
    // a height of 1080 gives 43.
    font.setPixelSize(qMax(10, int(H * 0.04)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 214, 90));
    // The box takes half the panel's width, so it ends before the top edge steps down at 55%.
    p.drawText(QRectF(panel.left() + 30, panel.top(), panel.width() * 0.5, 40 + H * 0.05),
               Qt::AlignLeft | Qt::AlignVCenter, main->gameName.value_or(QString()).toUpper());
  }
  ImageOptions fill;
  fill.fit = ImageFit::fill;
  // Painted after the panel so it lies on the fill; the tiles are child widgets and appear above
  // it.
  assets::dasboardGridBg.paint(p, gridRect(), fill);
}

}  // namespace tamvi
