#pragma once

#include "core/widgets/layer_cache.h"
#include "generated/asset_gen_image.h"

#include <QColor>
#include <QFont>
#include <QRegion>
#include <QString>
#include <QWidget>

namespace tamvi {

// A font of the dialog: `family` at `pixelSize`, `weight` on the 100 to 900 scale.
QFont infoFont(const QString& family, double pixelSize, int weight);

// Draws `text` centred in `box`, shrinking the font until it fits the width.
void drawFittedText(QPainter& painter, const QRectF& box, const QString& text, QFont font,
                    const QColor& color);

// An image filling the widget, its corners rounded by `radius`: the boards of the dialogs.
// Drawn once per size. All but its rounded rim is opaque, and an opaque child below its
// contents says so to Qt, which then repaints nothing under the panel when something under it
// changes (a dialog's board covers the screen's moving parts). A panel placed on another panel
// (a dialog's inner board) is drawn into the outer one's layer and shows its part of it: the
// outer art it covers is never seen, and one layer holds both.
class ImagePanel final : public QWidget {
  Q_OBJECT

 public:
  ImagePanel(AssetGenImage image, double radius, QWidget* parent = nullptr);
  ~ImagePanel() override;
  AssetGenImage image() const { return image_; }
  // The part of the panel that is opaque, in its own coordinates.
  QRegion opaqueRegion() const;
  // The bytes of the layer this panel holds (none for a panel drawn into another's).
  qint64 layerBytes() const { return look_.bytes(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  class Interior;
  // Paints the panel's own part of the look: all of it, or its place in its host's.
  void paintLook(QPainter& painter);
  const QPixmap& look();
  void drawArt(QPainter& painter, const QRect& box) const;

  AssetGenImage image_;
  double radius_;
  ImagePanel* host_;  // the panel it lies on, whose layer holds it; null: its own layer
  LayerCache look_;
  Interior* interior_;
};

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

// The calendar glyph in `square`, in `color` (its alpha makes the whole glyph translucent).
void paintCalendarIcon(QPainter& painter, const QRectF& square, const QColor& color);

// The calendar icon that opens a date picker, black unless given a colour.
class CalendarIcon final : public TapTarget {
  Q_OBJECT

 public:
  explicit CalendarIcon(int size, QWidget* parent = nullptr, QColor color = Qt::black);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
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

}  // namespace tamvi
