/*
 * Shows a calendar card in a modal overlay and reports the day taken through a callback. "OK" goes
 * through choose(), which dismisses the overlay before it calls back; "CANCEL" and a tap on the
 * barrier dismiss it without a call.
 */
#include "core/widgets/date_picker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tamvi {

DatePicker::DatePicker(QDate selected, QDate first, QDate last, std::function<void(QDate)> chosen,
                       QWidget* parent)
    : ModalOverlay(parent), chosen_(std::move(chosen)) {
  setBarrierDismissible(true);
  auto* card = new QWidget;
  card->setObjectName("datePickerCard");
  card->setStyleSheet("#datePickerCard { background: white; border-radius: 12px; }");
  auto* column = new QVBoxLayout(card);
  calendar_ = new QCalendarWidget(card);
  // The bounds are set before the selection, so a starting day outside them is brought to the
  // nearer bound.
  calendar_->setMinimumDate(first);
  calendar_->setMaximumDate(last);
  calendar_->setSelectedDate(selected);
  calendar_->setGridVisible(false);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  column->addWidget(calendar_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancelButton = new QPushButton(QStringLiteral("CANCEL"), card);
  auto* okButton = new QPushButton(QStringLiteral("OK"), card);
  buttons->addWidget(cancelButton);
  buttons->addWidget(okButton);
  column->addLayout(buttons);
  connect(cancelButton, &QPushButton::clicked, this, &DatePicker::cancel);
  connect(okButton, &QPushButton::clicked, this, [this] { choose(calendar_->selectedDate()); });
  setCard(card);
}

void DatePicker::choose(QDate day) {
  // Keeps a second "OK" on a dismissed picker from reporting a day twice.
  if (isDismissed()) return;
  // The calendar keeps a day out of range to its bounds.
  calendar_->setSelectedDate(day);
  // Read back rather than taken from the argument: with a last day of the 10th, choosing the 15th
  // reports the 10th.
  const QDate taken = calendar_->selectedDate();
  // Copied to a local so that the call after dismiss() touches no member of the picker.
  auto chosen = chosen_;
  dismiss();
  if (chosen) chosen(taken);
}

void DatePicker::cancel() { dismiss(); }

void DatePicker::resizeEvent(QResizeEvent* event) {
  // The card is 420 x 380 but never larger than the overlay: an overlay of 300 x 600 gives 300 x
  // 380. A resize may come before setCard, when there is no card yet.
  if (QWidget* c = card()) c->setFixedSize(qMin(420, width()), qMin(380, height()));
  ModalOverlay::resizeEvent(event);
}

}  // namespace tamvi
