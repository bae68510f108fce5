/*
 * Draws the betting board with its card, row and column spots, and turns mouse input on them into
 * bets. A round update from the link reaches CardBettingGrid::refresh, which gives each cell a
 * CellView; a cell repaints when its view differs. Taps and long presses go back to the link as
 * addBet or removeBet. Layout is computed in board coordinates from fractions of the board's size,
 * then shifted by `origin_`, because badges may reach outside the board. BettingCellPainter serves
 * measuring as well as painting, so its reserved rectangles and its drawing have to stay in step.
 */
#include "features/card_games/presentation/card_betting_grid.h"

#include "core/assets/fonts.h"
#include "core/assets/paint_once.h"
#include "generated/assets.gen.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace tamvi::cards {

namespace {

// Rows follow kRows and columns follow kColumns; layoutFor places cards by these indices, so
// reordering one table means reordering its partner and the matching style pictures.
const char* const kCards[3][4] = {
    {"JH", "JS", "JD", "JC"}, {"QH", "QS", "QD", "QC"}, {"KH", "KS", "KD", "KC"}};
const char* const kRows[3] = {"ROW_J", "ROW_Q", "ROW_K"};
const char* const kColumns[4] = {"COL_H", "COL_S", "COL_D", "COL_C"};

// Design pixels on a grid of this size.
double pxScale(const BettingGridStyle& style, double GW) {
  // Gives 1 when the grid is as wide as the design makes it and 2 at twice that width. Lengths in
  // design pixels are multiplied by this; sizes given as fractions are multiplied by the grid's
  // width or height instead.
  return ratio(GW, style.gridW * DesignMetrics::designWidth);
}

QFont labelFont(const SpotLabel& label, double GH, double scale) {
  // The label size is a fraction of the grid's height, while its letter spacing is in design
  // pixels, hence the two different factors.
  const double px = label.size * GH;
  if (label.family.isEmpty()) return poppins(px, label.weight, label.spacing * scale);
  QFont f = Fonts::make(label.family, std::max(1.0, px), label.weight);
  if (label.spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, label.spacing * scale);
  return f;
}

}  // namespace

CellView CellView::of(const QString& spot, const CardRound& round) {
  CellView v;
  v.betAmount = round.activeBets.value(spot, 0);
  // A spot without a recorded last chip falls back to the chip selected now, so there is a value
  // to look up a picture for.
  v.lastChip = round.cardLastChip.value(spot, round.selectedValue);
  // Compared with the card code alone, so a winning JH lights neither COL_H nor ROW_J.
  v.isWinning = round.resultShowTime && !round.winCard.isEmpty() && spot == round.winCard;
  v.noMoreBet = round.noMoreBet;
  return v;
}

// --- painter ------------------------------------------------------------------------------

QSizeF BettingCellPainter::boxSize(const AssetGenImage& picture) const {
  if (type_ == CellType::card) return QSizeF(style_.cardW * GW_, style_.cardH * GH_);
  const double h = style_.spotH * GH_;
  const QSizeF own = picture.size();
  // The height is fixed by the style and the width follows the picture's proportions; an empty
  // picture gives a square, which avoids dividing by zero.
  const double w = own.isEmpty() ? h : h * own.width() / own.height();
  return QSizeF(w, h);
}

// Reserves room for the badge whether or not there is a bet, in coordinates relative to the box.
// It doesn't depend on the view, so a cell's geometry can stay put when a chip appears.
QRectF BettingCellPainter::paintRect(const QSizeF& box) const {
  const double m = 4 * std::max(1.0, pxScale(style_, GW_));
  QRectF r(QPointF(0, 0), box);
  if (type_ == CellType::card) {
    const double barW = style_.barW * GW_;
    const double tall = std::max(style_.barH.value_or(0.15) * GH_, style_.cardChipH * GH_);
    r |= QRectF(box.width() / 2 - barW / 2, box.height() + style_.cardBadgeBelow * GH_ - tall, barW,
                tall);
  } else {
    const BadgePlace& b = type_ == CellType::rank ? style_.rowBadge : style_.columnBadge;
    const double chip = b.chipH * GH_;
    const double left = b.left ? *b.left * GH_ : box.width() / 2 - chip;
    // Leaves a chip's width spare at the sides: with a chip of 20 placed at left 30, the reserved
    // span is 10 to 70 and the chip covers 30 to 50.
    r |= QRectF(left - chip, box.height() - b.bottom * GH_ - 2 * chip, 3 * chip, 2 * chip);
  }
  return r.adjusted(-m, -m, m, m);
}

