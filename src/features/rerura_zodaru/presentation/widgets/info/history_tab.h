#pragma once

#include "features/rerura_zodaru/presentation/widgets/info/records_tab.h"

namespace tamvi::rerura {

class ReruraZodaruHistoryNotifier;

// GAME HISTORY: the user's tickets between FROM and To, ten at a time.
class GameReruraZodaruHistory final : public RecordsTab {
  Q_OBJECT

 public:
  explicit GameReruraZodaruHistory(ProviderContainer& container, QWidget* parent = nullptr);
  // "ALL" is shown and toggles; no request reads it.
  bool showAll() const { return showAll_; }
  TickBox* allBox() const { return all_; }

 protected:
  void sendRequest(std::function<void()> done) override;
  bool holderListEmpty() const override;
  void refresh() override;

 private:
  ReruraZodaruHistoryNotifier& history_;
  TickBox* all_;
  bool showAll_ = false;
};

}  // namespace tamvi::rerura
