#pragma once

#include "core/state/provider.h"
#include "core/widgets/layer_cache.h"

#include <QWidget>

class QPainter;

namespace tamvi {
class ClockedAnimation;
}

namespace tamvi::rerura {

class DoubleBetGrid;
class TripleBetGrid;
class ReruraZodaruBottom;
class ReruraZodaruTop;
class WheelSpin;
class CenterOverlay;

// Replaces every route with `route`, on the navigator that holds `context` (else the root's).
void replaceAllWith(QWidget* context, const QString& route);

// The game as the loading screen shows it once ready: the top bar, the two boards, the wheels
// with their centre and timer, the bottom panel, the round number, the socket-loss cover and the
// coin splash.
class ReruraZodaruGameView final : public QWidget {
  Q_OBJECT

 public:
  explicit ReruraZodaruGameView(ProviderContainer& container, QWidget* parent = nullptr);

  ReruraZodaruTop* top() const { return top_; }
  DoubleBetGrid* doubles() const { return doubles_; }
  TripleBetGrid* triples() const { return triples_; }
  ReruraZodaruBottom* bottom() const { return bottom_; }
  WheelSpin* wheel(int n) const { return wheels_[n - 1]; }
  QWidget* socketCover() const { return socketCover_; }
  ClockedAnimation* coinSplash() const { return coinSplash_; }
  // Where the phase timer's digits are drawn, in the view's coordinates.
  QRect counterRect() const;
  // Where the diamond above the wheels sparkles, in the view's coordinates.
  QRect diamondRect() const;
  // What the view holds of its background: all of it, or only where it shows.
  bool holdsWholeBackground() const { return background_.holdsWhole(); }
  qint64 backgroundBytes() const { return background_.bytes(); }
  int backgroundDrawings() const { return background_.drawings(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutAll();
  void rebuild();
  // `area` (in the view's coordinates) of the background.
  void paintBackground(QPainter& painter, const QRegion& area);
  // What lies under the wheel stack (the background, the boards' edges) into `rect` of the
  // stack's coordinates: the stack's still layer.
  void paintBeneathStack(QPainter& painter, const QRect& rect);
  void restack();

  ProviderContainer& container_;
  ReruraZodaruTop* top_;
  DoubleBetGrid* doubles_;
  TripleBetGrid* triples_;
  ReruraZodaruBottom* bottom_;
  WheelSpin* wheels_[3];
  CenterOverlay* centre_;
  QWidget* gameId_;
  QWidget* socketCover_;
  ClockedAnimation* coinSplash_;
  int lastNonce_ = -1;
  // Whole while the boards, the panel and the stack take what lies beneath them into their own
  // layers, then only where it shows between them.
  BackdropLayer background_;
  bool trimQueued_ = false;
};

}  // namespace tamvi::rerura
