#pragma once

#include "core/widgets/records_body.h"
#include "features/rerura_zodaru/presentation/widgets/info/info_widgets.h"

#include <QDate>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace tamvi::rerura {

// What the four records tabs share: the top row of date fields, "View" and the pager, the
// table, the date picker and the paged fetch step. A tab is built afresh on every visit and
// sends its first request once its first frame is out.
class RecordsTab : public RecordsBody {
  Q_OBJECT

 public:
  static constexpr int kPageSize = 10;

  RecordsTab(ProviderContainer& container, const RecordsTableLook& look, QWidget* parent = nullptr);

  int page() const { return page_; }
  bool isLoading() const { return isLoading_; }
  RecordsTable* table() const { return table_; }
  ImageTextButton* viewButton() const { return view_; }
  ImageButton* previousButton() const { return previous_; }
  ImageButton* nextButton() const { return next_; }
  // The calendar icons in row order, and the dates they show ("yyyy/MM/dd").
  QList<CalendarIcon*> calendars() const { return calendars_; }
  QStringList shownDates() const;

 protected:
  enum class DateField { start, end };

  QDate startDay() const { return start_.value_or(today()); }
  QDate endDay() const { return end_.value_or(today()); }

  // The top row, built from the left.
  void addDateField(const QString& label, DateField field, QDate firstDay = QDate(2024, 1, 1));
  void addViewButton();
  void addPager();
  void addTopRowWidget(QWidget* widget);
  void addTopRowStretch();
  QWidget* topRow() const { return topRow_; }
  QVBoxLayout* column() const { return column_; }

  // The date picker on `field`, offering `firstDay` to today; a chosen day goes to
  // dateChosen() when the tab is still shown.
  void pickDay(DateField field, QDate firstDay);
  virtual void dateChosen(DateField field, QDate day);

  virtual void view();
  virtual void previousPage();
  virtual void nextPage();

  // The paged fetch step: loading on, the tab's request, then the empty-page rule.
  void fetchData();
  virtual void sendRequest(std::function<void()> done) = 0;
  virtual bool holderListEmpty() const = 0;
  virtual bool toastsOnEmptyPage() const { return true; }
  // Redraws rows, dates and page from the state.
  virtual void refresh();

  // The layouts follow a resize; the canvas sets only fonts and heights.
  void applyCanvas() override;
  void resizeEvent(QResizeEvent* event) override { QWidget::resizeEvent(event); }

  std::optional<QDate> start_;
  std::optional<QDate> end_;
  int page_ = 1;
  bool isLoading_ = false;
  bool scrollsSideways_ = true;

 private:
  QVBoxLayout* column_;
  QWidget* topRow_;
  QWidget* topScroll_ = nullptr;
  QHBoxLayout* topLayout_;
  RecordsTable* table_;
  ImageTextButton* view_ = nullptr;
  ImageButton* previous_ = nullptr;
  ImageButton* next_ = nullptr;
  InfoLabel* pageLabel_ = nullptr;
  QList<CalendarIcon*> calendars_;
  QList<std::pair<InfoLabel*, DateField>> dates_;
};

}  // namespace tamvi::rerura
