#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/tween.h"
#include "features/profile/game_list_model.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tamvi {

class AuthNotifier;
class Clock;
class CommonGameTopBar;
class DottedCircularProgressIndicator;
class GameTeardown;
class NetworkImageCache;
class Navigator;
class ProfileNotifier;
class Utils;
struct ProfileState;

// The selected main-game tab; kept in the container, so it survives leaving the lobby.
class DashboardSelectedIndexNotifier final : public Notifier<int> {
 public:
  DashboardSelectedIndexNotifier() : Notifier<int>(0) {}
  void select(int index) { setState(index); }
};

inline const Provider<DashboardSelectedIndexNotifier> dashboardSelectedIndexProvider{
    "dashboardSelectedIndex",
    [](ProviderRef&) { return std::make_unique<DashboardSelectedIndexNotifier>(); }};

struct LobbyStyle {
  double panelX = 0.05, panelTop = 0.14, panelBottom = 0.21;  // of W, H, H
  double logoH = 0.13;
  double tabW = 0.10, tabH = 0.14, tabRise = 0.02;
  int tabSpacing = 60;  // 30 on either side
  double tabSelectedScale = 1.06, tabOtherOpacity = 0.60;
  int tabMs = 250;
  double arrowH = 0.08;
  int arrowInset = 25;
  int arrowMs = 200;
  int tileHoverMs = 200;
  double tileHoverScale = 1.05;
  int tileEntranceMs = 500, tileColumnDelayMs = 120;
  int pageSize = 10;
  QColor amber{255, 179, 0};
  QColor red{229, 57, 53};
  QColor panelFill{14, 8, 8, 235};
  QColor panelEdge{212, 160, 40};
  QColor glow{200, 20, 30, 90};
};
inline const LobbyStyle kLobbyStyle{};

// The outline of the lobby's central panel: a top edge that steps down after 55 % of the width
// and a tongue below the selected tab. Repainted when the selection, the count or the width
// changes.
class GamePanelPainter final {
 public:
  GamePanelPainter(int selectedIndex, int gameCount, double screenWidth)
      : selected_(selectedIndex), count_(std::max(1, gameCount)), screenWidth_(screenWidth) {}
  QPainterPath outline(const QRectF& panel) const;
  // The tongue's centre in the panel's own coordinates.
  double tongueCentre() const;
  void paint(QPainter& painter, const QRectF& panel) const;

 private:
  int selected_;
  int count_;
  double screenWidth_;
};

// The screen of "/dashboard": one tab per main game, the selected game's sub-games as tiles,
// ten a page, opened by route over the lobby. It shows the session errors as they come, also
// while a game screen covers it.
class GameLobbyScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit GameLobbyScreen(ProviderContainer& container, QWidget* parent = nullptr);

  // The route of a sub-game, none when it matches no game.
  static std::optional<QString> routeFor(const profile::SubGame& game);

  bool isNavigating() const { return isNavigating_; }
  int pageOffset() const { return pageOffset_; }
  const profile::Datum* mainGame() const;
  QList<profile::SubGame> page() const;
  bool leftArrowShown() const;
  bool rightArrowShown() const;
  void nextPage();
  void previousPage();
  void selectTab(int index);
  void onSubGameTap(const profile::SubGame& game);
  void requestBack();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Under a game the lobby is hidden: its full-screen backgrounds go until it shows again.
  void hideEvent(QHideEvent* event) override;

 private:
  class Tab;
  class Tile;
  class Arrow;
  void enter();
  void rebuild();
  void layoutAll();
  void onProfileChanged(const ProfileState& state);
  void watchReturn(const QString& route);
  QRectF panelRect() const;
  QRectF gridRect() const;

  ProviderContainer& container_;
  Clock& clock_;
  ProfileNotifier& profile_;
  AuthNotifier& auth_;
  Utils& utils_;
  DashboardSelectedIndexNotifier& selected_;
  NetworkImageCache& images_;
  QString apiBase_;
  bool isNavigating_ = false;
  int pageOffset_ = 0;
  std::optional<QString> lastSessionError_;
  QWidget* topBar_;  // the Rerura Zodaru bar in lobby mode
  Arrow* left_;
  Arrow* right_;
  DottedCircularProgressIndicator* gridSpinner_;
  std::vector<Tab*> tabs_;
  std::vector<Tile*> tiles_;
  QWidget* veil_;
  QList<qint64> tabIds_;
  QList<qint64> tileIds_;
};

}  // namespace tamvi
