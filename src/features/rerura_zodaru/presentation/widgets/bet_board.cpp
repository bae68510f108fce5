/*
 * Draws the betting board of one wheel and turns pointer actions into bets. A change in the round,
 * the results or, except on wheel 3, the profile calls refresh(), which moves winning cells
 * through their animation and ends in repaintChanges(). That compares a text "look" of each cell
 * with the last one and updates the cells that differ. Painting then goes one of two ways: cached
 * cells over a cached ground, or, once setBeneath() has supplied what lies below, one opaque
 * composed pixmap. Cards and overlays are drawn by a separate layer on a host widget.
 */
#include "features/rerura_zodaru/presentation/widgets/bet_board.h"

#include "core/assets/fonts.h"
#include "core/assets/paint_once.h"
#include "core/services/audio/audio_controller.h"
#include "core/utils/clock_provider.h"
#include "core/widgets/clocked_animation.h"
#include "features/profile/profile_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"
#include "generated/assets.gen.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tamvi::rerura {

namespace rz = assets::rerura_zodaru;

namespace {

constexpr const char* kAddSound = "assets/sound/num_select.mp3";
constexpr const char* kRemoveSound = "assets/sound/Unselect.mp3";

QString imagePath(const AssetGenImage& image) { return image.pathString(); }

// Finds the image for a path that backgroundOf() returned. The table is static, so the pointer
// stays valid; an empty or unknown path gives null, and the cell is then drawn without a
// background.
const AssetGenImage* imageOf(const QString& path) {
  static const AssetGenImage all[] = {rz::winNumberAmountImg, rz::winImg, rz::betBg,
                                      rz::greenGridBg, rz::pinkGridBg};
  for (const AssetGenImage& image : all) {
    if (image.pathString() == path) return &image;
  }
  return nullptr;
}

// Shrinks the font when the text is wider than its box: 20 px text that is 100 wide gets 10 px in
// a box 50 wide, with 4 px as the floor. The font has to be sized in pixels, as pixelSize() is -1
// for one sized in points.
void drawText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
              const QColor& color, bool shadow = false) {
  QFont f = font;
  const QFontMetricsF metrics(f);
  const double wide = metrics.horizontalAdvance(text);
  if (wide > box.width() && wide > 0)
    f.setPixelSize(qMax(4, int(f.pixelSize() * box.width() / wide)));
  p.setFont(f);
  if (shadow) {
    p.setPen(QColor(0, 0, 0, 200));
    p.drawText(box.translated(1, 1), Qt::AlignCenter, text);
  }
  p.setPen(color);
  p.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

// Draws what reaches beyond the board, over the host, without taking the pointer.
class BetBoard::AboveLayer final : public QWidget {
 public:
  // It covers only the card or overlay shown now, and is hidden while none is: a layer over the
  // whole host would be repainted (and would make Qt repaint what lies under it) with every
  // change anywhere on the screen.
  AboveLayer(BetBoard& board, QWidget* host) : QWidget(host), board_(board) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

  // An empty area hides the layer, so it takes no part in repaints while there is nothing to show.
  void cover(const QRect& area) {
    if (area.isEmpty()) {
      hide();
      return;
    }
    setGeometry(area);
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!board_.isVisible()) return;
    QPainter p(this);
    p.translate(-pos());  // the board draws in its host's coordinates
    board_.paintAbove(p, this);
  }

 private:
  BetBoard& board_;
};

BetBoard::BetBoard(ProviderContainer& container, const BetBoardStyle& style, QWidget* parent)
    : QWidget(parent),
      container_(container),
      clock_(container.read(clockProvider)),
      engine_(container.read(reruraZodaruProvider)),
      results_(container.read(reruraZodaruResultProvider)),
      profile_(container.read(profileProvider)),
      audio_(container.read(audioControllerProvider)),
      style_(style),
      ticker_(clock_, [this] {
        // Runs for each animation frame and stops itself once no cell animates; refresh() starts
        // it again at the next win.
        repaintChanges();
        bool animating = false;
        for (int p = 0; p < 100 && !animating; ++p) animating = showsWinAnimation(p);
        if (!animating) ticker_.stop();
      }) {
  setMouseTracking(true);
  engine_.listen(this, [this](const ReruraZodaruState&) { refresh(); });
  results_.listen(this, [this](const ReruraZodaruResultState&) { refresh(); });
  if (style_.wheel != 3) {
    // The balance warning of the card follows the balance at once.
    profile_.listen(this, [this](const ProfileState&) { refresh(); });
  }
}

