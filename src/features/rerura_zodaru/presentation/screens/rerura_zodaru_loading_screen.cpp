/*
 * Runs the start-up steps one after another while painting the loading look, then hands over to
 * the content. The chain goes through two turns of the event loop and two requests: reset the
 * round, prepare callbacks and art, fetch the profile, fetch the results, open the sockets, fill
 * the bar, finish. One ticker follows the logo and the bar and stops itself when neither moves;
 * the other repaints the blinking text. Painting and the partial repaint rectangles both rest on
 * layout(), so they have to agree with it. Once isReady_ is set, nothing is painted here.
 */
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_loading_screen.h"

#include "core/assets/fonts.h"
#include "core/services/connectivity/connectivity_notifier.h"
#include "core/services/presence/online_offline_socket_notifier.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/show_marquee.h"
#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"
#include "core/widgets/design_metrics.h"
#include "features/profile/profile_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"
#include "generated/assets.gen.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace tamvi::rerura {
namespace {
const LoadingStyle& S = kLoadingStyle;
}

// clock_ belongs to the base class, which is built before the members, so both tickers can be
// initialised from it here.
ReruraZodaruLoadingScreen::ReruraZodaruLoadingScreen(ProviderContainer& container,
                                                     ContentBuilder content, QWidget* parent)
    : LoadingScreen(container.read(clockProvider), kLoadingStyle, std::move(content), parent),
      container_(container),
      ticker_(clock_, [this] { frame(); }),
      blinkTicker_(
          clock_, [this] { update(blinkRect()); }, FrameTicker::kLoopFrameMs) {
  setObjectName("reruraZodaruLoadingScreen");
  ticker_.start();
  blinkTicker_.start();
  // After 45000 ms the notice is shown, unless loading has ended or the screen is hidden at that
  // moment. finish() stops the timer.
  slowLoadingTimer_ = clock_.createTimer([this] {
    if (isReady_ || !isVisible()) return;
    container_.read(utilsProvider).show(QString::fromLatin1(kSlowNotice), this);
  });
  slowLoadingTimer_->start(S.slowLoadingMs);
  // After the first frame.
  clock_.singleShot(0, this, [this] {
    container_.read(showMarqueeProvider).set(false);
    runSequence();
  });
}

// The notifiers come from the container, not from this widget, so what they still hold from
// earlier play is reset before new data is asked for.
void ReruraZodaruLoadingScreen::runSequence() {
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  engine.clearRepeatBets();
  engine.clearBets();
  engine.clearResult();
  engine.clearLocalTotals();
  engine.resetWheel();
  container_.read(reruraZodaruResultProvider).reset();
  clock_.singleShot(0, this, [this] {
    container_.read(reruraZodaruProvider).initializeWheelCallbacks();
    container_.read(connectivityProvider).clearServerError();
    // Decoding failures are the catalogue's to log; nothing stops here.
    for (const AssetGenImage& image :
         {assets::rerura_zodaru::reruraZodaruBg, assets::rerura_zodaru::firstWheel,
          assets::rerura_zodaru::secondWheel, assets::rerura_zodaru::thirdWheel}) {
      image.precache();
    }
    // The reply may come after the screen has been deleted: the guarded pointer is then null and
    // the chain ends here. The reply's text is ignored, so the sequence goes on whatever it says.
    QPointer<ReruraZodaruLoadingScreen> self(this);
    container_.read(profileProvider).profileApi([self](const QString&) {
      if (self) self->loadResults();
    });
  });
}

// The results' callback is the one way on to connectSockets(); until it is called the bar stays
// short of full.
void ReruraZodaruLoadingScreen::loadResults() {
  QPointer<ReruraZodaruLoadingScreen> self(this);
  ResultRequestOptions options;
  options.shouldInitialLoading = true;
  container_.read(reruraZodaruResultProvider)
      .reruraZodaruResultApi(QString(), 6, 0, 2, options, [self] {
        if (self) self->connectSockets();
      });
}

void ReruraZodaruLoadingScreen::connectSockets() {
  container_.read(reruraZodaruProvider).connectToServer();
  container_.read(onlineOfflineSocketProvider)
      .connectSocket(container_.read(userSessionProvider).state());
  // finish() runs when the bar is full: nothing here waits for the sockets to be connected.
  runBarToFull([this] { finish(); });
  ticker_.start();  // after the bar's new run, which keeps it going
}

// isReady_ is set before showContent(), so a repaint that comes in between already returns at once
// from paintEvent().
void ReruraZodaruLoadingScreen::finish() {
  slowLoadingTimer_->stop();
  isReady_ = true;
  ticker_.stop();
  blinkTicker_.stop();
  backdrop_.invalidate();
  // The game covers the loading look from now on: its logo, decoded and drawn at each size of
  // its growth, goes too (the lobby draws it again when it shows).
  assets::logo::tqLogo.evict();
  showContent();
}

void ReruraZodaruLoadingScreen::resizeEvent(QResizeEvent* event) {
  // The glow is centred on the widget and scaled to its width, so a new size needs a new backdrop.
  backdrop_.invalidate();
  LoadingScreen::resizeEvent(event);
}

