/*
 * Builds the FROM and TO controls in a sideways strip and stores a picked day before telling the
 * subclass through datePicked(). Days left unpicked stay empty, so fromDay() and toDay() keep
 * following today().
 */
#include "features/card_games/presentation/widgets/info_widget/card_ledger_screen.h"

namespace tamvi::cards {

CardLedgerScreen::CardLedgerScreen(CardDialogParts parts, QWidget* parent)
    : CardRecordsScreen(std::move(parts), parent) {
  auto* strip = new SidewaysStrip(this);
  controls_ = strip;
  dates_ = makeDateRange(strip->content());
  const auto pick = [this](std::optional<QDate>& date, QDate current) {
    // `date` refers to the member start_ or end_, not to a local, so it is still there when the
    // picker answers later.
    pickDate(current, QDate(2024, 1, 1), [this, &date](QDate day) {
      date = day;
      datePicked();
    });
  };
  connect(dates_.fromIcon, &TapTarget::clicked, this, [this, pick] { pick(start_, fromDay()); });
  connect(dates_.toIcon, &TapTarget::clicked, this, [this, pick] { pick(end_, toDay()); });
}

QStringList CardLedgerScreen::shownDates() const {
  return {dates_.fromDate->text(), dates_.toDate->text()};
}

QWidget* CardLedgerScreen::controlRow() const {
  return static_cast<SidewaysStrip*>(controls_)->content();
}

}  // namespace tamvi::cards
