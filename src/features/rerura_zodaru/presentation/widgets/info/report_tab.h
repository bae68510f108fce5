#pragma once

#include "features/rerura_zodaru/presentation/widgets/info/records_tab.h"

namespace tamvi::rerura {

class ReruraZodaruHistoryNotifier;

// REPORT: the sale report of the logged-in user between FROM and To, one line of totals, and
// in printing mode a "Print" button.
class ReportRuror12Details final : public RecordsTab {
  Q_OBJECT

 public:
  static inline const QString kGameName = QStringLiteral("Deduvi Zuzizo Deviv");

  explicit ReportRuror12Details(ProviderContainer& container, QWidget* parent = nullptr);
  ImageTextButton* printButton() const { return print_; }

 protected:
  void dateChosen(DateField field, QDate day) override;
  void view() override;
  void sendRequest(std::function<void()> done) override;
  bool holderListEmpty() const override { return false; }
  void refresh() override;

 private:
  void requestReport();
  void print();

  ReruraZodaruHistoryNotifier& history_;
  ImageTextButton* print_;
};

}  // namespace tamvi::rerura
