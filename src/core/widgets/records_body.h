#pragma once

#include "core/widgets/date_picker.h"
#include "core/widgets/info_body.h"

#include <QDate>
#include <QPointer>
#include <QString>

#include <functional>

namespace tamvi {

class Clock;
class ProviderContainer;
class Utils;

// What every records tab of the INFO dialogs shares: today's date from the clock, the
// double-click guard, toasts, the first fetch after the first frame and the date picker.
class RecordsBody : public InfoBody {
  Q_OBJECT

 public:
  explicit RecordsBody(ProviderContainer& container, QWidget* parent = nullptr);

  // The picker open over the dialog, or null.
  DatePicker* picker() const { return picker_; }

 protected:
  static QString requestDate(QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }
  // The day an unset date stands for, read at the moment it is used.
  QDate today() const;
  bool redundantClick();
  void toast(const QString& message);
  // Runs `action` once the tab's first frame is out, unless the tab is gone by then.
  void afterFirstFrame(std::function<void()> action);
  // Opens the picker on `current` offering `first` to today; a chosen day reaches `chosen`
  // only while this tab is shown.
  void pickDate(QDate current, QDate first, std::function<void(QDate)> chosen);

  ProviderContainer& container_;
  Clock& clock_;
  Utils& utils_;

 private:
  QPointer<DatePicker> picker_;
};

}  // namespace tamvi