BetBoard::~BetBoard() {
  // The layer is a child of the host, not of the board, so it would not go away with the board it
  // draws for.
  if (above_) above_->deleteLater();
}

// Cell positions and font sizes derive from this width, so the ground, the composed picture and
// the remembered looks are all dropped. With looks_ empty, the next repaintChanges() treats the
// whole board as changed.
void BetBoard::setScreenWidth(double W) {
  if (W == screenW_) return;
  screenW_ = W;
  board_.invalidate();
  composed_ = QPixmap();
  looks_.clear();
  update();
}

// Replaces the layer for cards and overlays; null removes it, and the next showEvent() then makes
// one on the parent.
void BetBoard::setCardHost(QWidget* host) {
  if (above_) above_->deleteLater();
  above_ = host ? new AboveLayer(*this, host) : nullptr;
}

QWidget* BetBoard::cardLayer() const { return above_.data(); }

const ReruraZodaruState& BetBoard::round() const { return engine_.state(); }
bool BetBoard::locked() const { return round().noMoreBet; }

void BetBoard::playTap(const char* path) { audio_.playTapSound(QString::fromLatin1(path)); }

QRectF BetBoard::cellRect(int position) const {
  const double w = W();
  // Ten columns with nine gaps of one pixel: a grid 309 wide gives cells of 30. Position 23 is row
  // 2, column 3, so it starts 3 * 31 = 93 to the right of the grid's left edge.
  const double cellW = (style_.gridW * w - 9) / 10;
  const int row = position / 10, column = position % 10;
  return QRectF(style_.gridX * w + column * (cellW + 1),
                style_.gridY * w + row * (style_.rowH * w + 1), cellW, style_.rowH * w);
}

// For a board without line buttons: an empty rectangle contains no point, so itemAt() finds none
// of them.
QRectF BetBoard::lineButtonRect(Item::Kind, int) const { return {}; }

int BetBoard::positionOfLabel(const QString& label) const {
  if (label.isEmpty()) return -1;
  for (int p = 0; p < 100; ++p) {
    if (labelAt(p) == label) return p;
  }
  return -1;
}

// The first hit wins, in the order tabs, cells, row button, column button. A point in the gap
// between two cells gives an item of no kind, which counts as leaving the cell.
BetBoard::Item BetBoard::itemAt(QPointF point) const {
  for (int i = 0; i < tabCount(); ++i) {
    if (tabRect(i).contains(point)) return {Item::Kind::tab, i};
  }
  const int cells = style_.wheel == 1 ? 10 : 100;
  for (int p = 0; p < cells; ++p) {
    if (cellRect(p).contains(point)) return {Item::Kind::cell, p};
  }
  for (int i = 0; i < lineCount(); ++i) {
    if (lineButtonRect(Item::Kind::row, i).contains(point)) return {Item::Kind::row, i};
    if (lineButtonRect(Item::Kind::column, i).contains(point)) return {Item::Kind::column, i};
  }
  return {};
}

// Picks by priority: the finished win, a win not yet marked as seen, a bet, then the chequer. A
// seen win falls through to the bet's background, over which the animation is drawn. An empty
// result means no picture.
QString BetBoard::backgroundOf(int position) const {
  const QString key = labelAt(position);
  const bool winning = isWinningNumber(position) && round().showGridWinHighlight;
  if (winAmountCells_.contains(key)) return imagePath(rz::winNumberAmountImg);
  if (winning && !seenWinCells_.contains(key)) return imagePath(rz::winImg);
  if (holdsBet(position)) return imagePath(rz::betBg);
  if (!style_.chequer) return {};
  const int row = position / 10, column = position % 10;
  // 0 or 1, alternating like a chessboard: position 23 (row 2, column 3) gives 0 ^ 1 = 1, and its
  // neighbour 24 gives 0. With fewer than two backgrounds in the state, the missing one is left
  // blank.
  const int index = (row % 2) ^ (column % 2);
  const QStringList& chequer = round().gridBackgrounds;
  return index < chequer.size() ? chequer[index] : QString();
}

// True from the moment a win is known, even before refresh() has marked it, until its cell moves
// to winAmountCells_. Once a new round clears the seen and amount sets, playedWins_ keeps the same
// win from starting over while the highlight is still on.
bool BetBoard::showsWinAnimation(int position) const {
  const QString key = labelAt(position);
  const bool won = isWinningNumber(position) && round().showGridWinHighlight &&
                   holdsBet(position) && results_.state().nextWinAmount >= 1;
  return winGifCells_.contains(key) ||
         (won && !winAmountCells_.contains(key) &&
          (seenWinCells_.contains(key) || !playedWins_.contains(key)));
}

