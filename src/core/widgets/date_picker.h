#pragma once

#include "core/widgets/modal_overlay.h"

#include <QDate>

#include <functional>

class QCalendarWidget;

namespace tamvi {

// The date choice of the records tabs: a calendar with the given day selected and only the
// days from `first` to `last` on offer; "OK" hands the day to `chosen`, "CANCEL" hands nothing.
class DatePicker final : public ModalOverlay {
  Q_OBJECT

 public:
  DatePicker(QDate selected, QDate first, QDate last, std::function<void(QDate)> chosen,
             QWidget* parent = nullptr);
  QCalendarWidget* calendar() const { return calendar_; }
  void choose(QDate day);  // as a tap on the day and "OK"
  void cancel();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCalendarWidget* calendar_;
  std::function<void(QDate)> chosen_;
};

}  // namespace tamvi
