#pragma once

#include "core/widgets/records_controls.h"
#include "core/widgets/records_grid.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tamvi {
class Clock;
}

namespace tamvi::rerura {

// The small check box of GAME HISTORY: a white square with a grey border and a blue tick.
class TickBox final : public TapTarget {
  Q_OBJECT

 public:
  explicit TickBox(QWidget* parent = nullptr);
  bool isTicked() const { return ticked_; }

 signals:
  void toggled(bool ticked);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool ticked_ = false;
};

// A records table of the dialog, told by its titles: equal columns under a rounded bar, the
// rows in black, "no rows" in the middle of the view.
struct RecordsTableLook {
  QStringList titles;
  QColor titleColor = Qt::white;
  double titleFont = 0.014;  // of W
  int rowWeight = 800;
  QString emptyText;
  QColor emptyColor = Qt::black;
  bool rowBackground = false;  // rows on white
  int bonusColumn = -1;        // a column drawn as the red bonus mark
};

// The shared records table in the dialog's look.
RecordsGridStyle recordsGridStyle(const RecordsTableLook& look);

// The records table of the dialog's tabs, its rows told as texts.
class RecordsTable final : public RecordsGrid {
  Q_OBJECT

 public:
  RecordsTable(const RecordsTableLook& look, Clock& clock, QWidget* parent = nullptr)
      : RecordsGrid(recordsGridStyle(look), clock, parent) {}
};

// Amount texts of the records tabs.
QString statusText(const QJsonValue& status);      // "PENDING", "LOSS" or "WIN"
QString claimText(const QJsonValue& claimStatus);  // "CLAIMED" or "UNCLAIMED"
QString bonusText(const QJsonValue& jackpot);      // "", "2X".."10X", "N"
QString twoDecimals(const QJsonValue& amount);     // "" when absent
QString textOr(const QJsonValue& value, const QString& fallback);

}  // namespace tamvi::rerura
