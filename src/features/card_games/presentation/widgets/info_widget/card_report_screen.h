#pragma once

#include "features/card_games/presentation/widgets/info_widget/card_ledger_screen.h"

#include <optional>
#include <utility>

namespace tamvi::cards {

// REPORT: the retailer's totals for FROM to TO. A picked date waits for "View"; "Print" (only
// in printing mode) prints the totals shown with the range they were fetched for.
class CardReportScreen : public CardLedgerScreen {
  Q_OBJECT

 public:
  explicit CardReportScreen(CardDialogParts parts, QWidget* parent = nullptr);

  RecordsGrid* table() const { return table_; }
  ImageTextButton* viewButton() const { return view_; }
  ImageTextButton* printButton() const { return print_; }
  // shownDates() reads "yyyy-MM-dd".
  // The range the shown totals belong to, as "Print" hands it on.
  std::pair<QString, QString> printedRange() const;

 protected:
  void applyCanvas() override;
  void datePicked() override { refresh(); }

 private:
  void fetchData();
  void print();
  void refresh();

  // The range of the newest request this screen sent.
  std::optional<std::pair<QString, QString>> requested_;
  ImageTextButton* view_;
  ImageTextButton* print_;
  RecordsGrid* table_;
};

}  // namespace tamvi::cards