void BettingCellPainter::paintLabel(QPainter& p, const QRectF& cell, const SpotLabel& label,
                                    const QString& text) const {
  const QFont f = labelFont(label, GH_, pxScale(style_, GW_));
  const QFontMetricsF fm(f);
  const double w = fm.horizontalAdvance(text);
  // The left offset is a fraction of the grid's height, not of its width; without one the text is
  // centred on the cell.
  const double left = label.left ? cell.left() + *label.left * GH_ : cell.center().x() - w / 2;
  const double bottom = cell.bottom() - label.bottom * GH_;
  // A copy, because the offset and blur are scaled below and the style's own values must stay in
  // design pixels.
  std::optional<TextShadow> shadow = label.shadow;
  if (shadow) {
    const double s = pxScale(style_, GW_);
    shadow->offset *= s;
    shadow->blur *= s;
  }
  drawText(p, QRectF(left, bottom - fm.height(), w + 1, fm.height()), text, f, label.color,
           Qt::AlignLeft | Qt::AlignBottom, shadow);
}

void BettingCellPainter::paintChip(QPainter& p, const QRectF& chip, const CellView& view) const {
  // The picture shows the last chip while the number drawn over it is the spot's whole stake. If
  // no picture is found, the number is still drawn.
  const AssetGenImage* image = assets::findImage(style_.chipPath(view.lastChip));
  if (image) image->paint(p, chip, fitted(ImageFit::contain));
  const QString number = QString::number(view.betAmount);
  const double h = chip.height();
  QFont f = poppins(1, 900);
  if (style_.numberSize) {
    f = poppins(*style_.numberSize * h, 900);
  } else {
    // As large as fits a box of numberFitW x numberFitH of the chip's height.
    const QSizeF box(style_.numberFitW * h, style_.numberFitH * h);
    // Measures at 100 pixels and scales down linearly. For a box of 30 x 12 and a reference text
    // of 240 x 150, the height allows 8 pixels and the width 12.5, so 8 is used.
    const QFontMetricsF ref(poppins(100, 900));
    const double byH = ratio(box.height(), ref.height()) * 100;
    const double byW = ratio(box.width(), ref.horizontalAdvance(number)) * 100;
    f = poppins(std::max(1.0, std::min(byH, byW)), 900);
  }
  drawText(p, chip, number, f, Qt::black, Qt::AlignCenter);
}

void BettingCellPainter::paintBadge(QPainter& p, const QRectF& cell, const CellView& view) const {
  if (type_ == CellType::card) {
    const AssetGenImage& bar = view.isWinning ? style_.greenBar : style_.blueBar;
    const double bw = style_.barW * GW_;
    const QSizeF own = bar.size();
    // Without a set height the bar keeps its picture's proportions; an empty picture gives height
    // 0.
    const double bh =
        style_.barH ? *style_.barH * GH_ : (own.isEmpty() ? 0 : bw * own.height() / own.width());
    const double chipH = style_.cardChipH * GH_;
    // Bar and chip share one centre, and the taller of them rests on the bottom line. With bottom
    // 100, bar 10 and chip 30 the centre is 85: the chip spans 70 to 100 and the bar 80 to 90.
    // Without a bet the bar drops to 90 to 100.
    const double stackH = std::max(bh, view.betAmount > 0 ? chipH : 0.0);
    const double bottom = cell.bottom() + style_.cardBadgeBelow * GH_;
    const QPointF centre(cell.center().x(), bottom - stackH / 2);
    bar.paint(p, QRectF(centre.x() - bw / 2, centre.y() - bh / 2, bw, bh), fitted(ImageFit::fill));
    if (view.betAmount > 0) {
      paintChip(p, QRectF(centre.x() - chipH / 2, centre.y() - chipH / 2, chipH, chipH), view);
    }
    return;
  }
  if (view.betAmount <= 0) return;
  const BadgePlace& b = type_ == CellType::rank ? style_.rowBadge : style_.columnBadge;
  const double chip = b.chipH * GH_;
  const double left = b.left ? cell.left() + *b.left * GH_ : cell.center().x() - chip / 2;
  const double bottom = cell.bottom() - b.bottom * GH_;
  paintChip(p, QRectF(left, bottom - chip, chip, chip), view);
}