// Advances the win sets: a new winning cell that holds a bet goes into seenWinCells_ and
// playedWins_ at once, into winGifCells_ on the next turn of the event loop, and into
// winAmountCells_ after winAnimationMs. It ends by repainting whatever looks different.
void BetBoard::refresh() {
  const ReruraZodaruState& s = round();
  if (s.timerStatus == 1 && (!seenWinCells_.isEmpty() || !winAmountCells_.isEmpty())) {
    seenWinCells_.clear();
    winAmountCells_.clear();
  }
  // Cleared when the highlight goes off, so the same number can animate again at its next win.
  if (!s.showGridWinHighlight) playedWins_.clear();
  const int cells = style_.wheel == 1 ? 10 : 100;
  const qint64 now = clock_.elapsedMs();
  bool animating = false;
  for (int p = 0; p < cells; ++p) {
    const bool holds = holdsBet(p);
    // enter() and mousePressEvent() read this copy to decide whether a cell may show its card.
    lastHolds_[p] = holds;
    const bool won = isWinningNumber(p) && s.showGridWinHighlight && holds &&
                     results_.state().nextWinAmount >= 1;
    const QString key = labelAt(p);
    if (won && !seenWinCells_.contains(key) && !playedWins_.contains(key)) {
      seenWinCells_.insert(key);
      playedWins_.insert(key);
      winStartMs_[key] = now;
      // winGifCells_ keeps the order of the wins; with nothing hovered, hoverCard() shows the card
      // of the first one.
      clock_.singleShot(0, this, [this, key] {
        if (!winGifCells_.contains(key)) winGifCells_ << key;
        repaintChanges();
      });
      clock_.singleShot(style_.winAnimationMs, this, [this, key] {
        winGifCells_.removeAll(key);
        winAmountCells_.insert(key);
        repaintChanges();
      });
    }
    animating = animating || showsWinAnimation(p);
  }
  if (animating || !winGifCells_.isEmpty()) ticker_.start();
  afterRefresh();
  repaintChanges();
}

// Describes as text what paintCell() would draw. Whatever a cell's picture depends on has to be in
// here, or a change of it will neither repaint the cell nor renew its cached picture. A winning,
// unhovered cell 23 with 50 on it ends in "50w-"; -1 stands for no bet.
QString BetBoard::cellLook(int position) const {
  const QString label = labelAt(position);
  const bool holds = holdsBet(position);
  const bool winning = isWinningNumber(position) && round().showGridWinHighlight;
  QString look = label + QLatin1Char('|') + backgroundOf(position) + QLatin1Char('|') +
                 QString::number(holds ? amountAt(position) : -1) + (winning ? "w" : "-") +
                 (isHovered(position) ? "h" : "-");
  if (showsWinAnimation(position)) {
    const qint64 start = winStartMs_.value(label, clock_.elapsedMs());
    const QImage& frame = AnimationFrames::of(rz::winGif).frameAt(clock_.elapsedMs() - start);
    // The address of the frame's image stands for the frame, so the look changes when the
    // animation reaches another picture and not at each tick.
    look += QStringLiteral("a%1").arg(quintptr(&frame));
  }
  return look;
}

// Joins the overlay's and the card's rectangles, adds two pixels for soft edges and moves the
// result into the host's coordinates. It is empty when there is neither, which hides the layer.
QRect BetBoard::aboveRectInHost() const {
  if (!above_) return {};
  QRectF box;
  if (const auto overlay = lineOverlay()) box = overlayRect(overlay->first);
  const HoverCard card = hoverCard();
  if (card.kind != HoverCard::Kind::none) box = box.united(cardRect(card.position));
  if (box.isEmpty()) return {};
  QWidget* host = above_->parentWidget();
  // The board is its own host when it has no parent; nothing has to be mapped then.
  const QPoint origin = host == this ? QPoint(0, 0) : mapTo(host, QPoint(0, 0));
  return box.toAlignedRect().adjusted(-2, -2, 2, 2).translated(origin);
}

QString BetBoard::aboveLook() const {
  const HoverCard card = hoverCard();
  QString look = QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(int(card.kind))
                     .arg(card.number)
                     .arg(card.amount)
                     .arg(card.win)
                     .arg(card.position);
  if (const auto overlay = lineOverlay()) {
    look += QStringLiteral("|%1:%2:%3")
                .arg(int(overlay->first.kind))
                .arg(overlay->first.index)
                .arg(overlay->second);
  }
  return look;
}

