/*
 * Builds the scrolling rules page and draws its two ruled tables. The RuleContent constructor lays
 * out texts, wheel picture and tables once; setCanvas() then gives them fonts and sizes in
 * proportion to the canvas width and can be called again for a new canvas. A RuleTable works out
 * its row heights from its fonts and width, and uses the same calculation for the height it
 * reports to the layout and for painting.
 */
#include "features/rerura_zodaru/presentation/widgets/info/rule_content.h"

#include "core/assets/fonts.h"
#include "core/widgets/rule_text.h"
#include "features/rerura_zodaru/presentation/widgets/info/info_widgets.h"
#include "generated/assets.gen.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>

namespace tamvi::rerura {

namespace {
// Font sizes are fractions of the canvas width: on a canvas 1000 wide, headings get 15, paragraphs
// 12, table headers 11 and cells 10.
constexpr double kHeadingFont = 0.015, kParagraphFont = 0.012;
constexpr double kTableHeaderFont = 0.011, kTableCellFont = 0.010;
constexpr int kCellPadding = 6;

constexpr double kParagraphLineHeight = 1.4;
}  // namespace

RuleTable::RuleTable(QList<QStringList> rows, QList<double> ratios, QWidget* parent)
    : RuleBlock(parent), rows_(std::move(rows)), ratios_(std::move(ratios)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The layout asks for heightForWidth() only when the policy carries this flag; without it,
  // wrapped rows could be cut off.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void RuleTable::setFonts(const QFont& header, const QFont& cell) {
  header_ = header;
  cell_ = cell;
  // New fonts change the row heights, so the layout has to ask for the height again; update()
  // alone would only repaint at the old size.
  updateGeometry();
  update();
}

// Each column gets its ratio's share of the sum: ratios 2.5, 2.5, 1, 1 add up to 7, so a width of
// 700 gives 250, 250, 100 and 100. The ratios need a sum above zero, as it is the divisor.
QList<double> RuleTable::columnWidths(double width) const {
  double total = 0;
  for (double r : ratios_) total += r;
  QList<double> out;
  for (double r : ratios_) out << width * r / total;
  return out;
}

double RuleTable::rowHeight(int row, const QList<double>& widths) const {
  const QFontMetricsF m(row == 0 ? header_ : cell_);
  // Starting from one line's height keeps a row of empty cells from collapsing to its padding.
  double tallest = m.height();
  // Both bounds matter: a row may have fewer or more cells than there are columns.
  for (int c = 0; c < rows_[row].size() && c < widths.size(); ++c) {
    // The text wraps in the column width less the padding on both sides, so a column of 250 leaves
    // 238. The height of 10000 is only a generous limit that leaves room for the wrapped lines.
    const QRectF need = m.boundingRect(QRectF(0, 0, widths[c] - 2 * kCellPadding, 10000),
                                       Qt::AlignCenter | Qt::TextWordWrap, rows_[row][c]);
    tallest = qMax(tallest, need.height());
  }
  return tallest + 2 * kCellPadding;
}

int RuleTable::heightForWidth(int width) const {
  const QList<double> widths = columnWidths(width);
  double h = 0;
  for (int r = 0; r < rows_.size(); ++r) h += rowHeight(r, widths);
  // Rounded up, with one more pixel for the bottom border, which is drawn on the far edge of the
  // last row.
  return qCeil(h) + 1;
}

void RuleTable::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // One pixel is held back so that the right border of the last column falls inside the widget.
  const QList<double> widths = columnWidths(width() - 1);
  double y = 0;
  for (int r = 0; r < rows_.size(); ++r) {
    const double h = rowHeight(r, widths);
    double x = 0;
    // Runs over the columns, not the row's cells, so a short row still gets its borders and cells
    // beyond the last column are not drawn.
    for (int c = 0; c < widths.size(); ++c) {
      const QRectF cell(x, y, widths[c], h);
      // An alpha of 51 out of 255 is 20 % grey. The shade is filled before the border and text,
      // which would otherwise lie under it.
      if (r == 0) p.fillRect(cell, QColor(128, 128, 128, 51));
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(cell);
      p.setFont(r == 0 ? header_ : cell_);
      if (c < rows_[r].size()) {
        p.drawText(cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding),
                   Qt::AlignCenter | Qt::TextWordWrap, rows_[r][c]);
      }
      x += widths[c];
    }
    y += h;
  }
}

