/*
 * Turns cell positions into three-digit numbers and looks up their bets, labels and winning state
 * in the current round, while clicks and hovers go to the engine. The line buttons are wired to
 * the base class through tables of notifier members. Ten page tabs choose which numbers the grid
 * holds; they are painted into a cached layer that is redrawn when extrasLook() gives a different
 * text. After a refresh, a deferred check may turn the page to the winning number.
 */
#include "features/rerura_zodaru/presentation/widgets/triple_bet_grid.h"

#include "core/assets/fonts.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "generated/assets.gen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tamvi::rerura {

namespace rz = assets::rerura_zodaru;

namespace {

BetBoardStyle triples() {
  BetBoardStyle s{.wheel = 3,
                  .limit = kTripleCap,
                  .factor = 900,
                  .background = rz::rightBg,
                  .cardNormal = rz::betOverlayRight,
                  .cardAlert = rz::betOverlayAlertRight,
                  .cardNormalBelow = rz::betOverlayRightBelow,
                  .cardAlertBelow = rz::betOverlayAlertRightBelow,
                  .lineOverlay = rz::betOverlayRight1,
                  .rowButton = rz::sBtnRight,
                  .columnButton = rz::sBtnBg};
  // These are fractions of W(), heights included: lineButtonRect() multiplies boardH by it too.
  // tabRect() and the column buttons repeat some of the figures as literals, so a moved grid means
  // changing those as well.
  s.boardW = 0.355;
  s.boardH = 0.37;
  s.gridX = 0.038;
  s.gridY = 0.053;
  s.gridW = 0.305;
  s.loneLabel = 0.0115;
  s.label = 0.007;
  s.amount = 0.0075;
  s.animLabel = 0.01;
  s.cardW = 0.05;
  s.cardDx = -0.035;
  s.overlayW = 0.045;
  s.chequer = true;
  return s;
}

// A tab: its outer top corner rounded by `topLeft` or `topRight`, the others by 2.
QPainterPath tabShape(const QRectF& r, double topLeft, double topRight) {
  const double b = 2;
  QPainterPath path;
  path.moveTo(r.left(), r.top() + topLeft);
  // Qt measures arc angles counter-clockwise from three o'clock, so the negative sweeps take the
  // outline clockwise, from the left side over the top.
  path.arcTo(QRectF(r.left(), r.top(), 2 * topLeft, 2 * topLeft), 180, -90);
  path.lineTo(r.right() - topRight, r.top());
  path.arcTo(QRectF(r.right() - 2 * topRight, r.top(), 2 * topRight, 2 * topRight), 90, -90);
  path.lineTo(r.right(), r.bottom() - b);
  path.arcTo(QRectF(r.right() - 2 * b, r.bottom() - 2 * b, 2 * b, 2 * b), 0, -90);
  path.lineTo(r.left() + b, r.bottom());
  path.arcTo(QRectF(r.left(), r.bottom() - 2 * b, 2 * b, 2 * b), 270, -90);
  path.closeSubpath();
  return path;
}

}  // namespace

const BetBoardStyle kTripleBoardStyle = triples();

using N = ReruraZodaruNotifier;

// Rows come first, then columns. Entries are matched by position: add, remove, total, set hover,
// clear hover, and the state field with the hovered index.
TripleBetGrid::TripleBetGrid(ProviderContainer& container, QWidget* parent)
    : LineBetGrid(
          container, kTripleBoardStyle,
          {&N::tripleRowAddBets, &N::tripleRowRemoveBets, &N::getTripleRowTotalAmount,
           &N::setHoverTripleRow, &N::clearHoverTripleRow, &ReruraZodaruState::hoverTripleRowIndex},
          {&N::tripleColumnAddBets, &N::tripleColumnRemoveBets, &N::getTripleColumnTotalAmount,
           &N::setHoverTripleColumn, &N::clearHoverTripleColumn,
           &ReruraZodaruState::hoverTripleColumnIndex},
          parent) {
  setObjectName("tripleBetGrid");
  rz::winGif.precache();
  rz::winNumberAmountImg.precache();
}

