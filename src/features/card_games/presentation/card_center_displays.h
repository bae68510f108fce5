#pragma once

#include "core/utils/clock.h"
#include "core/utils/tween.h"
#include "generated/asset_gen_image.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace tamvi::cards {

// The hub of a card wheel: its background picture and the three displays, as fractions of the
// `size` the wheel gives (heights) and in design pixels (gaps).
struct CenterDisplayStyle {
  AssetGenImage background{""};
  double backgroundSize = 0.38;
  // The large multiplier and the final result's multiplier: drawn even for "" (which draws
  // nothing) or left out.
  bool alwaysDrawMultiplier = false;
  double largeH = 0.16;
  double largeFrom = 0.4;
  int largeMs = 350;
  double rankH = 0.14, rankSuitGap = 4, suitH = 0.12, multiplierGap = 2, multiplierH = 0.09;
  int finalMs = 500;
  double slideItemW = 0.15, slideItemH = 0.12, slideWindowW = 0.28;
  int slideMs = 4000;
  QStringList slidingPictures;  // the game's multiplier pictures
};

// The round background behind the hub: a square of backgroundSize x size, fit contain, moved
// down by yOffset, within the widget. Paints only when its inputs change.
class BlueWheelBg : public QWidget {
  Q_OBJECT

 public:
  BlueWheelBg(const CenterDisplayStyle& style, QWidget* parent = nullptr);
  void setSize(double size, double yOffset = 0);

  static void paint(QPainter& p, const QRectF& box, const CenterDisplayStyle& style, double size,
                    double yOffset);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const CenterDisplayStyle& style_;
  double size_ = 0;
  double yOffset_ = 0;
};

// What the wheel tells the hub on every change of its own state.
struct CenterInput {
  double size = 0;
  double yOffset = 0;
  bool isSpinning = false;
  bool outerRingDone = false;
  QString rankImage;
  QString suitImage;
  QString multiplierImage;  // "" for none
  bool operator==(const CenterInput&) const = default;
};

// The display the hub chooses, and how it draws it at an instant.
class CenterResultPainter final {
 public:
  enum class Display { finalResult, largeMultiplier, sliding };
  static Display choose(const CenterInput& in) {
    if (!in.isSpinning) return Display::finalResult;
    return in.outerRingDone ? Display::largeMultiplier : Display::sliding;
  }
  // The final result's scale and slide (fraction of its height) `ms` after it was chosen.
  static double finalScale(const CenterDisplayStyle& style, qint64 ms);
  static double finalSlide(const CenterDisplayStyle& style, qint64 ms);
  static double largeScale(const CenterDisplayStyle& style, qint64 ms);
  // The left edges of the strip's pictures in the window, `ms` after the strip was chosen; a
  // picture outside the window is std::nullopt.
  static std::vector<std::optional<double>> slidePositions(const CenterDisplayStyle& style,
                                                           double size, int count, qint64 ms);

  // Draws `display` as it stands `ms` after it was chosen, centred in `box` moved down by
  // yOffset.
  static void paint(QPainter& p, const QRectF& box, const CenterDisplayStyle& style,
                    const CenterInput& in, Display display, qint64 ms, const QStringList& shuffled);
};

// The hub's display: the running strip of multipliers while both rings turn, the round's
// multiplier popping up once the outer ring stops, and the drawn card with its multiplier
// popping in at rest. A display keeps its animation while it stays chosen and starts afresh
// when chosen again (the strip reshuffles). Its frame ticker runs only while an animation
// runs, so a hub at rest paints nothing.
//
// Use: the wheel creates it over the hub box and calls setInput() on each change of its state.
class CenterResult : public QWidget {
  Q_OBJECT

 public:
  CenterResult(Clock& clock, const CenterDisplayStyle& style, QWidget* parent = nullptr);
  void setInput(const CenterInput& input);
  const CenterInput& input() const { return input_; }
  CenterResultPainter::Display display() const { return display_; }
  const QStringList& shuffled() const { return shuffled_; }
  bool isAnimating() const { return ticker_.isRunning(); }
  // For tests: the strip's order comes from this generator.
  void setRandom(QRandomGenerator random) { random_ = random; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void choose(CenterResultPainter::Display display);
  void frame();
  bool animationRunning() const;

  Clock& clock_;
  const CenterDisplayStyle& style_;
  CenterInput input_;
  CenterResultPainter::Display display_ = CenterResultPainter::Display::finalResult;
  qint64 chosenAtMs_ = 0;
  QStringList shuffled_;
  QRandomGenerator random_{QRandomGenerator::securelySeeded()};
  FrameTicker ticker_;
};

}  // namespace tamvi::cards
