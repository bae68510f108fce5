/*
 * Reads the clock and utils from the container once and gives the tabs thin helpers over them.
 * Work that comes back later, from the timer or the picker, is guarded by a QPointer, so it does
 * nothing once the tab is destroyed.
 */
#include "core/widgets/records_body.h"

#include "core/state/provider.h"
#include "core/utils/clock_provider.h"
#include "core/utils/utils.h"

namespace tamvi {

RecordsBody::RecordsBody(ProviderContainer& container, QWidget* parent)
    : InfoBody(parent),
      container_(container),
      clock_(container.read(clockProvider)),
      utils_(container.read(utilsProvider)) {}

QDate RecordsBody::today() const { return clock_.now().date(); }

bool RecordsBody::redundantClick() { return utils_.isRedundantClick(); }

void RecordsBody::toast(const QString& message) { utils_.show(message, this); }

void RecordsBody::afterFirstFrame(std::function<void()> action) {
  QPointer<RecordsBody> self(this);
  clock_.singleShot(0, this, [self, action = std::move(action)] {
    if (self) action();
  });
}

void RecordsBody::pickDate(QDate current, QDate first, std::function<void(QDate)> chosen) {
  QPointer<RecordsBody> self(this);
  auto* picker = new DatePicker(current, first, today(), [self, chosen](QDate day) {
    if (self) chosen(day);
  });
  picker_ = picker;
  // When open() returns false the picker is deleted here, which also turns the QPointer picker_
  // back to null.
  if (!picker->open(this)) delete picker;
}

}  // namespace tamvi