// Positions outside gridValues, as when it is still empty, count on from the page's first number:
// with nextIds 300, position 7 gives 307.
int TripleBetGrid::numberAt(int position) const {
  const QList<int>& values = round().gridValues;
  return position >= 0 && position < values.size() ? values[position] : round().nextIds + position;
}
// Pads to three digits, so 7 becomes "007". Bets are placed and removed under this text, and the
// winning number is compared with it, so the padding must stay.
QString TripleBetGrid::labelAt(int position) const {
  return QStringLiteral("%1").arg(numberAt(position), 3, 10, QLatin1Char('0'));
}
bool TripleBetGrid::holdsBet(int position) const { return amountAt(position) > 0; }
// Bets are keyed by number, not position, so an amount follows its number when the page turns; a
// number without a bet gives 0.
int TripleBetGrid::amountAt(int position) const {
  return round().w3Bets.value(numberAt(position), 0);
}
bool TripleBetGrid::isWinningNumber(int position) const {
  return !round().gridWinTriple.isEmpty() && round().gridWinTriple == labelAt(position);
}
QString TripleBetGrid::hoverId() const { return round().hoverTripleGameId; }
// Gives -1 for text that is no number or a number not in gridValues. The comparison with labelAt()
// also turns away other spellings: "7" parses to 7, but the cell is "007".
int TripleBetGrid::positionOfLabel(const QString& label) const {
  bool ok = false;
  const int n = label.toInt(&ok);
  if (!ok) return -1;
  const int index = round().gridValues.indexOf(n);
  return index >= 0 && labelAt(index) == label ? index : -1;
}
void TripleBetGrid::setHoverId(const QString& id) { engine_.setHoverTripleGame(id); }
void TripleBetGrid::clearHoverId() { engine_.clearHoverTripleGame(); }
void TripleBetGrid::addAt(int position) {
  engine_.singleAddBet(labelAt(position), round().selectedValue, 3);
}
void TripleBetGrid::removeAt(int position) {
  engine_.removeSingleBet(labelAt(position), round().selectedValue, 3);
}

QRectF TripleBetGrid::lineButtonRect(Item::Kind kind, int index) const {
  const double w = W();
  if (kind == Item::Kind::row) {
    const double pitch = style().rowH * w + 1;
    // From the grid's right edge, so that no button covers a cell.
    const double left = (style().gridX + style().gridW) * w + 1;
    return QRectF(left, 0.053 * w + index * pitch, style().boardW * w - 0.002 * w - left, pitch);
  }
  // With w at 1000 the columns are 30.8 apart from x 39, so index 2 starts at 100.6; the buttons
  // are 12 high and end 4 above the board's bottom.
  const double pitch = 0.018 * w + 2 * 0.0064 * w;
  const double h = 0.012 * w;
  return QRectF(0.039 * w + index * pitch, style().boardH * w - 0.004 * w - h, pitch, h);
}

// The tabs span the grid's width and end at its top: 0.033 + 0.02 is gridY, 0.053.
QRectF TripleBetGrid::tabRect(int index) const {
  const double w = W();
  const double tabW = 0.305 * w / 10;
  return QRectF(0.038 * w + index * tabW, 0.033 * w, tabW, 0.02 * w);
}

bool TripleBetGrid::tabSelected(int index) const {
  const QStringList& labels = round().triplePageLabels;
  return index < labels.size() && round().nextIds == labels[index].toInt();
}

bool TripleBetGrid::tabHoldsBets(int index) const {
  const QStringList& labels = round().triplePageLabels;
  if (index >= labels.size()) return false;
  const int from = labels[index].toInt();
  for (const TcBetModel& line : round().addReruraZodaruBets) {
    // A tab labelled 300 covers 300 to 399, both included. The wheel is checked because the lines
    // carry their own wheel number, and another wheel's id could fall in the same range.
    if (line.wheelNo == 3 && line.gameId >= from && line.gameId <= from + 99) return true;
  }
  return false;
}

void TripleBetGrid::tabPressed(int index) {
  // A locked board or the page already shown gets neither sound nor update. The index is checked
  // next, before the label is read.
  if (locked() || tabSelected(index)) return;
  const QStringList& labels = round().triplePageLabels;
  if (index >= labels.size()) return;
  playTap(kTabSound);
  engine_.updateGrid(labels[index].toInt(), index);
}

