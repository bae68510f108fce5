#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/tween.h"
#include "core/widgets/layer_cache.h"
#include "core/widgets/press_control.h"
#include "generated/asset_gen_image.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

namespace tamvi {
class AudioController;
}

namespace tamvi::rerura {

class ReruraZodaruNotifier;
class ReruraZodaruResult;
class SingleBetGrid;

struct BottomStyle {
  double leftW = 0.29, leftH = 0.14;  // of W
  double middleMinH = 0.134;
  double stripH = 0.03;
  double doublesStripW = 0.28, triplesStripW = 0.275, pickRowW = 0.22;
  double resultW = 0.235, resultH = 0.07;
  double playW = 0.25, playH = 0.05;
  double chipBgH = 0.15;  // of H
  double messageH = 0.02;
  double chip = 0.031;
  double pickW = 0.027, pickH = 0.026;
  double buttonW = 0.12, buttonH = 0.089;  // of W, of H
  double rise = 0.012;                     // how far the pick rows reach above the columns
  // The action buttons grow under the pointer and drop a repeat within 10 ms; the chips grow
  // under the pointer and when chosen; the random picks only when chosen.
  PressStyle buttonPress{
      .pressedScale = 0.92, .hoverScale = 1.05, .scaleMs = 80, .repeatGuardMs = 10};
  PressStyle chipPress{
      .pressedScale = 0.9, .hoverScale = 1.1, .selectedScale = 1.1, .scaleMs = 100};
  PressStyle pickPress{.pressedScale = 0.9, .selectedScale = 1.1, .scaleMs = 150};
  int glowMs = 4000;
  // Full breaths (dim, bright, dim) the border takes after it turns on or is pointed at; then
  // it rests dim, so that a screen at rest paints nothing.
  int breaths = 2;
  int blinkMs = 400;
  QColor darkGreen{10, 60, 20};
  QColor amber{255, 193, 7};
  QColor green{60, 220, 90};
};
inline const BottomStyle kBottomStyle{};

// An action button: its own click sound, a 10 ms repeat guard, an amber border that breathes a
// few times when the button turns on or is pointed at. An accepted tap emits `tapped`.
class GreenBtnWidget final : public PressControl {
  Q_OBJECT

 public:
  GreenBtnWidget(Clock& clock, AudioController& audio, QString label, bool enabled, QString sound,
                 QWidget* parent = nullptr);
  void set(QString label, bool enabled);
  QString label() const { return label_; }
  bool isActive() const { return isEnabledFlag(); }
  double scale() const { return pressScale(); }
  // Where the breathing border is drawn (empty while disabled), in the widget's coordinates.
  QRegion borderRegion() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void entered() override { breathe(); }

 private:
  void breathe();
  bool breathing() const;
  int glowAlpha() const;
  QRectF box() const;  // around the centre, before scaling
  void paintFace(QPainter& p, double scale) const;
  void paintBorder(QPainter& p, double scale, int alpha) const;

  AudioController& audio_;
  QString label_;
  QString sound_;
  qint64 breathStartMs_;
  int shownAlpha_ = -1;
  QString faceKey_;
  LayerCache face_;
  LayerCache border_;  // the border at rest
  FrameTicker glowTicker_;
};

// A chip or a random-pick button: an image with a label, grown when selected; a click emits
// `tapped`.
class PickButton final : public PressControl {
  Q_OBJECT

 public:
  enum class Kind { chip, pick };
  PickButton(Clock& clock, Kind kind, QWidget* parent = nullptr);
  void set(QString label, AssetGenImage image, bool selected, bool disabled);
  QString label() const { return label_; }
  bool isDisabledLook() const { return !isEnabledFlag(); }
  QString imagePath() const { return image_.pathString(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintLook(QPainter& p, double scale) const;

  Kind kind_;
  QString label_;
  AssetGenImage image_;
  LayerCache look_;
};

// The bottom panel: random picks, the result strip and the play box on the left; the singles
// strip, the chips and the message line in the middle; random triples and the four action
// buttons on the right. Every control calls the round engine or the bet holder; its action is
// bound once and reads the round as it is when tapped, and a publish only updates the looks.
class ReruraZodaruBottom final : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFooter = "For Amusement Only No Cash value";
  explicit ReruraZodaruBottom(ProviderContainer& container, QWidget* parent = nullptr);

  void setScreenSize(double W, double H);
  double wantedHeight() const;
  // What lies under the panel (the game's background, `rect` in the panel's coordinates): kept
  // with the panel's art and texts in one opaque layer, in which only a changed text is drawn
  // again. The panel then blits as a plain copy and nothing under it repaints.
  using Beneath = std::function<void(QPainter& painter, const QRect& rect)>;
  void setBeneath(Beneath beneath);

  GreenBtnWidget* doubleUp() const { return doubleUp_; }
  GreenBtnWidget* betOrRepeat() const { return betOrRepeat_; }
  GreenBtnWidget* info() const { return info_; }
  GreenBtnWidget* clear() const { return clear_; }
  const QList<PickButton*>& chips() const { return chips_; }
  const QList<PickButton*>& randomDoubles() const { return doubles_; }
  const QList<PickButton*>& randomTriples() const { return triples_; }
  SingleBetGrid* singles() const { return singles_; }
  ReruraZodaruResult* results() const { return result_; }
  QString messageText() const;
  QString playText() const;
  QString winText() const;
  // The page label the random triples place on.
  QString triplePage() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void bindActions();
  void rebuild();
  void layoutAll();
  QRectF leftColumn() const;
  QRectF middleColumn() const;
  QRectF rightColumn() const;
  QRectF playBox() const;
  QRectF lineBox() const;  // the message line
  QRect playRect() const;
  QRect messageRect() const;
  bool blinking() const;
  // A message on the line is a banner that toasts stand clear of.
  void markBanner();
  // The strips, the play box, the chips' tray and the texts (the message line unless it
  // blinks) where `dirty` reaches.
  void paintPanel(QPainter& p, const QRect& dirty);
  // The strips, the play box and the chips' tray; from the cached panel layer when `cached`.
  void paintArt(QPainter& p, bool cached);
  // The stake, the win and the message line (unless it blinks) where `dirty` reaches.
  void paintTexts(QPainter& p, const QRect& dirty);
  // The opaque layer over what lies beneath, its changed texts drawn again first.
  void paintComposed(QPainter& p);

  ProviderContainer& container_;
  Clock& clock_;
  ReruraZodaruNotifier& engine_;
  AudioController& audio_;
  double W_ = 1600, H_ = 900;
  GreenBtnWidget* doubleUp_;
  GreenBtnWidget* betOrRepeat_;
  GreenBtnWidget* info_;
  GreenBtnWidget* clear_;
  QList<PickButton*> chips_;
  QList<PickButton*> doubles_;
  QList<PickButton*> triples_;
  SingleBetGrid* singles_;
  ReruraZodaruResult* result_;
  qint64 blinkStartMs_ = 0;
  QString shownPlay_;
  QString shownMessage_;
  LayerCache panel_;
  Beneath beneath_;
  QPixmap composed_;
  // What composed_ shows under its texts, without them.
  struct TextGround {
    QRect rect;
    QPixmap pixmap;
  };
  std::vector<TextGround> textGround_;
  QString composedTexts_;  // the texts composed_ holds
  FrameTicker blinkTicker_;
};

}  // namespace tamvi::rerura