// The single place that turns state into repaints. A wrong number of looks (none after a new width
// or size) repaints the whole board, a changed cell repaints its own area, and changed extras the
// whole board again. The card layer is touched when its look or its rectangle changes.
void BetBoard::repaintChanges() {
  const int cells = style_.wheel == 1 ? 10 : 100;
  if (looks_.size() != cells) {
    looks_ = QStringList(cells);
    update();
  }
  for (int p = 0; p < cells; ++p) {
    QString look = cellLook(p);
    if (look == looks_[p]) continue;
    looks_[p] = std::move(look);
    update(cellRect(p).toAlignedRect().adjusted(-2, -2, 2, 2));
  }
  const QString extras = extrasLook();
  if (extras != extras_) {
    extras_ = extras;
    update();
  }
  if (!above_) return;
  const QRect rect = aboveRectInHost();
  QString look = aboveLook();
  if (look != aboveLook_ || rect != aboveRect_) {
    // With the rectangle unchanged, setGeometry() would not cause a repaint, so the layer is asked
    // for one.
    if (rect == aboveRect_) above_->update();
    above_->cover(rect);
    aboveLook_ = std::move(look);
    aboveRect_ = rect;
  }
}

void BetBoard::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (beneath_) {
    paintComposed(p);
  } else {
    paintBoard(p, event->rect());
  }
}

// Draws the cached ground, then the extras, then the cells that reach into `dirty`.
// paintComposed() uses it as well, to redraw parts of its pixmap.
void BetBoard::paintBoard(QPainter& p, const QRect& dirty) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The board's art and its line buttons never change. Over what lies beneath, they are the
  // opaque ground the cells are drawn again over, which then needs nothing from beneath.
  board_.paint(p, *this, [this](QPainter& layer, const QRect& r) {
    if (beneath_) beneath_(layer, r);
    paintOnce(style_.background, layer, r, fitted(ImageFit::fill));
    for (int i = 0; i < lineCount(); ++i) {
      for (auto kind : {Item::Kind::row, Item::Kind::column}) {
        const QRectF box = lineButtonRect(kind, i);
        const AssetGenImage& image =
            kind == Item::Kind::row ? style_.rowButton : style_.columnButton;
        const QSizeF size = kind == Item::Kind::row
                                ? QSizeF(0.012 * W(), 0.018 * W())
                                : QSizeF((style_.wheel == 2 ? 0.019 : 0.018) * W(),
                                         (style_.wheel == 2 ? 0.011 : 0.012) * W());
        // The picture has a size of its own and is centred on the button's box, so the box that
        // takes the pointer can differ from it.
        image.paint(layer, QRectF(box.center() - QPointF(size.width(), size.height()) / 2, size),
                    fitted(ImageFit::fill));
      }
    }
  });
  paintExtras(p);
  const int cells = style_.wheel == 1 ? 10 : 100;
  for (int i = 0; i < cells; ++i) {
    // The two extra pixels hold the gold frame, whose pen lies half outside the cell. A neighbour
    // that shares this margin is redrawn with the changed cell, so its edge is not lost.
    if (cellRect(i).toAlignedRect().adjusted(-2, -2, 2, 2).intersects(dirty)) {
      blitCell(p, i, currentLook(i));
    }
  }
}

// Keeps the whole board as one pixmap and redraws the parts whose look has changed. A new size,
// pixel ratio or extras makes the whole of it stale; otherwise the stale region is made of the
// changed cells.
void BetBoard::paintComposed(QPainter& p) {
  const qreal ratio = devicePixelRatioF();
  // Rounded up so that a fractional ratio loses no edge: a width of 101 at 1.25 is 126.25 and
  // takes 127 pixels.
  const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
  const int cells = style_.wheel == 1 ? 10 : 100;
  const bool current = looks_.size() == cells;
  const QString extras = current ? extras_ : extrasLook();
  QRegion stale;
  if (composed_.size() != pixels || composed_.devicePixelRatio() != ratio ||
      composedLooks_.size() != cells || extras != composedExtras_) {
    if (composed_.size() != pixels || composed_.devicePixelRatio() != ratio) {
      composed_ = QPixmap(pixels);  // opaque: the ground covers every pixel
      composed_.setDevicePixelRatio(ratio);
    }
    stale = rect();
  } else {
    for (int i = 0; i < cells; ++i) {
      if (composedLooks_[i] != currentLook(i)) {
        stale += cellRect(i).toAlignedRect().adjusted(-2, -2, 2, 2);
      }
    }
  }
  if (!stale.isEmpty()) {
    // Each stale rectangle is drawn as a paint of it would draw it, over the opaque ground.
    QPainter layer(&composed_);
    for (const QRect& r : stale) {
      layer.save();
      // The clip keeps the redraw inside the stale rectangle, so neighbouring cells are not
      // blended a second time over pixels that still hold them.
      layer.setClipRect(r);
      paintBoard(layer, r);
      layer.restore();
    }
    layer.end();
    composedLooks_ = QStringList(cells);
    for (int i = 0; i < cells; ++i) composedLooks_[i] = currentLook(i);
    composedExtras_ = extras;
    // The composed layer holds the cells: their own pictures would only double it.
    cellImages_.clear();
  }
  // The paint's clip keeps the copy to what is dirty.
  blitPixmap(p, QPointF(0, 0), composed_);
}

