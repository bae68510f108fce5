#pragma once

#include "core/utils/clock.h"
#include "features/card_games/presentation/card_game_link.h"
#include "features/card_games/presentation/card_paint.h"
#include "generated/asset_gen_image.h"

#include <QMarginsF>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace tamvi::cards {

enum class CellType { card, rank, header };

// A text on a spot: its face and where it stands. Sizes are fractions of the grid height GH.
struct SpotLabel {
  QString family;  // "" for Poppins
  double size = 0.03;
  int weight = 900;
  QColor color = Qt::black;
  double spacing = 0;
  std::optional<TextShadow> shadow;
  // From the cell's bottom left corner (`left`), or centred across when none; `bottom` above
  // the cell's bottom edge (negative: below it).
  std::optional<double> left;
  double bottom = 0;
};

// Where a row or column spot's stake badge stands, and its chip's height (fractions of GH).
struct BadgePlace {
  std::optional<double> left;  // from the cell's bottom left corner; centred when none
  double bottom = 0;           // above the cell's bottom edge; negative: below it
  double chipH = 0.09;
};

// A layout group of the grid, placed inside the padded area in fractions of GW and GH (plus
// design pixels), spreading its spots along one axis.
struct SpotGroup {
  enum class Spread { between, evenly, equalShares };
  std::optional<double> left, right, width;   // of GW; two of the three
  std::optional<double> top, bottom, height;  // of GH; two of the three
  double topPx = 0;                           // added to the top (design pixels)
  bool vertical = true;
  Spread spread = Spread::between;
  double shiftPx = 0;      // every spot moved down by this (negative: up)
  double firstLeadPx = 0;  // space before the first spot
  bool withPlate = false;  // the min/max plate leads the group
};

// Everything the two games' boards differ in.
struct BettingGridStyle {
  double gridW = 0.62, gridH = 0.61;  // of the canvas
  double padX = 0.01, padY = 0.01;    // of GW, GH
  AssetGenImage background{""};
  AssetGenImage plate{""};
  double plateW = 0.18, plateH = 0.22;  // of GW, GH
  // The plate's own place when it leads no group: top (of GH) and its right edge beyond the
  // padded area's right edge (design pixels).
  double plateTop = 0;
  double plateRightOverPx = 0;
  // The least room (in design pixels) it keeps from the spots round it; none: it keeps its box.
  double plateClearPx = 0;
  SpotGroup rows, headers, cards;
  // Paint order: rows first (the plate with them), or the plate last over everything.
  bool plateOnTop = false;
  bool rowsFirst = true;

  // J, Q, K and hearts, spades, diamonds, clubs.
  std::array<AssetGenImage, 3> rowPictures{AssetGenImage(""), AssetGenImage(""), AssetGenImage("")};
  std::array<AssetGenImage, 4> columnPictures{AssetGenImage(""), AssetGenImage(""),
                                              AssetGenImage(""), AssetGenImage("")};
  QString cardPictureDir;  // holds "<card>.png" for each card spot
  double spotH = 0.22;     // row and column pictures, of GH

  // Card cells.
  double cardW = 0.08, cardH = 0.2;  // of GW, GH
  double cardRadius = 4;
  std::optional<QColor> winBorder = QColor(0x69, 0xF0, 0xAE);  // green accent
  double winBorderW = 3;
  // The play bar under an unstaked card; none: "Play" lies on the card.
  std::optional<AssetGenImage> playBar;
  double barW = 0.18;                 // of GW
  std::optional<double> barH = 0.15;  // of GH; none: the picture's proportions
  double cardBadgeBelow = 0.039;      // the bar's or badge's bottom below the card's (of GH)
  SpotLabel cardPlay{
      {}, 0.032, 900, Qt::black, 0.8, TextShadow{QColor(0, 0, 0, 115), {0.5, 0.5}, 1}, {}, 0};
  AssetGenImage blueBar{""};
  AssetGenImage greenBar{""};
  double cardChipH = 0.08;

  // Row and column cells.
  SpotLabel rowPlay{
      {}, 0.03, 900, Qt::black, 0.5, TextShadow{QColor(0, 0, 0, 115), {0.5, 0.5}, 1}, 0.205, 0.06};
  SpotLabel columnPlay{
      {}, 0.03, 900, Qt::black, 0.5, TextShadow{QColor(0, 0, 0, 115), {0.5, 0.5}, 1}, 0.19, 0.07};
  BadgePlace rowBadge{0.195, 0.034, 0.09};
  BadgePlace columnBadge{0.177, 0.045, 0.09};

  // The stake on the chip: fitted into a box of these fractions of the chip's height, or at a
  // fixed fraction of it when `numberSize` is set.
  double numberFitW = 0.7, numberFitH = 0.35;
  std::optional<double> numberSize;
  QList<int> chipValues;
  QString chipPattern;  // "%1" stands for the chip's value

  // The chip picture for a value; an unknown value shows the 5-point chip.
  QString chipPath(int value) const {
    return chipPattern.arg(chipValues.contains(value) ? value : 5);
  }
};

