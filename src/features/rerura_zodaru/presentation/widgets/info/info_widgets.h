#pragma once

#include "generated/asset_gen_image.h"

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

// Image options with only the fit given.
inline ImageOptions fitted(ImageFit fit) {
  ImageOptions options;
  options.fit = fit;
  return options;
}

// A font of the dialog: `family` at `pixelSize`, `weight` on the 100 to 900 scale.
QFont infoFont(const QString& family, double pixelSize, int weight);

// Draws `text` centred in `box`, shrinking the font until it fits the width.
void drawFittedText(QPainter& painter, const QRectF& box, const QString& text, QFont font,
                    const QColor& color);

// A widget that says clicked() when a left press is released over it.
class TapTarget : public QWidget {
  Q_OBJECT

 public:
  explicit TapTarget(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// A text on an image: the tab buttons, "View" and "Print".
class ImageTextButton final : public TapTarget {
  Q_OBJECT

 public:
  ImageTextButton(const QString& text, AssetGenImage image, QWidget* parent = nullptr);
  QString text() const { return text_; }
  void setLook(AssetGenImage image, const QColor& color);
  void setTextFont(const QFont& font);
  QColor textColor() const { return color_; }
  AssetGenImage image() const { return image_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  AssetGenImage image_;
  QColor color_ = Qt::black;
  QFont font_;
};

// An image that is a button (close, previous and next page), drawn at its own size at
// `scale` pixels per logical pixel unless given a fixed size.
class ImageButton final : public TapTarget {
  Q_OBJECT

 public:
  ImageButton(AssetGenImage image, double scale, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AssetGenImage image_;
  double scale_;
};

// The black calendar icon that opens a date picker.
class CalendarIcon final : public TapTarget {
  Q_OBJECT

 public:
  explicit CalendarIcon(int size, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A plain one-line label.
class InfoLabel final : public QWidget {
  Q_OBJECT

 public:
  InfoLabel(const QString& text, const QColor& color, QWidget* parent = nullptr);
  QString text() const { return text_; }
  void setText(const QString& text);
  void setTextFont(const QFont& font);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor color_;
  QFont font_;
};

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
