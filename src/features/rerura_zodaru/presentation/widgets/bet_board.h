#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "core/utils/tween.h"
#include "core/widgets/layer_cache.h"
#include "generated/asset_gen_image.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tamvi {
class AudioController;
class ProfileNotifier;
}  // namespace tamvi

namespace tamvi::rerura {

class ReruraZodaruNotifier;
class ReruraZodaruResultNotifier;
struct ReruraZodaruState;

// What sets the three boards apart (sizes are fractions of the screen width W).
struct BetBoardStyle {
  int wheel = 1;
  int limit = 10000;
  int factor = 9;
  AssetGenImage background;
  AssetGenImage cardNormal;
  AssetGenImage cardAlert;
  // The same cards opening below their cell, for the first row of a board.
  AssetGenImage cardNormalBelow;
  AssetGenImage cardAlertBelow;
  AssetGenImage lineOverlay;
  AssetGenImage rowButton;
  AssetGenImage columnButton;
  double boardW = 0, boardH = 0;
  double gridX = 0, gridY = 0, gridW = 0;  // the grid's box within the board
  double rowH = 0.0299;
  double cellW = 0.034, cellH = 0.038;  // the singles strip's cells
  double loneLabel = 0.013, label = 0.0075, amount = 0.008, animLabel = 0.015;
  double cardW = 0.05, cardH = 0.07;
  double cardDx = 0;  // the card's left edge from the cell's centre
  double overlayW = 0.046, overlayH = 0.06;
  bool chequer = false;
  bool whiteWinAmount = false;  // the winning amount's colour on the strip
  QColor gold{212, 160, 40};
  QColor yellow{255, 230, 0};
  QColor brown{70, 36, 6};
  QColor hoverFrom{255, 255, 255, 90};
  QColor hoverTo{255, 193, 7, 90};
  int winAnimationMs = 5500;
};

// The hover card of a board: what it says for its subject.
struct HoverCard {
  enum class Kind { none, normal, limit, balance } kind = Kind::none;
  QString number;
  int amount = 0;
  int win = 0;
  int position = -1;  // the subject's cell, -1 when not on the board
};

// One betting board: its cells, their hover card and win sequence, and (doubles, triples) the
// line buttons. It decides nothing: every click goes to the round engine, which checks the lock,
// the caps and the balance. The three boards differ by their style and the few virtuals below.
class BetBoard : public QWidget {
  Q_OBJECT

 public:
  // The items the pointer can be on.
  struct Item {
    enum class Kind { none, cell, row, column, tab } kind = Kind::none;
    int index = -1;
    bool operator==(const Item&) const = default;
  };

  BetBoard(ProviderContainer& container, const BetBoardStyle& style, QWidget* parent);
  ~BetBoard() override;

  const BetBoardStyle& style() const { return style_; }
  QSizeF boardSize(double W) const { return {style_.boardW * W, style_.boardH * W}; }
  // The screen width the board measures itself by.
  void setScreenWidth(double W);

  // Geometry in the board's coordinates.
  virtual QRectF cellRect(int position) const;
  virtual QRectF lineButtonRect(Item::Kind kind, int index) const;
  Item itemAt(QPointF point) const;

  // What each cell shows now.
  virtual QString labelAt(int position) const = 0;
  virtual int numberAt(int position) const { return position; }
  virtual bool holdsBet(int position) const = 0;
  virtual int amountAt(int position) const = 0;
  virtual bool isWinningNumber(int position) const = 0;
  // The board's hover id in the round state.
  virtual QString hoverId() const = 0;
  virtual int positionOfLabel(const QString& label) const;

  HoverCard hoverCard() const;
  QString backgroundOf(int position) const;  // the image path the cell shows
  bool showsWinAnimation(int position) const;
  bool isHovered(int position) const { return hoveredIndex_ == position && !locked(); }
  const QList<QString>& winGifCells() const { return winGifCells_; }
  const QSet<QString>& winAmountCells() const { return winAmountCells_; }
  // "Total Play" of the hovered line, none when no line is hovered.
  virtual std::optional<std::pair<Item, int>> lineOverlay() const { return std::nullopt; }

