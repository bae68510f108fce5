#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/tween.h"
#include "core/widgets/press_control.h"
#include "features/card_games/presentation/card_game_link.h"
#include "features/card_games/presentation/card_paint.h"
#include "generated/asset_gen_image.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

namespace tamvi::cards {

// The chips of a game and their look; sizes are fractions of the canvas height H, spaces and
// moves in design pixels.
struct ChipsStyle {
  struct Chip {
    int value;
    AssetGenImage image;
  };
  std::vector<Chip> chips;
  double size = 0.115;
  double disc = 0.88;  // the black disc under the picture, of `size`
  double valueSize = 0.018, selectedValueSize = 0.022;
  QColor valueColor = Qt::black;
  bool valueGlow = true;  // a thin white glow; else a soft black shadow
  double liftPx = 5;
  double sidePx = 2.5;
  QColor ring{0x00, 0xFF, 0x00};
  double ringW = 3.5;
  // Held, a chip shrinks; dragging off it cancels the press.
  PressStyle press{.pressedScale = 0.92,
                   .scaleMs = 180,
                   .easing = QEasingCurve::OutCubic,
                   .cancelOnLeave = true};
  int liftMs = 220;
};

struct ActionButtonsStyle {
  AssetGenImage background{""};
  double width = 0.11;       // of W
  double height = 0.04;      // of H
  double labelSize = 0.011;  // of W
  double gap = 0.008;        // of H
  QString doubleLabel = QStringLiteral("DOUBLE");
  QColor glow{0xFF, 0xD7, 0x00, 0x99};
  PressStyle press{
      .pressedScale = 0.9, .scaleMs = 120, .easing = QEasingCurve::OutCubic, .cancelOnLeave = true};
  double disabledOpacity = 0.4;
};

// The chips and buttons press as `PressControl` does: only when enabled, a pressed look while
// held, and on a release over the control the click sound and then the action. A disabled
// control takes no input at all.
//
// Runs `click`, then `onTap`, on each tap of `control` (the control may be gone after either).
void onTapOf(PressControl* control, std::function<void()> onTap, std::function<void()> click);

// One chip of the row.
class InteractiveChip final : public PressControl {
  Q_OBJECT

 public:
  InteractiveChip(Clock& clock, const ChipsStyle& style, int value, AssetGenImage image,
                  std::function<void()> onTap, std::function<void()> click, QWidget* parent);
  int value() const { return value_; }
  // Selected, the chip rises (its scale stays).
  void setSelected(bool selected);
  double lift() const;  // pixels up, now
  QSize sizeHint() const override;

  // Draws the chip centred at the bottom of `box` (a test paints it into an image).
  static void paint(QPainter& p, const QRectF& box, const ChipsStyle& style, double H, int value,
                    const AssetGenImage& image, bool selected, double scale, double lift);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool animating() const override;

 private:
  // Room under the disc for its drop shadow, for a chip `s` high with `side` of space.
  static double shadowBelow(double s, double side);

  LayerCache cache_;
  std::array<double, 3> paintedPose_{-1, -1, -1};  // selected, scale, lift of the picture

  const ChipsStyle& style_;
  int value_;
  AssetGenImage image_;
  Tween lift_{0, 0, 0, 0};
};

// The chips in a row, aligned on their bottom edges; a tap selects the chip (the engine ignores
// it while betting is locked). Shows the round's selected value.
//
// Use: the bottom section places it at its sizeHint().
class ChipsRow final : public QWidget {
  Q_OBJECT

 public:
  ChipsRow(Clock& clock, CardGameLink& link, const ChipsStyle& style, QWidget* parent = nullptr);
  const std::vector<InteractiveChip*>& chips() const { return chips_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh(const CardRound& round);

  const ChipsStyle& style_;
  std::vector<InteractiveChip*> chips_;
};

// One action button: its picture, its word, the gold glow and smaller scale while pressed, and
// 40 % opacity when disabled.
class ActionButton final : public PressControl {
  Q_OBJECT

 public:
  ActionButton(Clock& clock, const ActionButtonsStyle& style, QString label,
               std::function<void()> onTap, std::function<void()> click, bool latches,
               QWidget* parent);
  const QString& label() const { return label_; }
  // A latching button (BET) disables itself when tapped, before the click and the action, and
  // stays disabled until the holders publish again.
  // Publishes made by its own action do not end the latch.
  void unlatch() {
    if (!tapping_) latched_ = false;
  }
  bool isLatched() const { return latched_; }

  static void paint(QPainter& p, const QRectF& box, const ActionButtonsStyle& style, double W,
                    const QString& label, bool enabled, bool pressed, double scale);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void beforeTap() override;
  void afterTap() override { tapping_ = false; }

 private:
  const ActionButtonsStyle& style_;
  QString label_;
  bool latches_;
  bool latched_ = false;
  bool tapping_ = false;
};

// BET (printing mode only), CLEAR, REPEAT and DOUBLE (DOUBLE UP) in a column, enabled from the
// round, the bet holder's busy flags and the printing mode. The column grows upwards from its
// bottom edge when BET comes in.
//
// Use: the bottom section places it by its bottom edge at its sizeHint().
class ActionButtons final : public QWidget {
  Q_OBJECT

 public:
  ActionButtons(ProviderContainer& container, Clock& clock, CardGameLink& link,
                const ActionButtonsStyle& style, QWidget* parent = nullptr);
  ActionButton* button(const QString& label) const;
  QStringList shownLabels() const;
  QSize sizeHint() const override;

  struct Enabled {
    bool bet, clear, repeat, doubleUp;
  };
  static Enabled enabledFor(const CardRound& round, const CardBetBusy& busy);

 signals:
  void sizeHintChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void layoutButtons();

  ProviderContainer& container_;
  CardGameLink& link_;
  const ActionButtonsStyle& style_;
  ActionButton* bet_;
  ActionButton* clear_;
  ActionButton* repeat_;
  ActionButton* double_;
  bool betShown_ = true;
};

}  // namespace tamvi::cards