// What one cell shows, derived from the round.
struct CellView {
  int betAmount = 0;
  int lastChip = 5;
  bool isWinning = false;
  bool noMoreBet = false;
  bool operator==(const CellView&) const = default;

  static CellView of(const QString& spot, const CardRound& round);
};

// Paints a cell into its layout box (the card, or the row or column picture): the picture, the
// winning border, the play bar or "Play", and the stake badge (one chip, the spot's whole stake).
// The drawing reaches past the box; paintRect() says how far. A test paints it into an image.
class BettingCellPainter final {
 public:
  BettingCellPainter(const BettingGridStyle& style, CellType type, QSizeF grid)
      : style_(style), type_(type), GW_(grid.width()), GH_(grid.height()) {}

  // The cell's layout box at the origin; and everything it may paint, relative to that box.
  QSizeF boxSize(const AssetGenImage& picture) const;
  QRectF paintRect(const QSizeF& box) const;
  void paint(QPainter& p, const QRectF& box, const AssetGenImage& picture,
             const CellView& view) const;

 private:
  void paintBadge(QPainter& p, const QRectF& cardBox, const CellView& view) const;
  void paintChip(QPainter& p, const QRectF& chip, const CellView& view) const;
  void paintLabel(QPainter& p, const QRectF& cell, const SpotLabel& label,
                  const QString& text) const;

  const BettingGridStyle& style_;
  CellType type_;
  double GW_, GH_;
};

// One spot: a left click adds a chip (with the click sound), a right click or a press held for
// 500 ms removes one (silently; the release after it adds nothing); nothing while betting was
// locked at its last update. It repaints only when its view changes.
class BettingCell final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLongPressMs = 500;

  BettingCell(Clock& clock, CardGameLink& link, const BettingGridStyle& style, QString spot,
              CellType type, AssetGenImage picture, QWidget* parent);

  const QString& spot() const { return spot_; }
  CellType type() const { return type_; }
  const CellView& view() const { return view_; }
  void setView(const CellView& view);
  // Places the cell's layout box (in the grid's coordinates) for a grid of size `grid`.
  void place(const QRectF& box, QSizeF grid);
  QRectF layoutBox() const { return box_; }  // in the grid's coordinates
  QSizeF boxSize(QSizeF grid) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool hits(QPointF local) const;
  void longPressed();

  CardGameLink& link_;
  const BettingGridStyle& style_;
  QString spot_;
  CellType type_;
  AssetGenImage picture_;
  CellView view_;
  QRectF box_;         // layout box, grid coordinates
  QPointF boxInSelf_;  // layout box's origin in the widget
  QSizeF grid_;
  std::unique_ptr<Timer> longPress_;
  LayerCache cache_;  // the cell as drawn for view_ at its size
  bool pressed_ = false;
  bool longPressFired_ = false;
  QPointF pressAt_;
};

// The bet board of a card game: the twelve card spots, the three row spots and the four column
// spots on the board picture with its min/max plate. It keeps nothing: each cell shows the
// round's stake and last chip for its spot, and every click goes to the round engine.
//
// Use: the screen places it by areaFor(): its box is gridW x gridH of the canvas (boxSize()),
// and its spots reach past the box (above it, and right of the last column), so the widget is
// that much larger, the box at boxOrigin() inside it; it masks itself to what it draws, so the
// rest of its rectangle belongs to the areas beneath.
class CardBettingGrid : public QWidget {
  Q_OBJECT

 public:
  CardBettingGrid(Clock& clock, CardGameLink& link, const BettingGridStyle& style,
                  QWidget* parent = nullptr);

  static QSizeF boxSize(const BettingGridStyle& style, const DesignMetrics& canvas) {
    return QSizeF(style.gridW * canvas.W, style.gridH * canvas.H);
  }
  // The widget's rectangle that puts the box's top left corner at `boxTopLeft` on `canvas`.
  QRectF areaFor(QPointF boxTopLeft, const DesignMetrics& canvas) const;
  QPointF boxOrigin() const { return origin_; }
  BettingCell* cell(const QString& spot) const;
  const std::vector<BettingCell*>& cells() const { return cells_; }
  QRectF plateRect() const { return plateRect_; }  // in the widget's coordinates
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Plate;
  // Every spot's box and the plate's, in the box's coordinates, for a box of `grid`.
  struct Layout {
    std::vector<QRectF> cells;  // in the order of cells_
    QRectF plate;
  };
  Layout layoutFor(QSizeF grid) const;
  // How far the spots' drawing reaches past the box on each side (never negative).
  QMarginsF reachOf(const Layout& layout, QSizeF grid) const;
  void layoutCells();
  void refresh(const CardRound& round);
  QRectF groupRect(const SpotGroup& group, const QRectF& padded, QSizeF grid) const;
  void spread(const SpotGroup& group, const QRectF& area, QSizeF grid,
              const std::vector<QSizeF>& sizes, std::vector<QRectF>& out) const;

  CardGameLink& link_;
  const BettingGridStyle& style_;
  std::vector<BettingCell*> cells_;
  Plate* plate_ = nullptr;
  QRectF plateRect_;
  QSizeF grid_;
  QPointF origin_;
  QPixmap background_;
};

}  // namespace tamvi::cards
