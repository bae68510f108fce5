/*
 * Runs the loading sequence before a card game and draws the screen meanwhile. The profile request
 * comes first, then today's results, then the socket connections, a settling delay and the bar's
 * run to full, after which the game's content is shown. The reply callbacks lead from one step to
 * the next, while a watchdog timer runs beside them. The watchdog can set abandoned_, which stops
 * late replies from continuing, and finish sets initialized_, which silences the watchdog and the
 * painting.
 */
#include "features/card_games/presentation/screens/card_game_loading_screen.h"

#include "core/assets/fonts.h"
#include "core/routing/navigator.h"
#include "core/services/connectivity/connectivity_notifier.h"
#include "core/services/presence/online_offline_socket_notifier.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/show_marquee.h"
#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"
#include "core/widgets/design_metrics.h"
#include "core/widgets/modal_overlay.h"
#include "features/card_games/card_log.h"
#include "features/profile/profile_notifier.h"
#include "generated/assets.gen.h"

#include <QPainter>
#include <QPointer>
#include <QRadialGradient>

namespace tamvi::cards {

CardGameLoadingScreen::CardGameLoadingScreen(ProviderContainer& container,
                                             const CardLoadingStyle& style, CardLoadingHooks hooks,
                                             ContentBuilder content, QWidget* parent)
    : LoadingScreen(container.read(clockProvider), style, std::move(content), parent),
      container_(container),
      style_(style),
      hooks_(std::move(hooks)),
      ticker_(clock_, [this] { update(); }) {
  setObjectName("cardGameLoadingScreen");
  ticker_.start();
  watchdog_ = clock_.createTimer([this] { watchdog(); });
  // Started before the sequence, so its time covers every step up to finish, the settling delay
  // and the bar included.
  watchdog_->start(style_.watchdogMs);
  // After the first frame.
  clock_.singleShot(0, this, [this] {
    if (style_.hideMarquee) container_.read(showMarqueeProvider).set(false);
    startSequence();
  });
}

QString CardGameLoadingScreen::progressText() const {
  // The cast cuts off the fraction: a progress of 0.999 shows 99%, and 100% appears only once the
  // bar is full.
  return style_.title + QString::number(int(progress() * 100)) + QLatin1Char('%');
}

void CardGameLoadingScreen::watchdog() {
  if (initialized_) return;
  // Without watchdogEndsVisit the text is only a message: no flag changes, and the sequence goes
  // on when its reply comes.
  if (!style_.watchdogEndsVisit) {
    container_.read(utilsProvider).show(style_.watchdogText, this);
    return;
  }
  // The visit ends here, also while a request is still out: its late reply must neither open
  // the game nor start a socket.
  abandoned_ = true;
  ticker_.stop();
  qCDebug(lcCards).noquote() << "Loading watchdog: the visit ends"
                             << (inFlight_ ? "with a request still running" : "");
  container_.read(utilsProvider).show(style_.watchdogText, this);
  if (Navigator* navigator = enclosingNavigator(this); navigator && navigator->canPop()) {
    navigator->pop();
  }
}

void CardGameLoadingScreen::startSequence() {
  if (style_.clearServerError) container_.read(connectivityProvider).clearServerError();
  QPointer<CardGameLoadingScreen> self(this);
  ProfileNotifier& profile = container_.read(profileProvider);
  // Either the results step waits for the profile reply, or the request is sent and the sequence
  // moves on at once. The reply may come after the screen is destroyed, so the callback tests the
  // QPointer before it reads any member.
  if (style_.waitForProfile) {
    inFlight_ = true;
    profile.profileApi([self](const QString&) {
      if (!self || self->abandoned_) return;
      self->inFlight_ = false;
      self->afterProfile();
    });
  } else {
    profile.profileApi();
    afterProfile();
  }
}

void CardGameLoadingScreen::afterProfile() {
  const std::optional<QString> id = hooks_.userId ? hooks_.userId() : std::nullopt;
  // Without a user id or a fetch hook there is nothing to load, and the sequence goes straight to
  // the connections.
  if (!id || !hooks_.fetchResult) {
    afterResults();
    return;
  }
  // Must be set before the hook is called: the hook may run its callback at once when no load is
  // running. Set afterwards, the flag would still be false in that callback, which would then
  // return without going on.
  inFlight_ = true;
  QPointer<CardGameLoadingScreen> self(this);
  const QString today = clock_.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
  hooks_.fetchResult(this, *id, today, [self] {
    // The flag also makes the callback count once: a second call finds it cleared and cannot
    // connect or start the bar again.
    if (!self || !self->inFlight_) return;
    self->inFlight_ = false;
    if (!self->abandoned_) self->afterResults();
  });
}

void CardGameLoadingScreen::afterResults() {
  if (abandoned_) return;
  // The sockets connect before the settling delay, so the engine can already take ticks while the
  // bar is still filling.
  if (hooks_.connectToServer) hooks_.connectToServer();
  const std::optional<QString> session = container_.read(userSessionProvider).state();
  container_.read(onlineOfflineSocketProvider).connectSocket(session.value_or(QString()));
  clock_.singleShot(style_.settleMs, this, [this] { runBarToFull([this] { finish(); }); });
}

void CardGameLoadingScreen::finish() {
  // The bar may reach its end after the watchdog has ended the visit; the content must not open
  // then.
  if (initialized_ || abandoned_) return;
  watchdog_->stop();
  initialized_ = true;
  ticker_.stop();
  // The game covers the loading look from now on: its logo, decoded and drawn at each size of
  // its growth, goes too (the lobby draws it again when it shows), and so does its backdrop, a
  // full-screen picture (the board draws its own from the stored bytes).
  assets::logo::tqLogo.evict();
  if (style_.backdrop) style_.backdrop->evict();
  showContent();
}

void CardGameLoadingScreen::paintEvent(QPaintEvent*) {
  if (initialized_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.fillRect(rect(), Qt::black);
  if (style_.backdrop) {
    ImageOptions fill;
    fill.fit = ImageFit::fill;
    style_.backdrop->paint(p, rect(), fill);
    p.fillRect(rect(), QColor(0, 0, 0, 166));  // 65 % black
  } else {
    // The radius is 1.2 times half the longer side: a 1920 by 1080 window gives 1152, just beyond
    // its corners at about 1101, so the glow fades almost to black there.
    QRadialGradient glow(rect().center(), 1.2 * std::max(width(), height()) / 2.0);
    glow.setColorAt(0, style_.glow);
    glow.setColorAt(1, Qt::black);
    p.fillRect(rect(), glow);
  }
  const DesignMetrics m(size());
  const double logoH = m.h(style_.logoH) * logoGrowth();
  const double titlePx = m.w(style_.titleOfW);
  const double pleasePx = m.w(style_.pleaseWaitOfW);
  // The second text height includes the 10 px gap above that line: 20 px text takes 20 * 1.6 + 10
  // = 42. A size of zero drops both line and gap.
  const double textH1 = titlePx * 1.5, textH2 = pleasePx > 0 ? pleasePx * 1.6 + 10 : 0;
  const double total = logoH + 40 + style_.barH + style_.gapAfterBar + textH1 + textH2;
  // The total includes the logo's current growth, so the whole block is centred anew at each
  // paint.
  double y = (height() - total) / 2;
  const AssetGenImage& logo = assets::logo::tqLogo;
  const QSizeF own = logo.size();
  // The width follows the logo's own proportions; a picture without a height falls back to a
  // square instead of dividing by zero.
  const double logoW = own.height() > 0 ? logoH * own.width() / own.height() : logoH;
  logo.paint(p, QRectF((width() - logoW) / 2, y, logoW, logoH));
  y += logoH + 40;
  const QRectF bar((width() - m.w(style_.barW)) / 2, y, m.w(style_.barW), style_.barH);
  p.setPen(QPen(style_.barBorder, 1));
  p.setBrush(QColor(255, 255, 255, 26));
  p.drawRoundedRect(bar, style_.barRadius, style_.barRadius);
  p.setPen(Qt::NoPen);
  p.setBrush(style_.amber);
  const double filled = bar.width() * std::clamp(progress(), 0.0, 1.0);
  if (filled > 0) {
    p.drawRoundedRect(QRectF(bar.left(), bar.top(), filled, bar.height()),
                      std::min(style_.barRadius, filled / 2), style_.barRadius);
  }
  y += style_.barH + style_.gapAfterBar;
  p.setPen(Qt::white);
  p.setFont(Fonts::poppinsFont(titlePx, 700));
  p.drawText(QRectF(0, y, width(), textH1), Qt::AlignCenter, progressText());
  y += textH1 + 10;
  if (pleasePx > 0) {
    // The opacity stays on the painter for whatever follows, so the pulsing line is drawn last.
    p.setOpacity(pulse());
    p.setPen(style_.amber);
    p.setFont(Fonts::poppinsFont(pleasePx, 400));
    p.drawText(QRectF(0, y, width(), pleasePx * 1.6), Qt::AlignCenter,
               QStringLiteral("PLEASE WAIT"));
  }
}

}  // namespace tamvi::cards