void BettingCellPainter::paint(QPainter& p, const QRectF& box, const AssetGenImage& picture,
                               const CellView& view) const {
  if (box.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double scale = pxScale(style_, GW_);
  if (type_ == CellType::card) {
    const double radius = style_.cardRadius * scale;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // The rounded clip gets its own save and restore, so it ends before the badge is drawn; the
    // badge may hang below the card and would be cut off otherwise.
    p.save();
    p.setClipPath(shape);
    picture.paint(p, box, fitted(ImageFit::fill));
    p.restore();
    if (view.isWinning && style_.winBorder) {
      const double w = style_.winBorderW * scale;
      p.setPen(QPen(*style_.winBorder, w));
      p.setBrush(Qt::NoBrush);
      // Inset by half the pen width because a stroke is centred on its path: a border 4 wide is
      // moved in by 2 and stays within the card.
      p.drawRoundedRect(box.adjusted(w / 2, w / 2, -w / 2, -w / 2), radius, radius);
    }
    // A winning card without a bet also takes this branch and shows the green bar without a chip.
    if (view.betAmount > 0 || view.isWinning) {
      paintBadge(p, box, view);
    } else if (style_.playBar) {
      const double bw = style_.barW * GW_;
      const double bh = style_.barH.value_or(0.15) * GH_;
      const double bottom = box.bottom() + style_.cardBadgeBelow * GH_;
      const QRectF bar(box.center().x() - bw / 2, bottom - bh, bw, bh);
      style_.playBar->paint(p, bar, fitted(ImageFit::fill));
      // Once betting closes the word disappears but its bar stays.
      if (!view.noMoreBet) {
        const QFont f = labelFont(style_.cardPlay, GH_, scale);
        std::optional<TextShadow> shadow = style_.cardPlay.shadow;
        if (shadow) shadow->offset *= scale, shadow->blur *= scale;
        drawText(p, bar, QStringLiteral("Play"), f, style_.cardPlay.color, Qt::AlignCenter, shadow);
      }
    } else if (!view.noMoreBet) {
      paintLabel(p, box, style_.cardPlay, QStringLiteral("Play"));
    }
  } else {
    picture.paint(p, box, fitted(ImageFit::contain));
    if (view.betAmount > 0) {
      paintBadge(p, box, view);
    } else if (!view.noMoreBet) {
      paintLabel(p, box, type_ == CellType::rank ? style_.rowPlay : style_.columnPlay,
                 QStringLiteral("Play"));
    }
  }
  p.restore();
}

// --- cell ---------------------------------------------------------------------------------

BettingCell::BettingCell(Clock& clock, CardGameLink& link, const BettingGridStyle& style,
                         QString spot, CellType type, AssetGenImage picture, QWidget* parent)
    : QWidget(parent),
      link_(link),
      style_(style),
      spot_(std::move(spot)),
      type_(type),
      picture_(picture) {
  setObjectName(QStringLiteral("cell_") + spot_);
  longPress_ = clock.createTimer([this] { longPressed(); });
}

void BettingCell::setView(const CellView& view) {
  // A round update reaches all cells, so this test is what keeps unchanged ones from losing their
  // cached picture and being redrawn.
  if (view == view_) return;
  view_ = view;
  cache_.invalidate();
  update();
}

QSizeF BettingCell::boxSize(QSizeF grid) const {
  return BettingCellPainter(style_, type_, grid).boxSize(picture_);
}

void BettingCell::place(const QRectF& box, QSizeF grid) {
  box_ = box;
  grid_ = grid;
  const QRectF paint = BettingCellPainter(style_, type_, grid).paintRect(box.size());
  // The widget takes whole pixels, rounded outwards, while the box keeps its fraction in
  // `boxInSelf_`: a box at 10.4 with a margin of 4 starts at 6.4, the widget starts at 6 and the
  // box lies 4.4 inside it.
  const QRect outer = paint.translated(box.topLeft()).toAlignedRect();
  boxInSelf_ = box.topLeft() - QPointF(outer.topLeft());
  setGeometry(outer);
  cache_.invalidate();
  update();
}

void BettingCell::paintEvent(QPaintEvent*) {
  // Drawn once per view and size, then copied: a frame that repaints the board behind a
  // turning wheel costs a copy a cell.
  QPainter painter(this);
  cache_.paint(painter, *this, [this](QPainter& p, const QRect&) {
    BettingCellPainter(style_, type_, grid_)
        .paint(p, QRectF(boxInSelf_, box_.size()), picture_, view_);
  });
}

bool BettingCell::hits(QPointF local) const {
  // Tests the box and not the widget, so clicks on the margin or on a badge hanging outside the
  // box don't count.
  return QRectF(boxInSelf_, box_.size()).contains(local);
}

void BettingCell::mousePressEvent(QMouseEvent* event) {
  if (!hits(event->position())) {
    // An ignored press goes on to the parent widget.
    event->ignore();
    return;
  }
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    longPressFired_ = false;
    pressAt_ = event->position();
    longPress_->start(kLongPressMs);
  } else if (event->button() == Qt::RightButton) {
    // A right press during a left press cancels the pending tap and long press: the timer may
    // still fire, but longPressed returns when `pressed_` is false. The removal itself waits for
    // the right button's release.
    pressed_ = false;
  }
  event->accept();
}

