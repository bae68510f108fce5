#pragma once

#include "core/widgets/records_controls.h"
#include "core/widgets/records_grid.h"

#include <QColor>
#include <QJsonValue>
#include <QList>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

class QScrollArea;

namespace tamvi::cards {

// One place of a control row: a widget at its fixed size, or a gap of `width` pixels.
struct RowSlot {
  QWidget* widget = nullptr;
  int width = 0;
};
inline RowSlot rowGap(double pixels) { return RowSlot{nullptr, qMax(0, qRound(pixels))}; }
inline RowSlot rowWidget(QWidget* widget) { return RowSlot{widget, 0}; }
// Places the items left to right from `x`, each widget centred in `height`; answers the x after
// the last one.
int placeRow(const QList<RowSlot>& items, int height, int x = 0);

// A control row that scrolls sideways when it is wider than its place.
class SidewaysStrip final : public QWidget {
  Q_OBJECT

 public:
  explicit SidewaysStrip(QWidget* parent = nullptr);
  // The row's own widgets are children of content().
  QWidget* content() const { return content_; }
  // Sizes the content to `width` x `height` and answers the strip's height for it in `room`.
  int fit(int width, int height, int room);

 private:
  QScrollArea* scroll_;
  QWidget* content_;
};

// A row of a card game's records table.
using CardRow = GridRow;

struct CardFilterBoxLook {
  QColor fill;
  QColor border;
  QColor text;
  double font = 0.009;  // of W
  double icon = 0.01;   // of W
  int radius = 4;
};

// A labelled box of the RESULT and UNCLAIMED filter rows, with a calendar icon after the text
// when it opens a date picker.
class CardFilterBox final : public TapTarget {
  Q_OBJECT

 public:
  CardFilterBox(const QString& text, bool calendar, CardFilterBoxLook look,
                QWidget* parent = nullptr);
  QString text() const { return text_; }
  void setText(const QString& text);
  void setCanvas(QSizeF canvas, double width, double height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  bool calendar_;
  CardFilterBoxLook look_;
  double canvasWidth_ = 1600;
};

// A chevron arrow of the UNCLAIMED pager; a disabled one is greyed and does nothing.
class CardArrowButton final : public TapTarget {
  Q_OBJECT

 public:
  CardArrowButton(bool forward, QColor color, QColor disabled, QWidget* parent = nullptr);
  void setActive(bool active);
  bool isActive() const { return active_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool forward_;
  QColor color_;
  QColor disabled_;
  bool active_ = true;
};

}  // namespace tamvi::cards
