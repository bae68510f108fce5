/*
 * Turns the holder's result list into a picture table with a date filter above it. The selected
 * day is the one piece of state kept here; rows and the loading flag are read from source_ at each
 * redraw. Picking a day or pressing SEARCH sends a request, and the holder's change signal then
 * leads back to refresh(), which rebuilds the cells through rowOf(). applyCanvas() handles sizes
 * and positions alone and never touches the data.
 */
#include "features/card_games/presentation/widgets/info_widget/card_result_screen.h"

#include "core/state/provider.h"
#include "features/card_games/domain/card_table.h"

#include <QPointer>

namespace tamvi::cards {

namespace {
RecordsGridStyle resultLook(const CardInfoStyle& s) {
  RecordsGridStyle look = bandedTableLook(s);
  // The titles must stay in the order in which rowOf() appends its cells, because the cells carry
  // no column name.
  look.columns = {{"GAME NO", 0.12}, {"WIN CARD", 0.12}, {"MULTIPLIER", 0.12}, {"DRAW TIME", 0.18}};
  look.titleColor = s.headerYellow;
  look.titleFont = s.resultHeaderFont;
  look.rowHeight = s.resultRow;
  look.rowFont = s.resultCellFont;
  look.rowWeight = 700;
  look.pictureGap = s.pictureGap;
  return look;
}

}  // namespace

CardResultScreen::CardResultScreen(CardDialogParts parts, QWidget* parent)
    : CardRecordsScreen(std::move(parts), parent), selected_(today()) {
  filters_ = new QWidget(this);
  label_ = new CardFilterBox(QStringLiteral("SELECT DATE"), false, filterLook(Qt::white), filters_);
  date_ = new CardFilterBox(QString(), true, filterLook(Qt::white), filters_);
  search_ = makeSearchButton(QStringLiteral("SEARCH"), filters_);
  table_ = new RecordsGrid(resultLook(style_), clock_, this);

  connect(date_, &TapTarget::clicked, this, [this] {
    pickDate(selected_, QDate(2020, 1, 1), [this](QDate day) {
      // The day is stored first because refresh() prints it and fetchData() sends it. The new date
      // shows at once, while the rows remain the holder's until it reports a change.
      selected_ = day;
      refresh();
      fetchData();
    });
  });
  connect(search_, &TapTarget::clicked, this, [this] { fetchData(); });
  source_.watchResults(this, [this] { refresh(); });
  refresh();
  applyCanvas();
  afterFirstFrame([this] { fetchData(); });
}

CardRow CardResultScreen::rowOf(const CardResultRow& round) const {
  CardRow row;
  row << GridCell{QString::number(round.periodNo)};
  const QString code = CardTable::drawnCard(round.winNumber, round.winCard);
  // A draw without a card is no result: neither card nor multiplier.
  GridCell card;
  if (!code.isEmpty()) {
    // Rank comes before suit, so the two pictures read like a card's face from left to right.
    card.pictures << style_.rankPictures().value(CardTable::rankIndexOf(code))
                  << style_.suitPictures().value(CardTable::suitIndexOf(code));
    card.pictureHeight = style_.cardPicture;
  }
  row << card;
  GridCell multiplier;
  // Without a card the lookup is skipped, even if the round has a jackpot value. A value with no
  // matching index leaves the cell empty, but the cell is still appended so DRAW TIME keeps its
  // column.
  const std::optional<int> index =
      code.isEmpty() ? std::nullopt : style_.multiplierIndexOf(round.jackpot);
  if (index) {
    multiplier.pictures << style_.multiplierPictures().value(*index);
    multiplier.pictureHeight = style_.multiplierPicture;
  }
  row << multiplier;
  row << GridCell{round.time};
  return row;
}

void CardResultScreen::fetchData() {
  // The holder's loading flag drives the spinner for as long as a fetch runs; without a user id
  // nothing is sent and nothing spins.
  if (const std::optional<QString> userId = cardUserId(container_)) {
    source_.searchResults(*userId, requestDate(selected_));
  }
}

void CardResultScreen::refresh() {
  const CardResultsView view = source_.results();
  date_->setText(selected_.toString(QStringLiteral("yyyy/MM/dd")));
  QList<CardRow> rows;
  for (const CardResultRow& round : view.rows) rows << rowOf(round);
  table_->setCells(rows);
  table_->setLoading(view.isLoading);
}

void CardResultScreen::applyCanvas() {
  const QSizeF c = canvas();
  const double H = c.height();
  label_->setCanvas(c, 0.08, style_.filterHeight);
  date_->setCanvas(c, 0.09, style_.filterHeight);
  fitSearchButton(search_);
  const int rowH = qRound(style_.filterHeight * H);
  const int m = style_.filterMargin;
  const int end = placeRow({rowGap(m), rowWidget(label_), rowGap(2 * m), rowWidget(date_),
                            rowGap(m + 10), rowWidget(search_)},
                           rowH);
  filters_->setFixedSize(end, rowH);
  const int top = qRound(style_.filterTop * H);
  // Centres the row; if it is wider than the screen, the offset stops at 0 and the row starts at
  // the left edge.
  filters_->move(qMax(0, (width() - end) / 2), top);
  const int tableTop = top + rowH + qRound(style_.bandTop * H);
  table_->setCanvas(c);
  table_->setGeometry(0, tableTop, width(), qMax(0, height() - tableTop));
}

}  // namespace tamvi::cards
