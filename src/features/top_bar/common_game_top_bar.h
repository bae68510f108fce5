#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/tween.h"
#include "core/widgets/hover_icon_button.h"
#include "core/widgets/layer_cache.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace tamvi {

class ProfileNotifier;
class Utils;

struct TopBarStyle {
  double barH = 0.06;  // of the canvas height
  QColor background{10, 8, 8};
  QColor dot{255, 255, 255, 22};
  QColor goldLine{212, 160, 40, 120};
  QColor currentTab{128, 0, 16};
  QColor backgroundTab{70, 70, 70};
  QColor tabText = Qt::white;
  QColor dimText{255, 255, 255, 120};
  QColor gold{230, 180, 40};
  QColor notice{255, 214, 90};
  double tabW = 0.075;  // of the width
  double gameTabW = 0.16;
  double boxW = 0.085;  // CLAIM, AC
  double welcomeW = 0.14;
  double balanceW = 0.25;
  // Where the notice would not fit at its size, the game tab keeps only what its title needs and
  // the welcome, CLAIM and AC boxes give up room down to these widths.
  double minWelcomeW = 0.09, minBoxW = 0.065;
  double noticeH = 0.34;  // the notice's letters, of the bar's height
  double iconH = 0.035;   // of the height
  int refreshTurnMs = 1000;
  int acGuardMs = 350;
};
inline const TopBarStyle kTopBarStyle{};

// The AC switch: shows the flag it is given; a click asks for the other value, at most once per
// 350 ms (its own guard, apart from the application's).
class AcButtonWidget final : public QWidget {
  Q_OBJECT

 public:
  AcButtonWidget(Clock& clock, std::function<void(bool)> onChanged, QWidget* parent = nullptr);
  void setFlag(bool on);
  bool flag() const { return on_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void handleTap();
  void paintLook(QPainter& p) const;

  Clock& clock_;
  std::function<void(bool)> onChanged_;
  bool on_ = false;
  std::optional<qint64> lastTapMs_;
  LayerCache look_;
};

// The refresh icon of the balance: turns once a second while the profile loads, stops where it
// is when it ends; a guarded click refreshes the profile.
class CommonRefreshBalanceButton final : public QWidget {
  Q_OBJECT

 public:
  CommonRefreshBalanceButton(ProviderContainer& container, QWidget* parent = nullptr);
  double angle() const;
  bool isTurning() const { return turning_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void setTurning(bool turning);
  void paintLook(QPainter& p, double turned) const;

  Clock& clock_;
  Utils& utils_;
  ProfileNotifier& profile_;
  bool turning_ = false;
  double baseAngle_ = 0;
  qint64 turnStartMs_ = 0;
  LayerCache look_;
  FrameTicker ticker_;
};

using CommonHoverIconButton = HoverIconButton;

// The strip across the top of the lobby and the game screens: tabs, the amusement notice, the
// retailer's name and balance with its refresh, and the window buttons; on a game screen also
// CLAIM and AC. It has no state of its own beyond what its components keep.
class CommonGameTopBar final : public QWidget {
  Q_OBJECT

 public:
  struct Fields {
    bool isLobby = true;
    QString title;
    bool closeDisabled = false;
    std::function<void()> onClose;
    double pendingAmount = 0;
    bool autoClaim = true;
    std::function<void(bool)> onAutoClaimChanged;
    std::function<void()> onClaim;
  };

  CommonGameTopBar(ProviderContainer& container, Fields fields, QWidget* parent = nullptr);

  // A rebuild with new fields keeps the components (the AC guard, the refresh turn).
  void setFields(Fields fields);
  const Fields& fields() const { return fields_; }

  // The balance as shown: the profile balance less the unsent stake, never below 0, two
  // decimals.
  static QString shownBalance(const QString& balanceText, double pendingAmount);
  QString balanceText() const;
  QString welcomeText() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  class Tab;
  class TextBox;
  class BalanceBox;
  void layoutChildren();
  void openChangePassword();
  void confirmLogout();
  void minimise();

  ProviderContainer& container_;
  Clock& clock_;
  Utils& utils_;
  ProfileNotifier& profile_;
  Fields fields_;
  bool laidOut_ = false;
  Tab* lobbyTab_;
  Tab* gameTab_;
  HoverIconButton* lock_;
  TextBox* claim_;
  AcButtonWidget* ac_;
  TextBox* welcome_;
  BalanceBox* balance_;
  CommonRefreshBalanceButton* refresh_;
  HoverIconButton* minimise_;
  HoverIconButton* close_;
  double noticeRight_ = 0;
  LayerCache backdrop_;  // the dotted ground and its gold line
};

}  // namespace tamvi
