#include "features/zodir_idiz_12/presentation/screens/ruror12_screen.h"

#include "core/services/settings/global_settings_notifier.h"
#include "core/widgets/design_metrics.h"
#include "features/card_games/presentation/screens/card_game_links.h"
#include "features/top_bar/common_game_top_bar.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_notifier.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_test_wheel_section.h"
#include "generated/assets.gen.h"

namespace tamvi::ruror12 {

const cards::CardLoadingStyle& ruror12LoadingStyle() {
  static const cards::CardLoadingStyle style = [] {
    cards::CardLoadingStyle s;
    s.watchdogText =
        QStringLiteral("Loading taking longer than expected. Please check your network.");
    s.backdrop = &assets::ruror_12::luckyGameBg;
    s.title = QStringLiteral("Loading QUORLO JOKER... ");
    return s;
  }();
  return style;
}

namespace {

cards::CardLoadingHooks loadingHooks(ProviderContainer& c) {
  cards::CardLoadingHooks h;
  h.userId = [&c] { return c.read(ruror12Provider).resolveUserId(); };
  h.fetchResult = [&c](QObject* context, const QString& id, const QString& date,
                       std::function<void()> done) {
    cards::fetchResultAndWait(c.read(ruror12ResultProvider), context, id, date, std::move(done));
  };
  h.connectToServer = [&c] { c.read(ruror12Provider).connectToServer(); };
  return h;
}

cards::CardScreenHooks screenHooks(ProviderContainer& c) {
  cards::CardScreenHooks h;
  h.stopGameSounds = [&c] { c.read(ruror12AudioServiceProvider).stopAll(); };
  h.stopTapSounds = true;
  h.wheelSoundOnResume = [&c] {
    const Ruror12State& s = c.read(ruror12Provider).state();
    return s.wheelRoundStarted && s.timerStatus == 2 && !s.resultShowTime;
  };
  h.playWheelRunning = [&c] { c.read(ruror12AudioServiceProvider).playWheelRunning(); };
  return h;
}

// Placeholder binding of the common top bar until the game's own binding is on the screen:
// the title, the close rule and the way back to the lobby.
QWidget* placeholderTopBar(ProviderContainer& c, QWidget* parent) {
  auto* bar = new CommonGameTopBar(c, {}, parent);
  auto rebuild = [&c, bar] {
    const Ruror12State& s = c.read(ruror12Provider).state();
    GlobalSettingsNotifier& settings = c.read(globalSettingsProvider);
    CommonGameTopBar::Fields f;
    f.isLobby = false;
    f.title = QStringLiteral("QUORLO JOKER");
    f.closeDisabled = s.noMoreBet || s.wheelRoundStarted;
    f.pendingAmount = s.isBetTriggered ? 0.0 : double(s.totalBet());
    f.autoClaim = settings.state().autoClaim;
    f.onAutoClaimChanged = [&settings](bool on) { settings.setAutoClaim(on); };
    f.onClose = [&c, bar] {
      c.read(ruror12AudioServiceProvider).playButtonTap();
      c.read(ruror12Provider).disConnectToServer();
      cards::backToLobby(bar);
    };
    bar->setFields(std::move(f));
  };
  c.read(ruror12Provider).listen(bar, [rebuild](const Ruror12State&) { rebuild(); });
  c.read(globalSettingsProvider).listen(bar, [rebuild](const GlobalSettingsState&) { rebuild(); });
  rebuild();
  return bar;
}

}  // namespace

Ruror12Screen::Ruror12Screen(ProviderContainer& container, QWidget* parent)
    : cards::CardGameScreen(
          container, ruror12LoadingStyle(), loadingHooks(container), screenHooks(container),
          [this](QWidget* p) { return buildContent(p); }, parent) {
  setObjectName("ruror12Screen");
}

Ruror12TestWheelSection* Ruror12Screen::wheelSection() const { return wheel_.data(); }

QWidget* Ruror12Screen::buildContent(QWidget* parent) {
  ProviderContainer& c = container_;
  const Ruror12ScreenLayout& L = kRuror12ScreenLayout;
  auto* board = new cards::CardGameBoard(assets::ruror_12::luckyGameBg, parent);
  QWidget* top = placeholderTopBar(c, board);
  board->place(
      top, [top](const DesignMetrics& m) { return QRectF(0, 0, m.W, top->sizeHint().height()); });
  board->place(cards::placeholderSlot(QStringLiteral("Ruror12BettingGrid"), board),
               [L](const DesignMetrics& m) {
                 return m.rect(L.grid.x(), L.grid.y(), L.grid.width(), L.grid.height());
               });
  wheel_ = new Ruror12TestWheelSection(c, board);
  Ruror12TestWheelSection* wheel = wheel_;
  board->place(wheel, [L, wheel](const DesignMetrics& m) {
    wheel->setCanvas(QSizeF(m.W, m.H));
    return QRectF(m.W - m.w(L.wheelW), m.h(L.wheelTop), m.w(L.wheelW),
                  m.H - m.h(L.wheelTop) - m.h(L.wheelBottomGap));
  });
  board->place(
      cards::placeholderSlot(QStringLiteral("Ruror12BottomSection"), board),
      [L](const DesignMetrics& m) { return QRectF(0, m.H - m.h(L.bottomH), m.W, m.h(L.bottomH)); });
  return board;
}

}  // namespace tamvi::ruror12