void BettingCell::mouseMoveEvent(QMouseEvent* event) {
  // A drag is neither a tap nor a long press.
  if (pressed_ && QLineF(pressAt_, event->position()).length() > 18 * canvasMetrics(this).scale) {
    pressed_ = false;
    longPress_->stop();
  }
}

void BettingCell::longPressed() {
  if (!pressed_) return;
  // Set even when betting is closed, so the release that follows a long press isn't taken for a
  // tap.
  longPressFired_ = true;
  if (!view_.noMoreBet) link_.removeBet(spot_);
}

void BettingCell::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = hits(event->position());
  if (event->button() == Qt::RightButton) {
    if (inside && !view_.noMoreBet) link_.removeBet(spot_);
    // Returns before the left button's flags are touched.
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // Worked out before the flags are cleared below, since it depends on both of them.
  const bool tap = pressed_ && !longPressFired_ && inside;
  pressed_ = false;
  longPressFired_ = false;
  longPress_->stop();
  if (!tap || view_.noMoreBet) return;
  link_.playButtonTap();
  link_.addBet(spot_);
}

// --- grid ---------------------------------------------------------------------------------

class CardBettingGrid::Plate final : public QWidget {
 public:
  Plate(const AssetGenImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    // The plate may be stacked above the cells, and this lets clicks on it through to whatever
    // lies underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    image_.paint(p, rect(), fitted(ImageFit::contain));
  }

 private:
  AssetGenImage image_;
};

// Creation order decides stacking: later child widgets lie over earlier ones, so the plate is made
// first or last and the rows before or after the other spots. Qt's parent ownership deletes the
// cells and the plate with the grid. All spots have to exist before a layout runs, because
// layoutFor looks them up by name and uses the result without a null test.
CardBettingGrid::CardBettingGrid(Clock& clock, CardGameLink& link, const BettingGridStyle& style,
                                 QWidget* parent)
    : QWidget(parent), link_(link), style_(style) {
  setObjectName(QStringLiteral("bettingGrid"));
  auto add = [&](const QString& spot, CellType type, AssetGenImage picture) {
    cells_.push_back(new BettingCell(clock, link, style, spot, type, picture, this));
  };
  auto addRows = [&] {
    for (int i = 0; i < 3; ++i) add(kRows[i], CellType::rank, style.rowPictures[i]);
  };
  if (!style.plateOnTop) plate_ = new Plate(style.plate, this);
  if (style.rowsFirst) addRows();
  for (int i = 0; i < 4; ++i) add(kColumns[i], CellType::header, style.columnPictures[i]);
  for (const auto& row : kCards) {
    for (const char* code : row) {
      const QString path = style.cardPictureDir + QLatin1String(code) + QStringLiteral(".png");
      const AssetGenImage* image = assets::findImage(path);
      // A card without a picture still gets a cell, so its place in the layout and its betting
      // keep working.
      add(QLatin1String(code), CellType::card, image ? *image : AssetGenImage(""));
    }
  }
  if (!style.rowsFirst) addRows();
  if (style.plateOnTop) plate_ = new Plate(style.plate, this);
  link_.listenRound(this, [this](const CardRound& round) { refresh(round); });
  // Shows the current round at once instead of waiting for the next update.
  refresh(link_.round());
}