// The logo grows for its first two seconds and the bar runs until it is full; past that only
// the bar's end moves, so only the bar repaints (and the blinking line on its own ticker).
void ReruraZodaruLoadingScreen::frame() {
  const qint64 now = clock_.elapsedMs();
  // One frame more than the growth time still counts as growing, so the full-size logo is painted
  // before the repaints narrow to the bar.
  const bool growing = now - startMs() < S.logoGrowMs + FrameTicker::kFrameMs;
  // Whole pixels: with a rectangle 400 wide, progress 0.506 and 0.507 both give 202, and the
  // second step repaints nothing.
  const int filled = int(barRect().width() * progress());
  if (growing) {
    update();
  } else if (filled != shownFill_) {
    update(barRect());
  }
  shownFill_ = filled;
  // The bar can rest while a request is pending; connectSockets() starts the ticker again for the
  // last run.
  if (!growing && !barMoving()) ticker_.stop();
}

// Stacks the logo, the bar and the two texts and centres the stack, so while the logo grows
// everything below it moves too. At scale 1 the texts are 32 and 18 high, and the part below the
// logo takes 24 + 12 + 18 + 32 + 8 + 18 = 112.
ReruraZodaruLoadingScreen::Layout ReruraZodaruLoadingScreen::layout() const {
  const DesignMetrics m(size());
  Layout l;
  // Widths up to 1000 are measured against 800 and wider ones against 1920, so both 800 and 1920
  // give scale 1.
  l.s = m.W > 1000 ? m.W / 1920 : m.W / 800;
  const double logoH = m.h(S.logoH) * logoGrowth();
  const double barW = m.w(S.barW);
  const double textH1 = 20 * l.s * 1.6, textH2 = 10 * l.s * 1.8;
  const double total = logoH + 24 + S.barH + 18 + textH1 + 8 + textH2;
  double y = (height() - total) / 2;
  const QSizeF own = assets::logo::tqLogo.size();
  // Keeps the logo's own proportions; a logo without a height gets a square box instead of a
  // division by zero.
  const double logoW = own.height() > 0 ? logoH * own.width() / own.height() : logoH;
  l.logo = QRectF((width() - logoW) / 2, y, logoW, logoH);
  y += logoH + 24;
  l.bar = QRectF((width() - barW) / 2, y, barW, S.barH);
  y += S.barH + 18;
  l.loading = QRectF(0, y, width(), textH1);
  y += textH1 + 8;
  l.wait = QRectF(0, y, width(), textH2);
  return l;
}

QRect ReruraZodaruLoadingScreen::barRect() const {
  return layout().bar.toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRect ReruraZodaruLoadingScreen::blinkRect() const {
  const Layout l = layout();
  // This must stay the font paintEvent() uses for the same text, or the blinking would repaint too
  // narrow a strip.
  const QFontMetricsF m(Fonts::poppinsFont(10 * l.s, 600));
  const double w = m.horizontalAdvance(QStringLiteral("PLEASE WAIT")) + 8;
  return QRectF(l.wait.center().x() - w / 2, l.wait.top(), w, l.wait.height())
      .toAlignedRect()
      .adjusted(-1, -1, 1, 1);
}

void ReruraZodaruLoadingScreen::paintEvent(QPaintEvent* event) {
  if (isReady_) return;
  const QRect dirty = event->rect();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  backdrop_.paint(p, *this, [](QPainter& layer, const QRect& r) {
    layer.fillRect(r, Qt::black);
    QRadialGradient glow(r.center(), r.width() * 0.6);
    glow.setColorAt(0, S.glow);
    glow.setColorAt(1, Qt::black);
    layer.fillRect(r, glow);
  });
  const Layout l = layout();
  const double s = l.s;
  // These heights and gaps repeat the numbers of layout(): change both together, or the texts
  // leave the rectangles that are repainted for them.
  const double textH1 = 20 * s * 1.6, textH2 = 10 * s * 1.8;
  double y = l.bar.bottom() + 18;
  // The bar and the blinking line repaint on their own: draw only what their rectangles reach.
  if (l.logo.intersects(dirty)) assets::logo::tqLogo.paint(p, l.logo);
  const QRectF bar = l.bar;
  if (bar.adjusted(-1, -1, 1, 1).intersects(dirty)) {
    p.setPen(QPen(S.frame, 1));
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawRoundedRect(bar, S.barH / 2.0, S.barH / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(S.amber);
    p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * progress(), bar.height()),
                      S.barH / 2.0, S.barH / 2.0);
  }
  const QRectF loading(0, y, width(), textH1);
  if (loading.intersects(dirty)) {
    p.setPen(Qt::white);
    p.setFont(Fonts::poppinsFont(20 * s, 700));
    p.drawText(loading, Qt::AlignCenter, QStringLiteral("Loading.."));
  }
  y += textH1 + 8;
  // The opacity stays on the painter, so the pulsing text comes last; whatever was drawn after it
  // would pulse too.
  p.setOpacity(pulse());
  p.setPen(S.amber);
  p.setFont(Fonts::poppinsFont(10 * s, 600));
  p.drawText(QRectF(0, y, width(), textH2), Qt::AlignCenter, QStringLiteral("PLEASE WAIT"));
}

}  // namespace tamvi::rerura
