#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/widgets/layer_cache.h"
#include "features/card_games/presentation/card_text.h"
#include "features/card_games/presentation/screens/card_wheel_panel.h"
#include "features/quorlo_joker/presentation/notifier/quorlo_joker_result_notifier.h"

#include <QColor>
#include <QDateTime>
#include <QPixmap>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>

namespace tamvi {
class AudioController;
}
namespace tamvi::cards {
class CardGameIdDisplay;
class CenterResult;
}  // namespace tamvi::cards

namespace tamvi::quorlo {

class QuorloJokerNotifier;
class QuorloJokerAudioService;

// Measures of the rank and suit wheels, as fractions of the section's side S unless said.
struct QuorloJokerWheelStyle {
  double sideOfH = 0.74;
  double extraPx = 45;
  double shift = -0.08;  // the wheels' vertical shift D
  double red = 0.76, white = 0.5555;
  double hubBg = 0.8, hub = 1.0;  // the centre displays' sizes
  double hubBox = 0.6;            // the centre display's own square
  double winMarkerW = 0.211, winMarkerAbove = 0.25;
  double pointerW = 0.12, pointerTop = 0.005;
  double framePadLeftPx = 15;
  QPointF infoAt{50, 50};
  double infoD = 34, infoPx = 20;
  QColor info{0x6A, 0x1B, 0x9A};
  double gameIdLeftOfW = 0.025, gameIdTopPx = 20;
  int historyDelayMs = 1000;
};
inline const QuorloJokerWheelStyle kQuorloJokerWheelStyle{};

// The card-wheel game's wheels: a red rank wheel and a white suit wheel under a golden frame
// and pointer, the centre display, the game id and the info button. A new spin event turns the
// red wheel for 6 s and the white one for 6.3 s onto the drawn rank and suit.
class QuorloJokerWheelSection final : public cards::CardWheelPanel {
  Q_OBJECT

 public:
  explicit QuorloJokerWheelSection(ProviderContainer& container, QWidget* parent = nullptr);
  ~QuorloJokerWheelSection() override;

  bool redWheelDone() const { return spin_.firstDone(); }
  double redAngle() const { return spin_.first(); }
  double whiteAngle() const { return spin_.second(); }
  int rankIndex() const { return rankIndex_; }
  int suitIndex() const { return suitIndex_; }
  int multiplierIndex() const { return multiplierIndex_; }
  QRectF wheelRect() const { return stack_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void layoutParts() override;
  QRect turningRect() const override { return stack_.toAlignedRect(); }
  void tellCentre() override;
  void spinStopped() override;
  void playTap() override;

 private:
  void startSpin(int multiplierIndex, int rankIndex, int suitIndex);

  ProviderContainer& container_;
  QuorloJokerNotifier& engine_;
  QuorloJokerAudioService& audio_;
  AudioController& tap_;  // the card games' click
  const QuorloJokerWheelStyle& style_ = kQuorloJokerWheelStyle;
  std::optional<QDateTime> lastTimestamp_;
  QString spinRound_;  // the round the turning wheels show; a later round's reset outdates it
  int rankIndex_ = 0;
  int suitIndex_ = 0;
  int multiplierIndex_ = 0;
  QRectF stack_, red_, white_, hub_, frame_, marker_, pointer_, gameIdBox_;
  double S_ = 666;
  QPixmap redPix_, whitePix_, framePix_;
  // What lies still over the turning wheels (hub ground, frame, pointer; the win marker too at
  // rest) and the info button, copied until the layout changes.
  LayerCache overlay_, restingOverlay_, infoLayer_;
  cards::CardGameIdDisplay* gameId_ = nullptr;
};

}  // namespace tamvi::quorlo
