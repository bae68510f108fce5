#pragma once

#include "core/utils/clock.h"
#include "core/widgets/layer_cache.h"
#include "features/card_games/presentation/card_text.h"
#include "features/card_games/presentation/screens/ring_motion.h"

#include <QList>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QWidget>

#include <functional>

namespace tamvi::cards {

class CardGameAudioService;
class CardResultNotifier;
class CenterResult;

// What both card games' wheel panels share: the two rings' spin on the injected clock, the
// canvas the panel is measured on, the hooks to the win popup and the info dialog, the round
// info button, and the end of a spin. A game's panel lays out and paints its own wheel.
class CardWheelPanel : public QWidget {
  Q_OBJECT

 public:
  // The canvas the panel is measured on (the screen's size); until set, the design canvas.
  void setCanvas(QSizeF canvas);
  // Hooks for parts that live elsewhere: the win popup and the info dialog.
  // The win as the server wrote it: a real 100.0 shows as 100.0.
  std::function<void(const CardNumber& amount)> showWinPopup;
  std::function<void()> openInfo;

  // Where the parts placed under the panel reach under it, in the parent's coordinates: what the
  // panel's copy of what lies beneath may have to draw again, over the board's own background.
  QRegion partsBeneath() const;

  bool isSpinning() const { return spin_.isSpinning(); }
  CenterResult* centre() const { return centre_; }
  QRectF infoRect() const { return info_; }

 protected:
  CardWheelPanel(Clock& clock, CardResultNotifier& results, CardGameAudioService& sounds,
                 QWidget* parent);

  // Places the parts for the widget's size and canvas.
  virtual void layoutParts() = 0;
  // What a turning ring repaints.
  virtual QRect turningRect() const = 0;
  // Tells the hub display the panel's state.
  virtual void tellCentre() = 0;
  // The second ring has come to rest.
  virtual void spinStopped() = 0;
  // The info button was tapped: its click sound.
  virtual void playTap() = 0;

  // The end of a spin: the wheel sound stops and `winSound` plays (a game that has one), the
  // round's result shows (`markShown`), a win opens the win popup, and the history takes the
  // round after `historyDelayMs` (at once for 0).
  void endSpin(const std::function<void()>& markShown, int historyDelayMs,
               const std::function<void()>& winSound = {});
  // The two rings turned by the spin, each centred in its box, under the still layer that
  // covers `bounds` (drawn once by `still`, in this widget's coordinates, into `layer`).
  void paintRings(QPainter& p, const QPixmap& first, const QRectF& firstBox, const QPixmap& second,
                  const QRectF& secondBox, LayerCache& layer, const QRect& bounds,
                  const std::function<void(QPainter&)>& still);
  // Gives the hub display, `size` across, the spin's state and the drawn card's pictures.
  void showInCentre(double size, const QString& rank, const QString& suit,
                    const QString& multiplier);

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

  Clock& clock_;
  CardResultNotifier& results_;
  QSizeF canvas_{1600, 900};
  TwoRingSpin spin_;
  CenterResult* centre_ = nullptr;
  QRectF info_;

 private:
  // What lies under the panel: the board's own background and the parts placed under the panel.
  void paintBeneath(QPainter& p, const QRect& rect);
  // Draws the copy of what lies beneath again where it went stale.
  void redrawStale();
  // The board's children placed before the panel, which lie under it.
  QList<QWidget*> partsUnder() const;
  // Watches the parts under the panel and theirs for their paints and moves.
  void watch(QWidget* part);
  // Where `part` (a watched widget), at `geometry` in its parent, may draw under the panel, in
  // this widget's coordinates.
  QRegion under(const QWidget& part, const QRect& geometry) const;

  CardGameAudioService& sounds_;
  // The panel is opaque over an opaque board, so that a turning ring repaints only its own area,
  // over this copy of what lies beneath, and nothing under the panel repaints with it.
  LayerCache beneath_;
  // Where the copy no longer shows what lies beneath, drawn anew at the next paint.
  QRegion stale_;
  bool copying_ = false;  // the parts' paints are the copy's own
};

}  // namespace tamvi::cards
