#pragma once

#include "features/rerura_zodaru/presentation/widgets/info/records_tab.h"

namespace tamvi::rerura {

class UnclaimedTCNotifier;

// UNCLAIMED: the tickets the server lists with their claim state, between FROM and To.
class UnClaimedTCTickets final : public RecordsTab {
  Q_OBJECT

 public:
  explicit UnClaimedTCTickets(ProviderContainer& container, QWidget* parent = nullptr);
  // The dim cover with its progress indicator over the whole tab.
  bool coverShown() const;

 protected:
  void nextPage() override;
  void sendRequest(std::function<void()> done) override;
  bool holderListEmpty() const override;
  bool toastsOnEmptyPage() const override { return false; }
  void refresh() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Cover;
  int rowCount() const;

  UnclaimedTCNotifier& unclaimed_;
  Cover* cover_;
};

}  // namespace tamvi::rerura