  // Paints what reaches beyond the board (cards, "Total Play") in `target`'s coordinates.
  void paintAbove(QPainter& painter, QWidget* target) const;
  // The widget over which the card may reach beyond the board (the board's parent by default).
  void setCardHost(QWidget* host);
  QRectF cardRect(int position) const;
  // Whether the card of `position` opens below its cell, its tail pointing up.
  bool cardOpensBelow(int position) const;
  QRectF overlayRect(const Item& item) const;
  // The layer the cards are painted on (a child of the card host), for stacking it.
  QWidget* cardLayer() const;
  // What lies under the board (in the board's coordinates), drawn into its one opaque layer:
  // the board then blits as a plain copy and nothing under it repaints. Without it the board
  // draws its cells over what its parent painted. Setting it again redraws the layer.
  using Beneath = std::function<void(QPainter& painter, const QRect& rect)>;
  void setBeneath(Beneath beneath);
  // Draws `rect` of the board as it shows now into `p`, in the board's coordinates: its opaque
  // layer, or without one, the board over what `p` holds there.
  void paintInto(QPainter& p, const QRect& rect);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  // Hover ids and line operations of the board.
  virtual void setHoverId(const QString& id) = 0;
  virtual void clearHoverId() = 0;
  virtual void setHoverLine(Item::Kind, int) {}
  virtual void clearHoverLine(Item::Kind) {}
  virtual void lineAdd(Item::Kind, int) {}
  virtual void lineRemove(Item::Kind, int) {}
  virtual void addAt(int position);
  virtual void removeAt(int position);
  virtual void tabPressed(int) {}
  virtual void tabHovered(int) {}
  virtual void paintExtras(QPainter&) const {}
  virtual int lineCount() const { return 0; }
  virtual int tabCount() const { return 0; }
  virtual QRectF tabRect(int) const { return {}; }
  // Runs after every change of the watched states.
  virtual void afterRefresh() {}
  // What the extras (the triples' tabs) show; a change repaints the board.
  virtual QString extrasLook() const { return {}; }

  void refresh();
  bool locked() const;
  const ReruraZodaruState& round() const;
  double W() const { return screenW_; }
  void playTap(const char* path);

  ProviderContainer& container_;
  Clock& clock_;
  ReruraZodaruNotifier& engine_;
  ReruraZodaruResultNotifier& results_;
  ProfileNotifier& profile_;
  AudioController& audio_;

 private:
  class AboveLayer;
  void paintCell(QPainter& p, int position) const;
  // Blits the cell as last drawn, drawing it again when its look (`look`) or its size has
  // changed.
  void blitCell(QPainter& p, int position, const QString& look) const;
  // The cell's look as last seen by repaintChanges, which every change goes through.
  QString currentLook(int position) const;
  // What `dirty` shows: the art, the extras and the cells it reaches.
  void paintBoard(QPainter& p, const QRect& dirty);
  // Brings the opaque layer up to date (the cells and extras whose look changed) and blits it.
  void paintComposed(QPainter& p);
  void enter(const Item& item);
  void leave(const Item& item);
  QPointF cellCentreIn(int position, QWidget* target) const;
  // Repaints the cells whose look changed and the card's old and new place, nothing else.
  void repaintChanges();
  QString cellLook(int position) const;
  QString aboveLook() const;
  QRect aboveRectInHost() const;

  const BetBoardStyle& style_;
  double screenW_ = 1600;
  int hoveredIndex_ = -1;
  bool lastHolds_[100] = {};
  Item pointer_;
  Item pressed_;
  Qt::MouseButton pressedButton_ = Qt::NoButton;
  QSet<QString> seenWinCells_;
  QList<QString> winGifCells_;
  QSet<QString> winAmountCells_;
  // The wins whose sequence has played while the present win highlight lasts: the betting phase
  // empties the sets above, but the engine publishes the new phase before it turns the highlight
  // off, and a round's win must not play again on that passing state.
  QSet<QString> playedWins_;
  QHash<QString, qint64> winStartMs_;
  QPointer<AboveLayer> above_;
  LayerCache board_;
  QStringList looks_;
  // Each cell's pixels with the look they show: a board has up to 100 cells of art and text.
  struct CellImage {
    QString look;
    QRect area;
    QPixmap pixmap;
  };
  mutable std::vector<CellImage> cellImages_;
  QString extras_;
  Beneath beneath_;
  // The ground, the art, the extras and the cells in one opaque image, with the looks it shows.
  QPixmap composed_;
  QStringList composedLooks_;
  QString composedExtras_;
  QString aboveLook_;
  QRect aboveRect_;
  FrameTicker ticker_;
};

}  // namespace tamvi::rerura
