#pragma once

#include "core/widgets/records_controls.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace tamvi {
class Clock;
class DottedCircularProgressIndicator;
}  // namespace tamvi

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

// The header bar and the rows beneath it, each column an equal share of the width; the rows
// scroll on their own. While loading, a progress indicator takes the rows' place.
class RecordsTable final : public QWidget {
  Q_OBJECT

 public:
  RecordsTable(RecordsTableLook look, Clock& clock, QWidget* parent = nullptr);
  void setCanvas(QSizeF canvas);
  void setRows(const QList<QStringList>& rows);
  void setLoading(bool loading);
  const QList<QStringList>& rows() const { return rows_; }
  bool isLoading() const { return loading_; }
  // What is shown under the header: the rows, the empty text or the indicator.
  bool showsEmptyText() const { return !loading_ && rows_.isEmpty(); }
  const RecordsTableLook& look() const { return look_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Rows;
  void place();

  RecordsTableLook look_;
  Clock& clock_;
  QSizeF canvas_{1600, 900};
  QList<QStringList> rows_;
  bool loading_ = false;
  QScrollArea* scroll_;
  Rows* body_;
  DottedCircularProgressIndicator* indicator_ = nullptr;
};

// Amount texts of the records tabs.
QString statusText(const QJsonValue& status);      // "PENDING", "LOSS" or "WIN"
QString claimText(const QJsonValue& claimStatus);  // "CLAIMED" or "UNCLAIMED"
QString bonusText(const QJsonValue& jackpot);      // "", "2X".."10X", "N"
QString twoDecimals(const QJsonValue& amount);     // "" when absent
QString textOr(const QJsonValue& value, const QString& fallback);

}  // namespace tamvi::rerura