void TripleBetGrid::paintExtras(QPainter& p) const {
  // The strip of tabs, with room for a hovered tab's growth and the shadows.
  QRectF strip;
  for (int i = 0; i < tabCount(); ++i) strip = strip.united(tabRect(i));
  // A hovered tab is 1.1 times its size about its centre, so it gains 5 % on each side, and
  // shadows fall 2 pixels lower. Any larger growth or shadow in paintTabs() needs a larger area
  // here.
  const QRect area = strip
                         .adjusted(-0.1 * strip.height() - 0.05 * strip.width() / 10 - 2,
                                   -0.1 * strip.height() - 2, 0.05 * strip.width() / 10 + 2,
                                   0.1 * strip.height() + 4)
                         .toAlignedRect();
  QString look = extrasLook();
  if (look != tabsLook_) {
    tabs_.invalidate();
    tabsLook_ = std::move(look);
  }
  tabs_.paint(p, area, devicePixelRatioF(), [this, area](QPainter& layer, const QRect&) {
    // tabRect() works in the board's coordinates, while the layer begins at the area's corner.
    layer.translate(-area.topLeft());
    paintTabs(layer);
  });
}

void TripleBetGrid::paintTabs(QPainter& p) const {
  const QStringList& labels = round().triplePageLabels;
  for (int i = 0; i < 10 && i < labels.size(); ++i) {
    QRectF box = tabRect(i);
    const bool selected = tabSelected(i);
    const bool hovered = hoveredTab_ == i && !locked();
    const bool holds = tabHoldsBets(i);
    if (hovered) {
      const QPointF c = box.center();
      // 0.55 is half of 1.1, which keeps the centre in place.
      box = QRectF(c - QPointF(box.width(), box.height()) * 0.55, box.size() * 1.1);
    }
    const QPainterPath shape = tabShape(box, i == 0 ? 14 : 2, i == 9 ? 14 : 2);
    if (!selected) p.fillPath(shape.translated(0, 2), QColor(0, 0, 0, 122));
    p.save();
    p.setClipPath(shape);
    rz::goldenBg.paint(p, box, fitted(ImageFit::fill));
    // Bets take precedence: their green replaces the dimming of an idle tab. The hover gradient
    // then goes over either.
    if (holds) {
      p.fillRect(box, QColor(40, 200, 70, 150));
    } else if (!selected && !hovered) {
      p.fillRect(box, QColor(0, 0, 0, 48));
    }
    if (hovered) {
      QLinearGradient g(box.topLeft(), box.bottomRight());
      g.setColorAt(0, style().hoverFrom);
      g.setColorAt(1, style().hoverTo);
      p.fillRect(box, g);
    }
    p.restore();
    const QColor text = holds ? QColor(Qt::white)
                              : (selected || hovered ? QColor(Qt::black) : QColor(0, 0, 0, 138));
    QFont f = Fonts::poppinsFont(selected ? 13 : 12, 700);
    p.setFont(f);
    p.setPen(text);
    p.drawText(box, Qt::AlignCenter, labels[i]);
  }
}

// Whatever paintTabs() draws from the state must show up in this text, or the cached tabs go
// stale. With no hover, unlocked, and bets on the selected first page, it starts "-1-|000sb".
QString TripleBetGrid::extrasLook() const {
  QString look = QString::number(hoveredTab_) + (locked() ? "l" : "-");
  for (int i = 0; i < tabCount(); ++i) {
    look += QStringLiteral("|%1%2%3")
                .arg(i < round().triplePageLabels.size() ? round().triplePageLabels[i] : QString())
                .arg(tabSelected(i) ? "s" : "-")
                .arg(tabHoldsBets(i) ? "b" : "-");
  }
  return look;
}

void TripleBetGrid::afterRefresh() {
  // Once the frame is drawn: turn to the winning number's page when the result shows.
  clock_.singleShot(0, this, [this] {
    // The state is read when the timer fires, not when the refresh came, so the decision rests on
    // the latest round.
    const ReruraZodaruState& s = round();
    if ((s.resultShowTime || s.timerStatus == 1) && !s.gridWinTriple.isEmpty() &&
        s.gridWinTriple != lastAutoScrolledWin_) {
      // Remembered before parsing, so each result is handled once: later refreshes do not pull a
      // player back who has turned to another page.
      lastAutoScrolledWin_ = s.gridWinTriple;
      bool ok = false;
      const int n = s.gridWinTriple.toInt(&ok);
      if (ok) engine_.autoScrollToWinningNumber(n);
    }
    // Forgotten once the result is over, so the same number winning again later turns the page
    // again.
    if (!s.resultShowTime && s.timerStatus != 1) lastAutoScrolledWin_.clear();
  });
}

}  // namespace tamvi::rerura