BettingCell* CardBettingGrid::cell(const QString& spot) const {
  for (BettingCell* c : cells_) {
    if (c->spot() == spot) return c;
  }
  return nullptr;
}

void CardBettingGrid::refresh(const CardRound& round) {
  for (BettingCell* c : cells_) c->setView(CellView::of(c->spot(), round));
}

QSize CardBettingGrid::sizeHint() const {
  // Larger than the board itself wherever badges or the plate stick out.
  return areaFor(QPointF(0, 0), canvasMetrics(this)).size().toSize();
}

QRectF CardBettingGrid::groupRect(const SpotGroup& g, const QRectF& padded, QSizeF grid) const {
  const double GW = grid.width(), GH = grid.height();
  const double scale = pxScale(style_, GW);
  double left = padded.left(), right = padded.right();
  // Two of left, right and width fix the horizontal span, and left with width comes first if all
  // three are set. On a grid 1000 wide with padding up to 20, left 0.1 and width 0.3 give 120 to
  // 420. Any other combination keeps the full padded width.
  if (g.left && g.width) {
    left = padded.left() + *g.left * GW;
    right = left + *g.width * GW;
  } else if (g.left && g.right) {
    left = padded.left() + *g.left * GW;
    right = padded.right() - *g.right * GW;
  } else if (g.right && g.width) {
    right = padded.right() - *g.right * GW;
    left = right - *g.width * GW;
  }
  double top = padded.top(), bottom = padded.bottom();
  if (g.top && g.height) {
    top = padded.top() + *g.top * GH;
    bottom = top + *g.height * GH;
  } else if (g.top && g.bottom) {
    top = padded.top() + *g.top * GH;
    bottom = padded.bottom() - *g.bottom * GH;
  }
  // Moves the top edge alone, so the area gets shorter by the same amount.
  top += g.topPx * scale;
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void CardBettingGrid::spread(const SpotGroup& g, const QRectF& area, QSizeF grid,
                             const std::vector<QSizeF>& sizes, std::vector<QRectF>& out) const {
  const int n = int(sizes.size());
  if (n == 0) return;
  const double scale = pxScale(style_, grid.width());
  const double lead = g.firstLeadPx * scale;
  auto along = [&](const QSizeF& s) { return g.vertical ? s.height() : s.width(); };
  double total = lead;
  for (const QSizeF& s : sizes) total += along(s);
  const double length = g.vertical ? area.height() : area.width();
  // Not allowed below 0: items too large for the area touch each other and run past its end
  // instead of overlapping.
  const double free = std::max(0.0, length - total);
  double pos = (g.vertical ? area.top() : area.left()) + lead;
  double gap = 0;
  // For three items of 20 in a length of 100 without a lead, `between` starts them at 0, 40 and
  // 80, `evenly` at 10, 40 and 70, and `equalShares` centres them at about 16.7, 50 and 83.3. A
  // single item under `between` is centred in the free space.
  switch (g.spread) {
    case SpotGroup::Spread::between:
      gap = n > 1 ? free / (n - 1) : 0;
      if (n == 1) pos += free / 2;
      break;
    case SpotGroup::Spread::evenly:
      gap = free / (n + 1);
      pos += gap;
      break;
    case SpotGroup::Spread::equalShares:
      break;
  }
  const double share = ratio(length - lead, n);
  for (int i = 0; i < n; ++i) {
    const QSizeF s = sizes[i];
    QRectF r;
    if (g.spread == SpotGroup::Spread::equalShares) {
      const double c = pos + share * (i + 0.5);
      r = g.vertical
              ? QRectF(area.center().x() - s.width() / 2, c - s.height() / 2, s.width(), s.height())
              : QRectF(c - s.width() / 2, area.center().y() - s.height() / 2, s.width(),
                       s.height());
    } else {
      r = g.vertical ? QRectF(area.center().x() - s.width() / 2, pos, s.width(), s.height())
                     : QRectF(pos, area.center().y() - s.height() / 2, s.width(), s.height());
      pos += along(s) + gap;
    }
    // The shift is vertical for horizontal groups too. Results are appended, so callers pass an
    // empty list to index from 0.
    out.push_back(r.translated(0, g.shiftPx * scale));
  }
}

// Changes no widget, which lets areaFor measure a board before it is placed. The rectangles are in
// board coordinates and in the order of `cells_`; an empty grid gives empty ones.
CardBettingGrid::Layout CardBettingGrid::layoutFor(QSizeF grid) const {
  Layout out;
  out.cells.resize(cells_.size());
  if (grid.isEmpty()) return out;
  const double GW = grid.width(), GH = grid.height();
  const QRectF padded(style_.padX * GW, style_.padY * GH, GW * (1 - 2 * style_.padX),
                      GH * (1 - 2 * style_.padY));
  const QSizeF plateSize(style_.plateW * GW, style_.plateH * GH);
  // Looks spots up by name because their position in `cells_` depends on whether the rows were
  // created first.
  auto put = [&](const char* spot, const QRectF& r) {
    for (size_t i = 0; i < cells_.size(); ++i) {
      if (cells_[i]->spot() == QLatin1String(spot)) out.cells[i] = r;
    }
  };

  // Rows (with the plate leading them in the twelve-card game).
  {
    std::vector<QSizeF> sizes;
    if (style_.rows.withPlate) sizes.push_back(plateSize);
    for (int i = 0; i < 3; ++i) sizes.push_back(cell(kRows[i])->boxSize(grid));
    std::vector<QRectF> rects;
    spread(style_.rows, groupRect(style_.rows, padded, grid), grid, sizes, rects);
    int k = 0;
    if (style_.rows.withPlate) {
      // The plate keeps its slot, unshifted.
      out.plate = rects[k++].translated(0, -style_.rows.shiftPx * pxScale(style_, GW));
    }
    for (int i = 0; i < 3; ++i) put(kRows[i], rects[k++]);
  }
  {
    std::vector<QSizeF> sizes;
    for (int i = 0; i < 4; ++i) sizes.push_back(cell(kColumns[i])->boxSize(grid));
    std::vector<QRectF> rects;
    spread(style_.headers, groupRect(style_.headers, padded, grid), grid, sizes, rects);
    for (int i = 0; i < 4; ++i) put(kColumns[i], rects[i]);
  }
  {
    const QRectF block = groupRect(style_.cards, padded, grid);
    const QSizeF card(style_.cardW * GW, style_.cardH * GH);
    const double free = std::max(0.0, block.height() - 3 * card.height());
    // Three rows have four gaps, counting those above and below. A block 340 high with cards of
    // 100 leaves 40, so the gap is 10 and the rows start at 10, 120 and 230.
    const double gap = free / 4;
    SpotGroup row;
    row.vertical = false;
    row.spread = SpotGroup::Spread::between;
    for (int r = 0; r < 3; ++r) {
      const QRectF band(block.left(), block.top() + gap + r * (card.height() + gap), block.width(),
                        card.height());
      std::vector<QRectF> rects;
      spread(row, band, grid, std::vector<QSizeF>(4, card), rects);
      for (int c = 0; c < 4; ++c) put(kCards[r][c], rects[c]);
    }
  }
  // Has to come after the rows, columns and cards, since it tests the plate against their finished
  // rectangles.
  if (!style_.rows.withPlate) {
    const double scale = pxScale(style_, GW);
    const double right = padded.right() + style_.plateRightOverPx * scale;
    QRectF plate(right - plateSize.width(), padded.top() + style_.plateTop * GH, plateSize.width(),
                 plateSize.height());
    // The plate gives up the room of any spot it would lie on (its picture keeps its proportions
    // inside what is left), and stays inside the board's frame.
    plate.setRight(std::min(plate.right(), padded.right()));
    const double gap = style_.plateClearPx * scale;
    for (size_t i = 0; i < cells_.size(); ++i) {
      // Uses the painted area, badge room included, and not just the clickable box.
      const QRectF drawn = BettingCellPainter(style_, cells_[i]->type(), grid)
                               .paintRect(out.cells[i].size())
                               .translated(out.cells[i].topLeft());
      if (!drawn.adjusted(-gap, -gap, gap, gap).intersects(plate)) continue;
      // A spot centred left of the plate pushes its left edge, one centred below pushes its bottom
      // edge. With a gap of 5, a spot ending at 600 moves a left edge of 590 to 605. Later spots
      // are tested against the plate as already trimmed.
      if (drawn.center().x() < plate.left()) {
        plate.setLeft(drawn.right() + gap);
      } else if (drawn.center().y() > plate.bottom()) {
        plate.setBottom(drawn.top() - gap);
      }
    }
    out.plate = plate;
  }
  return out;
}

QMarginsF CardBettingGrid::reachOf(const Layout& layout, QSizeF grid) const {
  const QRectF box(QPointF(0, 0), grid);
  QRectF all = box | layout.plate;
  for (size_t i = 0; i < cells_.size(); ++i) {
    const QRectF r = layout.cells[i];
    const QRectF paint = BettingCellPainter(style_, cells_[i]->type(), grid)
                             .paintRect(r.size())
                             .translated(r.topLeft());
    // Rounded outwards to whole pixels like the cell widgets: on a board 500 high, a badge
    // reaching 512.3 counts as 513 and the bottom margin is 13. Margins can't be negative, because
    // the union starts from the board.
    all |= paint.toAlignedRect();
  }
  return QMarginsF(box.left() - all.left(), box.top() - all.top(), all.right() - box.right(),
                   all.bottom() - box.bottom());
}

QRectF CardBettingGrid::areaFor(QPointF boxTopLeft, const DesignMetrics& canvas) const {
  const QSizeF grid = boxSize(style_, canvas);
  const QMarginsF reach = reachOf(layoutFor(grid), grid);
  // The widget rectangle that puts the board's own corner at `boxTopLeft`; layoutCells uses the
  // same margins for `origin_`, so the two have to agree.
  return QRectF(boxTopLeft, grid).marginsAdded(reach);
}

void CardBettingGrid::layoutCells() {
  const QSizeF grid = boxSize(style_, canvasMetrics(this));
  // With no size to work from, the previous layout stays in place.
  if (grid.isEmpty()) return;
  grid_ = grid;
  const Layout layout = layoutFor(grid);
  const QMarginsF reach = reachOf(layout, grid);
  origin_ = QPointF(reach.left(), reach.top());
  QRegion drawn(QRectF(origin_, grid).toAlignedRect());
  for (size_t i = 0; i < cells_.size(); ++i) {
    cells_[i]->place(layout.cells[i].translated(origin_), grid);
    // Read after place, which sets the geometry the mask is built from.
    drawn += cells_[i]->geometry();
  }
  plateRect_ = layout.plate.translated(origin_);
  plate_->setGeometry(plateRect_.toAlignedRect());
  drawn += plate_->geometry();
  // Clicks between the spots, outside the board, reach the areas beneath.
  setMask(drawn);
  // Dropped here so that the next paint rebuilds it for the new size.
  background_ = QPixmap();
}

void CardBettingGrid::resizeEvent(QResizeEvent*) { layoutCells(); }

void CardBettingGrid::paintEvent(QPaintEvent* event) {
  const QSizeF grid = boxSize(style_, canvasMetrics(this));
  if (grid.isEmpty()) return;
  const qreal dpr = devicePixelRatioF();
  if (background_.isNull()) {
    // The board picture, scaled once per size: a cell's repaint only copies from it.
    background_ = QPixmap((grid * dpr).toSize());
    // Set before the painter is opened, so drawing uses logical units: at ratio 1.5 a board of 400
    // x 300 gets a pixmap of 600 x 450 and is still painted as 400 x 300.
    background_.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, so it is cleared before a picture with transparent
    // parts goes on it.
    background_.fill(Qt::transparent);
    QPainter bp(&background_);
    bp.setRenderHint(QPainter::SmoothPixmapTransform);
    paintOnce(style_.background, bp, QRectF(QPointF(0, 0), grid), fitted(ImageFit::fill));
  }
  QPainter p(this);
  // Limits the copy to the part of the board that needs repainting; an update that touches just
  // the margin around it ends here.
  const QRect r = event->rect() & QRectF(origin_, grid).toAlignedRect();
  if (r.isEmpty()) return;
  // At the nearest whole pixel, a plain copy: a fractional source would be resampled.
  p.setClipRect(r);
  p.drawPixmap(QPoint(qRound(origin_.x()), qRound(origin_.y())), background_);
}

}  // namespace tamvi::cards
