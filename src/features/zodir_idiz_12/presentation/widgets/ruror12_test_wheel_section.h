#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/widgets/layer_cache.h"
#include "features/card_games/presentation/card_paint.h"
#include "features/card_games/presentation/card_text.h"
#include "features/card_games/presentation/screens/card_wheel_panel.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror12_state.h"
#include "features/zodir_idiz_12/presentation/notifier/ruror_12_result_notifier.h"
#include "features/zodir_idiz_12/presentation/widgets/ruror12_wheel_painters.h"

#include <QColor>
#include <QPixmap>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>

namespace tamvi::cards {
class CardGameIdDisplay;
class CenterResult;
}  // namespace tamvi::cards

namespace tamvi::ruror12 {

class Ruror12Notifier;
class Ruror12AudioService;

// Measures of the card wheel panel, in design pixels of the 1600 x 900 canvas unless said.
struct Ruror12WheelPanelStyle {
  double sideOfH = 0.72;  // the panel's side S, of the canvas height
  double extraH = 70;     // below the S x S stack
  double wheelOfS = 0.9;  // the wheel's width
  double gridUnits = 460, wheelUnitsH = 489;
  QPointF ringCentre{228, 258};  // in grid units
  double ringUnits = 307;
  QSizeF hubUnits{144, 140};
  QPointF clockAt{30, 12};
  double clockPx = 20;
  double gameIdTop = 12, gameIdRight = 20;
  double hubBgOfWheel = 0.9, hubOfWheel = 0.7;  // the centre displays' sizes
  double infoTop = 38, infoRight = 20, infoD = 34, infoPx = 20;
  double drawTimeBelow = 14, drawTimePx = 23;
  int retargetMinMs = 1500;  // a late correction still turns visibly into place
  // The pale plates under the black and green texts, which would not read on the dark table.
  QColor plate{255, 246, 220, 235};
  QColor plateEdge{196, 150, 40};
  double plateRadius = 8;
};
inline const Ruror12WheelPanelStyle kRuror12WheelPanelStyle{};

// The card wheel panel: two rings that turn under a fixed pointer to the drawn card, the outer
// in 7.5 s and the inner in 9 s, the hub, a running clock, the game id, the info button and the
// draw time. The rings are painted once into pictures and only turned while they spin.
class Ruror12TestWheelSection final : public cards::CardWheelPanel {
  Q_OBJECT

 public:
  explicit Ruror12TestWheelSection(ProviderContainer& container, QWidget* parent = nullptr);
  ~Ruror12TestWheelSection() override;

  bool outerRingDone() const { return spin_.firstDone(); }
  double outerAngle() const { return spin_.first(); }
  double innerAngle() const { return spin_.second(); }
  int rankIndex() const { return rankIndex_; }
  int suitIndex() const { return suitIndex_; }
  int multiplierIndex() const { return multiplierIndex_; }
  const WheelSymbolMap& symbols() const { return symbols_; }
  // Where the parts lie, in this widget's coordinates.
  QRectF wheelRect() const { return wheel_; }
  QRectF ringRect() const { return ring_; }
  QRectF clockRect() const { return clockBox_; }
  QRectF drawTimeRect() const { return drawTime_; }
  QString drawTimeText() const;
  // How often the ring pictures were drawn (they are turned, not redrawn, while spinning).
  int ringPaintCount() const { return ringPaints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void layoutParts() override;
  QRect turningRect() const override { return wheel_.toAlignedRect(); }
  void tellCentre() override;
  void spinStopped() override;
  void playTap() override;

 private:
  void renderRings();
  void onState(const Ruror12State& state);
  void startWheelSpin(std::optional<int> multiplierIndex, int wheelIndex);
  void placeGameId();
  QRect decorBounds() const;

  ProviderContainer& container_;
  Ruror12Notifier& engine_;
  Ruror12AudioService& audio_;
  const Ruror12WheelPanelStyle& style_ = kRuror12WheelPanelStyle;
  std::shared_ptr<const cards::CardSpin> lastEvent_;
  int wheelIndex_ = 0;
  int rankIndex_ = 0;
  int suitIndex_ = 0;
  int multiplierIndex_ = -1;
  WheelSymbolMap symbols_;
  std::unique_ptr<Timer> clockTimer_;
  QRectF stack_, wheel_, ring_, hub_, clockBox_, gameIdBox_, drawTime_;
  double scale_ = 1;
  QPixmap outerPix_, innerPix_, selectorPix_, framePix_;
  // What lies still over the turning rings (pointer, frame, hub ground), the info button with
  // the game id's plate, and the two labels on their plates, each copied until it changes.
  LayerCache overlay_, decor_;
  cards::TextLayer clockLayer_, drawTimeLayer_;
  int ringPaints_ = 0;
  cards::CardGameIdDisplay* gameId_ = nullptr;
};

}  // namespace tamvi::ruror12