// The look that repaintChanges() last recorded, or a fresh one while there is no full list yet.
QString BetBoard::currentLook(int position) const {
  const int cells = style_.wheel == 1 ? 10 : 100;
  return looks_.size() == cells ? looks_[position] : cellLook(position);
}

// Paints the board into another widget's layer. `rect` and the painter must be in the board's own
// coordinates, as the cells are tested against `rect`; the painter's state is restored afterwards.
void BetBoard::paintInto(QPainter& p, const QRect& rect) {
  p.save();
  p.setClipRect(rect, Qt::IntersectClip);
  if (beneath_) {
    paintComposed(p);
  } else {
    paintBoard(p, rect);
  }
  p.restore();
}

// Sets the function that draws what is under the board. With it the board paints every pixel
// itself, so Qt is told not to prepare the background; an empty function returns to the
// transparent way of painting.
void BetBoard::setBeneath(Beneath beneath) {
  beneath_ = std::move(beneath);
  setAttribute(Qt::WA_OpaquePaintEvent, bool(beneath_));
  board_.invalidate();  // the ground holds what lies beneath
  composed_ = QPixmap();
  update();
}

void BetBoard::blitCell(QPainter& p, int position, const QString& look) const {
  const QRect area = cellRect(position).toAlignedRect().adjusted(-2, -2, 2, 2);
  const qreal ratio = devicePixelRatioF();
  const size_t cells = style_.wheel == 1 ? 10 : 100;
  if (cellImages_.size() != cells) cellImages_.assign(cells, {});
  CellImage& cached = cellImages_[size_t(position)];
  // A new entry has an empty look, which no cell has, so it is drawn at first use. The area is
  // compared too, since a cell at another fractional place is smoothed differently.
  if (cached.look != look || cached.area != area || cached.pixmap.devicePixelRatio() != ratio) {
    QPixmap pixmap(
        QSize(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter cell(&pixmap);
    cell.setRenderHint(QPainter::Antialiasing);
    cell.setRenderHint(QPainter::SmoothPixmapTransform);
    // paintCell() works in board coordinates; this moves the cell's corner to the corner of its
    // own small pixmap.
    cell.translate(-area.topLeft());
    paintCell(cell, position);
    cell.end();
    cached = {look, area, std::move(pixmap)};
  }
  blitPixmap(p, area.topLeft(), cached.pixmap);
}

// Draws from the bottom up: background, gold frame, hover tint, number and amount, then the win
// animation. What it reads here has to be reflected in cellLook().
void BetBoard::paintCell(QPainter& p, int position) const {
  const QRectF box = cellRect(position);
  const ReruraZodaruState& s = round();
  const QString label = labelAt(position);
  const bool holds = holdsBet(position);
  const bool winning = isWinningNumber(position) && s.showGridWinHighlight;
  const QString background = backgroundOf(position);
  QPainterPath clip;
  clip.addRoundedRect(box, 2, 2);
  if (const AssetGenImage* image = imageOf(background))
    image->paint(p, box, fitted(ImageFit::fill));
  if (style_.chequer) {
    p.setPen(QPen(style_.gold, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 2, 2);
  }
  if (isHovered(position)) {
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, style_.hoverFrom);
    g.setColorAt(1, style_.hoverTo);
    p.fillPath(clip, g);
  }
  const double w = W();
  if (holds) {
    // The two text boxes overlap by a tenth of the cell: at a height of 40 the label has 0 to 22
    // and the amount 18 to 40.
    const QRectF top(box.left(), box.top(), box.width(), box.height() * 0.55);
    const QRectF bottom(box.left(), box.top() + box.height() * 0.45, box.width(),
                        box.height() * 0.55);
    drawText(p, top, label, Fonts::poppinsFont(style_.label * w, 700),
             winning ? style_.yellow : QColor(Qt::white));
    const QColor amountColor =
        winning ? (style_.whiteWinAmount ? QColor(Qt::white) : style_.yellow) : QColor(Qt::black);
    drawText(p, bottom, QString::number(amountAt(position)),
             Fonts::poppinsFont(style_.amount * w, 700), amountColor);
  } else {
    drawText(p, box, label, Fonts::poppinsFont(style_.loneLabel * w, 700),
             winning ? QColor(Qt::white) : QColor(Qt::black));
  }
  if (showsWinAnimation(position)) {
    const qint64 start = winStartMs_.value(label, clock_.elapsedMs());
    const QImage& frame = AnimationFrames::of(rz::winGif).drawableAt(clock_.elapsedMs() - start);
    if (!frame.isNull()) p.drawImage(box, frame);
    // The frame covers the number drawn before, so the number is drawn again on top, with a shadow
    // to stand out from the picture.
    drawText(p, box, label, Fonts::poppinsFont(style_.animLabel * w, 700), Qt::white, true);
  }
}

// Decides which card is shown and with what numbers. The hovered number comes first, then the
// first animating win; an unknown label or a plain number without a bet gives no card.
HoverCard BetBoard::hoverCard() const {
  HoverCard card;
  QString subject = hoverId();
  if (subject.isEmpty() && !winGifCells_.isEmpty()) subject = winGifCells_.first();
  if (subject.isEmpty()) return card;
  const int position = positionOfLabel(subject);
  if (position < 0) return card;
  const ReruraZodaruState& s = round();
  const bool animating = winGifCells_.contains(subject);
  const int amount = amountAt(position);
  // The balance less what is already placed on the three boards: with a balance of 100, 80 placed
  // and a selected value of 50, 20 remain and the balance card appears, even over a number without
  // a bet.
  const double remaining =
      profile_.state().balance - (s.singleTotalAmount + s.doubleTotalAmount + s.tripleTotalAmount);
  // The limit comes before the balance, and an animating win gets neither warning, so its card
  // shows the win.
  const bool atLimit = !animating && amount >= style_.limit;
  const bool isShort = !animating && !atLimit && remaining < s.selectedValue;
  if (!atLimit && !isShort && amount == 0) return card;
  card.kind = atLimit ? HoverCard::Kind::limit
                      : (isShort ? HoverCard::Kind::balance : HoverCard::Kind::normal);
  card.number = subject;
  card.amount = amount;
  // The win as the server credits it: the round's jackpot multiplies the payout too.
  const auto& latest = results_.state().latestResult;
  // An amount of 10 with a factor of 9 and a jackpot multiplier of 2 shows 180. The multiplier
  // counts while the win animates and is 1 without a result.
  card.win = amount * style_.factor * (animating && latest ? latest->jackpotMultiplier() : 1);
  card.position = position;
  return card;
}

QRectF BetBoard::cardRect(int position) const {
  const QRectF cell = cellRect(position);
  const double w = W();
  const QSizeF size(style_.cardW * w, style_.cardH * w);
  if (style_.wheel == 1) {
    // Over its digit, its bottom 0.02 W above the row's bottom.
    return QRectF(
        QPointF(cell.center().x() + style_.cardDx * w, cell.bottom() - 0.02 * w - size.height()),
        size);
  }
  // Its bottom on the middle of the number's row; or, for the first row, its top there.
  const double top =
      cardOpensBelow(position) ? cell.center().y() : cell.center().y() - size.height();
  return QRectF(QPointF(cell.center().x() + style_.cardDx * w, top), size);
}

bool BetBoard::cardOpensBelow(int position) const {
  if (style_.wheel == 1) return false;
  // A card rising from the first row would cover the Game ID at the board's top and reach the
  // top bar above the boards: there it hangs below its number instead.
  return cellRect(position).center().y() - style_.cardH * W() < 0;
}

// Places the total's box by its button. On wheel 2 it is fixed by its left edge and extends to the
// right; on the others by its right edge, extending to the left. At a width of 1000 it is 60 high.
QRectF BetBoard::overlayRect(const Item& item) const {
  const QRectF button = lineButtonRect(item.kind, item.index);
  const double w = W();
  const QSizeF size(style_.overlayW * w, 0.06 * w);
  if (style_.wheel == 2) {
    const bool row = item.kind == Item::Kind::row;
    const double left = button.left() + (row ? 0.01 : 0.018) * w;
    const double bottom = row ? button.bottom() : button.bottom() - 0.001 * w;
    return QRectF(QPointF(left, bottom - size.height()), size);
  }
  const double right = button.right() - (item.kind == Item::Kind::row ? 0.008 : 0.015) * w;
  return QRectF(QPointF(right - size.width(), button.bottom() - 2 - size.height()), size);
}

// Draws the overlay and then the card, so the card is on top where they meet. The painter arrives
// in the host's coordinates and is moved to the board's, in which the rectangles are computed.
void BetBoard::paintAbove(QPainter& p, QWidget* target) const {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The layer covers its host, an ancestor of the board.
  QWidget* host = target->parentWidget() ? target->parentWidget() : target;
  const QPointF origin = host == this ? QPointF(0, 0) : QPointF(mapTo(host, QPoint(0, 0)));
  p.translate(origin);
  const double w = W();
  if (const auto overlay = lineOverlay()) {
    const QRectF box = overlayRect(overlay->first);
    style_.lineOverlay.paint(p, box, fitted(ImageFit::fill));
    drawText(p,
             QRectF(box.left(), box.top() + box.height() * 0.18, box.width(), box.height() * 0.3),
             QStringLiteral("Total Play"), Fonts::poppinsFont(0.0075 * w, 700), Qt::white);
    drawText(p,
             QRectF(box.left(), box.top() + box.height() * 0.46, box.width(), box.height() * 0.3),
             QString::number(overlay->second), Fonts::poppinsFont(0.009 * w, 800), Qt::black);
  }
  const HoverCard card = hoverCard();
  if (card.kind == HoverCard::Kind::none) return;
  const QRectF box = cardRect(card.position);
  const bool alert = card.kind != HoverCard::Kind::normal;
  const bool below = cardOpensBelow(card.position);
  if (below) {
    (alert ? style_.cardAlertBelow : style_.cardNormalBelow).paint(p, box, fitted(ImageFit::fill));
  } else {
    (alert ? style_.cardAlert : style_.cardNormal).paint(p, box, fitted(ImageFit::fill));
  }
  const double lineH = box.height() / 6;
  // The tail takes a tenth of the card's height; below, it is above the lines.
  const double top = box.top() + (below ? box.height() * 0.1 : 0);
  auto line = [&](int i) {
    return QRectF(box.left() + box.width() * 0.06, top + lineH * (0.5 + i), box.width() * 0.88,
                  lineH);
  };
  if (alert) {
    const bool limit = card.kind == HoverCard::Kind::limit;
    const QFont heavy = Fonts::poppinsFont(0.0068 * w, 900);
    drawText(p, line(1), limit ? QStringLiteral("LIMIT") : QStringLiteral("INSUFFICIENT"), heavy,
             Qt::white);
    drawText(p, line(2), limit ? QStringLiteral("EXTEND") : QStringLiteral("BALANCE"), heavy,
             Qt::white);
    return;
  }
  const QFont small = Fonts::poppinsFont(0.0068 * w, 700);
  // Measures label and value as one text, so they shrink together and are centred as a pair; the
  // value then starts where the label ends.
  auto twoColour = [&](const QRectF& r, const QString& label, const QString& value) {
    QFont f = small;
    const QFontMetricsF m(f);
    const double total = m.horizontalAdvance(label + value);
    if (total > r.width() && total > 0)
      f.setPixelSize(qMax(4, int(f.pixelSize() * r.width() / total)));
    const QFontMetricsF fm(f);
    const double x = r.center().x() - fm.horizontalAdvance(label + value) / 2;
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(x, r.top(), r.width(), r.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    p.setPen(style_.yellow);
    p.drawText(QRectF(x + fm.horizontalAdvance(label), r.top(), r.width(), r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, value);
  };
  twoColour(line(0), QStringLiteral("No : "), card.number);
  twoColour(line(1), QStringLiteral("Play : "), QString::number(card.amount));
  drawText(p, line(2), QStringLiteral("WIN"), small, style_.brown);
  drawText(p, line(3), QString::number(card.win), Fonts::poppinsFont(0.0075 * w, 800),
           style_.brown);
}

// --- pointer ---------------------------------------------------------------------------------

void BetBoard::enter(const Item& item) {
  if (locked()) return;
  if (item.kind == Item::Kind::cell) {
    hoveredIndex_ = item.index;
    if (lastHolds_[item.index]) setHoverId(labelAt(item.index));
    repaintChanges();
  } else if (item.kind == Item::Kind::row || item.kind == Item::Kind::column) {
    setHoverLine(item.kind, item.index);
  } else if (item.kind == Item::Kind::tab) {
    tabHovered(item.index);
    repaintChanges();
  }
}

// The cell and tab branches do not test locked(), so a highlight from before betting closed still
// goes when the pointer moves off.
void BetBoard::leave(const Item& item) {
  if (item.kind == Item::Kind::cell) {
    hoveredIndex_ = -1;
    repaintChanges();
    clearHoverId();
  } else if (item.kind == Item::Kind::row || item.kind == Item::Kind::column) {
    if (!locked()) clearHoverLine(item.kind);
  } else if (item.kind == Item::Kind::tab) {
    tabHovered(-1);
    repaintChanges();
  }
}

void BetBoard::mouseMoveEvent(QMouseEvent* event) {
  const Item item = itemAt(event->position());
  if (item == pointer_) return;
  const Item old = pointer_;
  // Updated before leave() and enter() run, so code they call already sees the new item. Moves
  // within one item return above and repaint nothing.
  pointer_ = item;
  leave(old);
  enter(item);
}

void BetBoard::leaveEvent(QEvent*) {
  const Item old = pointer_;
  pointer_ = {};
  leave(old);
}

void BetBoard::mousePressEvent(QMouseEvent* event) {
  const Item item = itemAt(event->position());
  // Remembered even while betting is closed: the release compares against it and makes its own
  // check of the lock.
  pressed_ = item;
  pressedButton_ = event->button();
  if (item.kind == Item::Kind::none || locked()) return;
  const bool line = item.kind == Item::Kind::row || item.kind == Item::Kind::column;
  if (event->button() == Qt::LeftButton) {
    if (item.kind == Item::Kind::cell && lastHolds_[item.index]) setHoverId(labelAt(item.index));
    if (line) setHoverLine(item.kind, item.index);
    // Tabs act on the press; cells and the line buttons' left button wait for the release.
    if (item.kind == Item::Kind::tab) tabPressed(item.index);
  } else if (event->button() == Qt::RightButton && line) {
    // The line buttons act on the secondary press itself.
    playTap(kRemoveSound);
    lineRemove(item.kind, item.index);
  }
}

void BetBoard::mouseReleaseEvent(QMouseEvent* event) {
  const Item item = itemAt(event->position());
  // Copied and then reset before the checks, so a release that is refused leaves no old press
  // behind.
  const Item pressed = pressed_;
  const Qt::MouseButton button = pressedButton_;
  pressed_ = {};
  pressedButton_ = Qt::NoButton;
  // Press and release must hit the same item with the same button, so dragging off a cell cancels
  // the bet. Betting may also have closed in between.
  if (item != pressed || button != event->button() || locked()) return;
  if (item.kind == Item::Kind::cell) {
    if (button == Qt::LeftButton) {
      playTap(kAddSound);
      addAt(item.index);
    } else if (button == Qt::RightButton) {
      playTap(kRemoveSound);
      removeAt(item.index);
    }
  } else if ((item.kind == Item::Kind::row || item.kind == Item::Kind::column) &&
             button == Qt::LeftButton) {
    playTap(kAddSound);
    lineAdd(item.kind, item.index);
  }
}

// Adds the selected value to the number at this position; the wheel tells the engine which board
// the number belongs to.
void BetBoard::addAt(int position) {
  engine_.singleAddBet(numberAt(position), round().selectedValue, style_.wheel);
}

void BetBoard::removeAt(int position) {
  engine_.removeSingleBet(numberAt(position), round().selectedValue, style_.wheel);
}

void BetBoard::showEvent(QShowEvent*) {
  // Made at the first show if setCardHost() was not called: by then the board has its parent, on
  // which the layer can reach beyond the board.
  if (!above_) setCardHost(parentWidget() ? parentWidget() : this);
  refresh();
}
void BetBoard::moveEvent(QMoveEvent*) {
  // What lies beneath has moved.
  if (beneath_) board_.invalidate();
  composed_ = QPixmap();
  // aboveLook() is never empty, so clearing the stored text makes the next comparison fail and the
  // layer is placed anew.
  aboveLook_.clear();
  repaintChanges();
}
void BetBoard::resizeEvent(QResizeEvent*) {
  board_.invalidate();
  composed_ = QPixmap();
  // An empty list makes repaintChanges() update the whole board, not just the cells whose look has
  // changed.
  looks_.clear();
  aboveLook_.clear();
  repaintChanges();
}

}  // namespace tamvi::rerura
