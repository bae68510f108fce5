#pragma once

#include "features/rerura_zodaru/presentation/widgets/info/records_tab.h"

namespace tamvi::rerura {

class ReruraZodaruResultNotifier;

// RESULT: the rounds drawn on one chosen day, ten at a time, from the result holder's dated
// page.
class ResultTripleC final : public RecordsTab {
  Q_OBJECT

 public:
  explicit ResultTripleC(ProviderContainer& container, QWidget* parent = nullptr);
  QDate selectedDate() const { return startDay(); }

 protected:
  void sendRequest(std::function<void()> done) override;
  bool holderListEmpty() const override;
  void refresh() override;

 private:
  ReruraZodaruResultNotifier& results_;
};

}  // namespace tamvi::rerura
