/*
 * Hosts the loading screen, which later holds the game, and ties both to the rest of the app.
 * State comes in through selectors on the profile and the game engine: a new session error opens a
 * dialog, and a socket error starts a countdown that ends in a change of route. The widget takes
 * the focus when shown, so keys arrive here and digits go straight to the engine. Decoded art is
 * released when the program hides the screen and again on destruction.
 */
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_screen.h"

#include "core/routing/navigator.h"
#include "core/services/settings/show_marquee.h"
#include "core/services/update/process_launcher.h"
#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"
#include "core/widgets/app_exit_pop_up.h"
#include "core/widgets/art_release.h"
#include "features/auth/auth_notifier.h"
#include "features/profile/profile_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_game_view.h"
#include "features/rerura_zodaru/presentation/screens/rerura_zodaru_loading_screen.h"

#include <QKeyEvent>

namespace tamvi::rerura {

namespace {

constexpr std::string_view kArtPrefix = "assets/rerura_zodaru/";

}  // namespace

ReruraZodaruScreen::ReruraZodaruScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), clock_(container.read(clockProvider)) {
  setObjectName("reruraZodaruScreen");
  setFocusPolicy(Qt::StrongFocus);
  // The content builder and the deferred call below hold the container's address and not the
  // screen, so the container has to outlive them.
  ProviderContainer* c = &container;
  loading_ = new ReruraZodaruLoadingScreen(
      container, [c](QWidget* parent) { return new ReruraZodaruGameView(*c, parent); }, this);
  ProfileNotifier& profile = container.read(profileProvider);
  // An error that is already there when the screen opens is remembered, so it is not announced as
  // a new one.
  lastSessionError_ = profile.state().sessionError;
  profile.select(
      this, [](const ProfileState& s) { return s.sessionError; },
      [this](const std::optional<QString>& error) { onSessionError(error); });
  container.read(reruraZodaruProvider)
      .select(
          this, [](const ReruraZodaruState& s) { return s.hasSocketError; },
          [this](bool error) { onSocketError(error); });
  // Both conditions are read again when the time is up: the socket may have recovered, and a
  // hidden screen must not replace the route of the one now shown.
  socketLossTimer_ = clock_.createTimer([this] {
    if (isVisible() && container_.read(reruraZodaruProvider).state().hasSocketError) {
      replaceAllWith(this, QStringLiteral("/login"));
    }
  });
  // After the first frame.
  clock_.singleShot(0, this, [c] {
    c->read(profileProvider).profileApi();
    c->read(showMarqueeProvider).set(false);
  });
}

ReruraZodaruScreen::~ReruraZodaruScreen() {
  // The game's widgets first, with the layers they hold, so that what they free goes back to the
  // system before the screen that follows draws its own.
  delete loading_;
  loading_ = nullptr;
  releaseArtUnder(kArtPrefix);
}

ReruraZodaruGameView* ReruraZodaruScreen::game() const {
  return loading_ ? qobject_cast<ReruraZodaruGameView*>(loading_->content()) : nullptr;
}

void ReruraZodaruScreen::onSessionError(const std::optional<QString>& error) {
  if (error && error != lastSessionError_) {
    const QString text = *error;
    // "Expired:Log in again" gives the title "Expired" and the message "Log in again". Text
    // without a colon serves as both, and "A:B:C" gives "A" and "C".
    const QString title = text.section(QLatin1Char(':'), 0, 0);
    const QString message = text.section(QLatin1Char(':'), -1);
    AuthNotifier* auth = &container_.read(authProvider);
    ProfileNotifier* profile = &container_.read(profileProvider);
    container_.read(utilsProvider).showSessionExpiredDialog(this, title, message, [auth, profile] {
      auth->logoutApi();
      profile->clearSessionError();
    });
  }
  // Also recorded when the error has gone, so the same text is shown again if it comes back later.
  lastSessionError_ = error;
}

void ReruraZodaruScreen::onSocketError(bool error) {
  if (error) {
    socketLossTimer_->start(kSocketLossMs);
  } else {
    socketLossTimer_->stop();
  }
}

void ReruraZodaruScreen::requestBack() {
  AuthNotifier* auth = &container_.read(authProvider);
  ProcessLauncher* launcher = &container_.read(processLauncherProvider);
  auto* popup = new AppExitPopUp(
      container_, AppExitPopUp::Actions{[auth] { auth->logoutApi(); },
                                        [launcher] { launcher->exitApplication(0); }});
  // The popup takes the present loading value first, since the selector below is there to follow
  // later changes.
  popup->setLoading(auth->state().loading);
  auth->select(
      popup, [](const AuthState& s) { return s.loading; },
      [popup](bool loading) { popup->setLoading(loading); });
  popup->open(this);
}

void ReruraZodaruScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    requestBack();
    event->accept();
    return;
  }
  const QString text = event->text();
  // Holding a key down places one bet, as its repeats are passed on to QWidget. Key 7 with a
  // selected value of 10 adds 10 to number 7 on wheel 1; once betting has closed the key is
  // consumed without a bet.
  if (!event->isAutoRepeat() && text.size() == 1 && text[0] >= QLatin1Char('0') &&
      text[0] <= QLatin1Char('9')) {
    event->accept();
    ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
    if (!engine.state().noMoreBet) {
      engine.singleAddBet(text.toInt(), engine.state().selectedValue, 1);
    }
    return;
  }
  QWidget::keyPressEvent(event);
}

void ReruraZodaruScreen::resizeEvent(QResizeEvent*) { loading_->setGeometry(rect()); }

void ReruraZodaruScreen::showEvent(QShowEvent*) { setFocus(Qt::OtherFocusReason); }

// Its route removed (or covered): the screen that follows comes up and draws before this one is
// deleted, so the game's decoded art and its copies go now. Shown again, it decodes what it draws.
void ReruraZodaruScreen::hideEvent(QHideEvent* event) {
  // A spontaneous hide comes from the window system, for example on minimising: the screen is
  // still the current one, so its art is kept.
  if (!event->spontaneous()) releaseArtUnder(kArtPrefix);
}

}  // namespace tamvi::rerura