RuleContent::RuleContent(QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  // Inside the board's gold border, so that nothing scrolls over it.
  outer->setContentsMargins(16, 16, 12, 16);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The page follows the width of the view, so texts wrap instead of running out sideways, where
  // no scroll bar is offered.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A slim gold bar on a faint track, without the platform's arrow buttons.
  scroll->setStyleSheet(QStringLiteral(
      "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
      "QScrollBar:vertical { background: rgba(120, 80, 10, 40); width: 10px; margin: 4px 0;"
      " border-radius: 5px; }"
      "QScrollBar::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
      " stop:0 #fff1b0, stop:0.5 #f2c14e, stop:1 #b8801a); min-height: 40px; border-radius: 5px;"
      " border: 1px solid #6a4000; }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none;"
      " background: none; }"
      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
  scroll_ = scroll;
  outer->addWidget(scroll);
  auto* page = new QWidget;
  column_ = new QVBoxLayout(page);
  column_->setContentsMargins(16, 12, 16, 12);
  // No spacing of its own, so the gaps given to text() and the addSpacing() calls are the only
  // ones.
  column_->setSpacing(0);
  scroll->setWidget(page);

  // Weight 900 marks a heading and gets a plain line height; other weights get the looser
  // paragraph one. Each label also goes into texts_, through which setCanvas() reaches it, so a
  // text added in another way would miss its font.
  auto text = [this, page](const QString& line, int weight, int gap) {
    auto* label = new RuleText(line, weight, weight == 900 ? 1.0 : kParagraphLineHeight, page);
    texts_ << label;
    column_->addWidget(label);
    column_->addSpacing(gap);
  };
  text(QStringLiteral("Game Play"), 900, 5);
  text(QStringLiteral("Rerura Zodaru is a very simple wheel game; there are 3 wheels namely the "
                      "outer wheel, middle wheel and inner wheel."),
       800, 10);
  text(QStringLiteral("Each wheel has numbers 0-9 randomly placed at equal intervals. In every "
                      "game the 3 wheels are rotated in opposite direction and when all the "
                      "wheels come to halt the result is displayed and the payout is calculated."),
       800, 15);
  wheel_ = assets::rerura_zodaru::ruleWheelBg.image(page, fitted(ImageFit::contain));
  column_->addWidget(wheel_, 0, Qt::AlignHCenter);
  column_->addSpacing(15);
  text(QStringLiteral("User can place his points on any wheel, the inner wheel play is called "
                      "singles play, the middle wheel play is called doubles play and the outer "
                      "is called triples play."),
       800, 10);
  text(QStringLiteral("• Singles play can be placed between 0 - 9"), 800, 0);
  text(QStringLiteral("• Doubles play can be placed between 00 - 99"), 800, 0);
  text(QStringLiteral("• Triples play can be placed between 000 - 999"), 800, 20);
  text(QStringLiteral("Payout"), 900, 8);
  const QString chips = QStringLiteral("Play 10 Chips on a single number");
  // These figures are fixed text, not read from the game's engine, so a change in payouts must be
  // made here too. For 10 chips, a singles win shows 90, and 180 under "2X".
  payout_ = new RuleTable({{"Point", "Wheel", "N", "2X"},
                           {chips, "Singles play/Inner wheel play", "90", "180"},
                           {chips, "Doubles Play/Middle wheel play", "900", "1800"},
                           {chips, "Triples Play/ Outer wheel play", "9000", "18000"}},
                          {2.5, 2.5, 1, 1}, page);
  column_->addWidget(payout_);
  column_->addSpacing(20);
  text(QStringLiteral("Play Limit"), 900, 8);
  limit_ = new RuleTable({{"Play", "Minimum Play", "Maximum Play"},
                          {"Singles Play / Per number", "2", "10000"},
                          {"Doubles Play / Per number", "2", "1000"},
                          {"Triples Play / Per number", "2", "100"}},
                         {1, 1, 1}, page);
  column_->addWidget(limit_);
  column_->addSpacing(20);
  // Takes up spare height at the bottom, so that a tall view does not spread the blocks apart.
  column_->addStretch(1);
}

void RuleContent::setCanvas(QSizeF canvas) {
  const double W = canvas.width();
  for (RuleText* label : texts_) {
    // The weight tells headings from paragraphs here, as it does in the constructor.
    const int weight = label->weight();
    label->setTextFont(
        Fonts::poppinsFont(qRound((weight == 900 ? kHeadingFont : kParagraphFont) * W), weight));
  }
  const QSizeF own = assets::rerura_zodaru::ruleWheelBg.size();
  const double wide = 0.35 * W;
  // The wheel takes 35 % of the canvas width and keeps the picture's proportions; an empty picture
  // size gives a square, which avoids dividing by zero.
  wheel_->setFixedSize(qRound(wide),
                       own.isEmpty() ? qRound(wide) : qRound(wide * own.height() / own.width()));
  payout_->setFonts(Fonts::poppinsFont(qRound(kTableHeaderFont * W), 900),
                    Fonts::poppinsFont(qRound(kTableCellFont * W), 800));
  limit_->setFonts(Fonts::poppinsFont(qRound(kTableHeaderFont * W), 900),
                   Fonts::poppinsFont(qRound(kTableCellFont * W), 800));
}

}  // namespace tamvi::rerura
