/*
 * Gives the dialog's record tabs their common frame, a row of controls above a table, and the
 * cycle that loads a page. A subclass constructor adds its controls, and the first canvas then
 * completes the layout. After that a chosen day, the View button and the pager all end in
 * fetchData(), which calls the subclass's sendRequest() and redraws through refresh(). The page
 * number, the two days and the loading flag are the state these steps share.
 */
#include "features/rerura_zodaru/presentation/widgets/info/records_tab.h"

#include "features/rerura_zodaru/presentation/widgets/info/info_style.h"
#include "generated/assets.gen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tamvi::rerura {

namespace {
const InfoDialogStyle& S = kInfoDialogStyle;
}

RecordsTab::RecordsTab(ProviderContainer& container, const RecordsTableLook& look, QWidget* parent)
    : RecordsBody(container, parent) {
  // Left empty here: applyCanvas() takes an empty column as the sign that the layout is still to
  // be finished.
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(12, 10, 12, 10);
  column_->setSpacing(10);
  topRow_ = new QWidget;
  topLayout_ = new QHBoxLayout(topRow_);
  topLayout_->setContentsMargins(0, 0, 0, 0);
  topLayout_->setSpacing(8);
  table_ = new RecordsTable(look, clock_, this);
}

void RecordsTab::addDateField(const QString& label, DateField field, QDate firstDay) {
  auto* name = new InfoLabel(label, Qt::black, topRow_);
  auto* date = new InfoLabel(QString(), Qt::black, topRow_);
  auto* icon = new CalendarIcon(S.calendarIcon, topRow_);
  // The date label starts blank; refresh() writes the day into it, using the field stored beside
  // it to choose start or end.
  dates_ << std::pair{date, field};
  calendars_ << icon;
  topLayout_->addWidget(name);
  topLayout_->addWidget(date);
  topLayout_->addWidget(icon);
  topLayout_->addSpacing(12);
  connect(icon, &TapTarget::clicked, this, [this, field, firstDay] { pickDay(field, firstDay); });
}

void RecordsTab::addViewButton() {
  view_ = new ImageTextButton(QStringLiteral("View"), assets::rerura_zodaru::goldenBg, topRow_);
  topLayout_->addWidget(view_);
  connect(view_, &TapTarget::clicked, this, [this] {
    if (!redundantClick()) view();
  });
}

void RecordsTab::addPager() {
  previous_ = new ImageButton(assets::lucky_new::lButton, S.pagerScale, topRow_);
  pageLabel_ = new InfoLabel(QString::number(page_), Qt::black, topRow_);
  next_ = new ImageButton(assets::lucky_new::rButton, S.pagerScale, topRow_);
  topLayout_->addSpacing(12);
  topLayout_->addWidget(previous_);
  topLayout_->addWidget(pageLabel_);
  topLayout_->addWidget(next_);
  connect(previous_, &TapTarget::clicked, this, [this] {
    if (!redundantClick()) previousPage();
  });
  connect(next_, &TapTarget::clicked, this, [this] {
    if (!redundantClick()) nextPage();
  });
}

void RecordsTab::addTopRowWidget(QWidget* widget) {
  // As children of the top row, labels and text buttons are found by applyCanvas() and get their
  // fonts there.
  widget->setParent(topRow_);
  topLayout_->addWidget(widget);
}

void RecordsTab::addTopRowStretch() { topLayout_->addStretch(1); }

QStringList RecordsTab::shownDates() const {
  QStringList out;
  for (const auto& [label, field] : dates_) out << label->text();
  return out;
}

void RecordsTab::applyCanvas() {
  // The layout is finished on the first canvas: the tab's own widgets are in the row by then.
  if (column_->count() == 0) {
    // A row wider than the tab goes into a scroll area that moves sideways only, and the table
    // below keeps its place.
    if (scrollsSideways_) {
      auto* scroll = new QScrollArea(this);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      scroll->setWidgetResizable(true);
      scroll->setStyleSheet("background: transparent;");
      scroll->setWidget(topRow_);
      column_->addWidget(scroll);
      topScroll_ = scroll;
    } else {
      column_->addWidget(topRow_);
    }
    column_->addWidget(table_, 1);
    // Called here and not in the constructor, where the virtual call would not yet reach the
    // subclass's override.
    refresh();
  }
  const QSizeF c = canvas();
  const double W = c.width();
  const QFont labelFont = infoFont("roboto", S.controlFont * W, 800);
  for (InfoLabel* label : topRow_->findChildren<InfoLabel*>()) label->setTextFont(labelFont);
  // Must follow the loop above, which also finds the page label and gives it weight 800.
  if (pageLabel_) pageLabel_->setTextFont(infoFont("roboto", S.controlFont * W, 700));
  for (ImageTextButton* button : topRow_->findChildren<ImageTextButton*>()) {
    button->setTextFont(infoFont("roboto", S.controlFont * W, 800));
    button->setFixedHeight(qRound(S.controlHeight * c.height()));
  }
  // At a canvas height of 1000 the controls are 45 high and the row 53. A scroll area around it
  // gets 67, which leaves room for the horizontal bar.
  const int rowHeight = qRound(S.controlHeight * c.height()) + 8;
  topRow_->setFixedHeight(rowHeight);
  if (topScroll_) topScroll_->setFixedHeight(rowHeight + 14);
  table_->setCanvas(c);
}

void RecordsTab::pickDay(DateField field, QDate firstDay) {
  pickDate(field == DateField::start ? startDay() : endDay(), firstDay,
           [this, field](QDate day) { dateChosen(field, day); });
}

void RecordsTab::dateChosen(DateField field, QDate day) {
  (field == DateField::start ? start_ : end_) = day;
  // The old page number belonged to the old range of days, so a new day starts again at the first
  // page.
  page_ = 1;
  refresh();
  fetchData();
}

void RecordsTab::view() { fetchData(); }

void RecordsTab::previousPage() {
  if (page_ <= 1) return;
  --page_;
  fetchData();
}

void RecordsTab::nextPage() {
  // Moves on without knowing whether the page exists; fetchData() takes the step back when the
  // answer is empty.
  ++page_;
  fetchData();
}

void RecordsTab::fetchData() {
  // Set before refresh(), so that the table can show the loading state while the request runs.
  isLoading_ = true;
  refresh();
  // The tab may be deleted before the answer comes, as when the user changes tabs. The guarded
  // pointer is then null and the callback does nothing.
  QPointer<RecordsTab> self(this);
  sendRequest([self] {
    if (!self) return;
    if (self->holderListEmpty()) {
      // An empty answer for page 4 puts the number back to 3; page 1 stays at 1.
      if (self->page_ > 1) --self->page_;
      if (self->toastsOnEmptyPage()) self->toast(QStringLiteral("No more data available"));
    }
    // Cleared before the last refresh(), which would otherwise draw the table as still loading.
    self->isLoading_ = false;
    self->refresh();
  });
}

void RecordsTab::refresh() {
  for (const auto& [label, field] : dates_) {
    label->setText(
        (field == DateField::start ? startDay() : endDay()).toString(QStringLiteral("yyyy/MM/dd")));
  }
  // The label exists only in tabs that called addPager().
  if (pageLabel_) pageLabel_->setText(QString::number(page_));
}

}  // namespace tamvi::rerura
