/*
 * Draws image panels and small controls by hand, from an asset image, a text or a path. A panel
 * without a host caches one layer holding its own art and that of the visible panels directly on
 * it; the panel, its Interior child and those inner panels all copy their part from this layer.
 * Moving or resizing an inner panel therefore invalidates the host's layer too, and the next paint
 * rebuilds it. The clickable controls take their release check from TapTarget and add painting and
 * size.
 */
#include "core/widgets/records_controls.h"

#include "core/assets/fonts.h"
#include "core/assets/paint_once.h"
#include "core/widgets/art_release.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tamvi {

QFont infoFont(const QString& family, double pixelSize, int weight) {
  // "roboto" is a key for the family name that Fonts::roboto() gives; other names pass through as
  // they are.
  const QString face = family == QLatin1String("roboto") ? Fonts::roboto() : family;
  QFont font = Fonts::make(face, qMax(1.0, double(qRound(pixelSize))), weight);
  // Sizes become whole pixels, 13.6 giving 14, and at least 1, because Qt refuses a pixel size of
  // 0 or less.
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  return font;
}

void drawFittedText(QPainter& painter, const QRectF& box, const QString& text, QFont font,
                    const QColor& color) {
  const double room = box.width() - 4;
  // Goes down one pixel at a time, for at most 20 steps and not below 4: a 30 pixel font can reach
  // 10, a 14 pixel one 4. Text still too wide then is drawn at that size.
  for (int i = 0; i < 20 && font.pixelSize() > 4; ++i) {
    if (QFontMetricsF(font).horizontalAdvance(text) <= room) break;
    font.setPixelSize(font.pixelSize() - 1);
  }
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// ---- ImagePanel

// The panel's opaque part: drawn from the panel's look, first of its children, so that the
// contents lie above it.
class ImagePanel::Interior final : public QWidget {
 public:
  explicit Interior(ImagePanel* panel) : QWidget(panel), panel_(panel) {
    // Promises Qt that each pixel of this child gets painted solid. The mask set in
    // ImagePanel::resizeEvent() keeps that true by leaving out the rim and corners.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    panel_->paintLook(p);
  }

 private:
  ImagePanel* panel_;
};

ImagePanel::ImagePanel(AssetGenImage image, double radius, QWidget* parent)
    : QWidget(parent),
      image_(image),
      radius_(radius),
      host_(qobject_cast<ImagePanel*>(parent)),
      interior_(new Interior(this)) {}

// A dialog's layer is megabytes: they go back to the system with the dialog, before the screen
// under it (or the next one) draws anything new.
ImagePanel::~ImagePanel() {
  if (look_.isCached()) returnFreedMemorySoon();
}

QRegion ImagePanel::opaqueRegion() const {
  // The art keeps a thin clear margin and rounds its own corners a little wider than the clip.
  const int edge = 4, corner = qCeil(radius_ * 1.5) + edge;
  const QRect r = rect();
  if (r.width() <= 2 * corner || r.height() <= 2 * corner) return {};
  // Two overlapping bars form a cross that leaves out the four corners. With a corner of 34, a 200
  // by 100 panel gives bars of 132 by 92 and 192 by 32. A panel too small for both gives an empty
  // region, and resizeEvent() then hides the Interior.
  return QRegion(r.adjusted(corner, edge, -corner, -edge)) +
         QRegion(r.adjusted(edge, corner, -edge, -corner));
}

void ImagePanel::drawArt(QPainter& p, const QRect& box) const {
  p.save();
  if (radius_ > 0) {
    QPainterPath clip;
    clip.addRoundedRect(QRectF(box), radius_, radius_);
    p.setClipPath(clip, Qt::IntersectClip);
  }
  paintOnce(image_, p, box, fitted(ImageFit::fill));  // the panels' art is large
  p.restore();
}

const QPixmap& ImagePanel::look() {
  return look_.pixmap(size(), devicePixelRatioF(), [this](QPainter& p, const QRect& r) {
    drawArt(p, r);
    for (ImagePanel* inset : findChildren<ImagePanel*>(Qt::FindDirectChildrenOnly)) {
      // isVisibleTo() also counts insets while the dialog itself is not yet shown, where
      // isVisible() would be false and leave them out of the layer.
      if (inset->host_ == this && inset->isVisibleTo(this) && !inset->size().isEmpty()) {
        inset->drawArt(p, inset->geometry());
      }
    }
  });
}

void ImagePanel::paintLook(QPainter& p) {
  if (!host_) {
    blitPixmap(p, QPointF(0, 0), look());
    return;
  }
  const QPixmap& whole = host_->look();
  const qreal ratio = whole.devicePixelRatio();
  // The source rectangle is in the layer's device pixels: at ratio 2, a panel at (10, 20) sized
  // 100 by 50 copies 200 by 100 pixels from (20, 40). Smoothing is off during the copy, so
  // neighbouring host pixels do not blend in at the edges.
  const QRectF part(QPointF(pos()) * ratio, QSizeF(size()) * ratio);
  const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawPixmap(QRectF(QPointF(0, 0), QSizeF(size())), whole, part);
  p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// The host's layer holds this panel's art at its old place, so a move makes it stale. A panel's
// own layer does not depend on its position.
void ImagePanel::moveEvent(QMoveEvent*) {
  if (host_) host_->look_.invalidate();
}

void ImagePanel::resizeEvent(QResizeEvent*) {
  look_.invalidate();
  if (host_) host_->look_.invalidate();
  const QRegion opaque = opaqueRegion();
  interior_->setGeometry(rect());
  if (opaque.isEmpty()) {
    interior_->hide();
  } else {
    // The Interior covers the whole panel, so the region in panel coordinates serves as its mask
    // unchanged.
    interior_->setMask(opaque);
    interior_->show();
  }
  interior_->lower();
}

void ImagePanel::paintEvent(QPaintEvent*) {
  // Supplies the rim outside the Interior's mask, or the whole panel while the Interior is hidden.
  QPainter p(this);
  paintLook(p);
}

// ---- TapTarget

TapTarget::TapTarget(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }

void TapTarget::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that took the press, even with the pointer elsewhere, so
  // the position must be checked.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

// ---- ImageTextButton

ImageTextButton::ImageTextButton(const QString& text, AssetGenImage image, QWidget* parent)
    : TapTarget(parent), text_(text), image_(image), font_(infoFont("roboto", 14, 700)) {}

void ImageTextButton::setLook(AssetGenImage image, const QColor& color) {
  if (image == image_ && color == color_) return;
  image_ = image;
  color_ = color;
  update();
}

void ImageTextButton::setTextFont(const QFont& font) {
  font_ = font;
  updateGeometry();
  update();
}

QSize ImageTextButton::sizeHint() const {
  const QFontMetricsF m(font_);
  // With a line height of 20 and a text 50 wide, the hint is 98 by 40.
  return QSize(qRound(m.horizontalAdvance(text_) + 2.4 * m.height()), qRound(2.0 * m.height()));
}

void ImageTextButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  image_.paint(p, rect(), fitted(ImageFit::fill));
  drawFittedText(p, rect(), text_, font_, color_);
}

// ---- ImageButton

ImageButton::ImageButton(AssetGenImage image, double scale, QWidget* parent)
    : TapTarget(parent), image_(image), scale_(scale) {}

QSize ImageButton::sizeHint() const {
  // `scale` is pixels per logical pixel, as with the image component.
  const QSizeF own = image_.size(scale_);
  // An image without a size still gets a 24 by 24 area to press.
  return own.isEmpty() ? QSize(24, 24) : own.toSize();
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  image_.paint(p, rect(), fitted(ImageFit::contain));
}

// ---- CalendarIcon

void paintCalendarIcon(QPainter& p, const QRectF& square, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(square.topLeft());
  // The shapes are laid out on a 24 unit grid; in a 48 pixel square one unit is 2 pixels.
  const double u = square.width() / 24.0;
  // One path with the page cut out of the body, so the icon reads in any colour.
  QPainterPath icon;
  // Under this rule each nested shape flips between filled and empty: the page inside the body is
  // a hole, and the day squares inside the page are solid again. The squares must stay within the
  // page and the rings off the body, or the overlap would flip the wrong way.
  icon.setFillRule(Qt::OddEvenFill);
  icon.addRoundedRect(QRectF(3 * u, 5 * u, 18 * u, 17 * u), 2 * u, 2 * u);
  icon.addRect(QRectF(5 * u, 10 * u, 14 * u, 10 * u));
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      icon.addRect(QRectF((6.5 + 4 * col) * u, (11.5 + 4 * row) * u, 2.5 * u, 2.5 * u));
    }
  }
  // The rings stand on the body's top edge without overlapping it.
  icon.addRect(QRectF(6.5 * u, 2 * u, 2 * u, 3 * u));
  icon.addRect(QRectF(15.5 * u, 2 * u, 2 * u, 3 * u));
  p.fillPath(icon, color);
  p.restore();
}

CalendarIcon::CalendarIcon(int size, QWidget* parent, QColor color)
    : TapTarget(parent), color_(color) {
  setFixedSize(size, size);
}

void CalendarIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintCalendarIcon(p, QRectF(rect()), color_);
}

// ---- InfoLabel

InfoLabel::InfoLabel(const QString& text, const QColor& color, QWidget* parent)
    : QWidget(parent), text_(text), color_(color), font_(infoFont("roboto", 14, 800)) {}

void InfoLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

void InfoLabel::setTextFont(const QFont& font) {
  font_ = font;
  updateGeometry();
  update();
}

QSize InfoLabel::sizeHint() const {
  const QFontMetricsF m(font_);
  // The text is not shrunk to fit as drawFittedText() would do, so the hint adds 8 pixels of width
  // and 4 of height as slack.
  return QSize(qRound(m.horizontalAdvance(text_) + 8), qRound(m.height() + 4));
}

void InfoLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font_);
  p.setPen(color_);
  p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

}  // namespace tamvi
