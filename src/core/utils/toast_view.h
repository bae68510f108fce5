#pragma once

#include <QColor>
#include <QObject>
#include <QRect>
#include <QWidget>

#include <optional>

namespace tamvi {

// Lengths in pixels of the 1600 x 900 design canvas, scaled with the screen the pill lies on.
struct ToastStyle {
  QColor text = Qt::white;
  // Round the letters, in the pill's colour made opaque: busy art seen through the pill stays
  // off the strokes.
  double haloPx = 1.5;
  double fontPx = 20;
  double paddingX = 28;
  double paddingY = 14;
  double radius = 28;
  double maxWidthFraction = 0.8;  // of the screen it is shown on
  double clearGap = 16;    // between the pill and a dialog's card or a banner it steps aside for
  double edgeMargin = 12;  // the least space between the pill and the screen's edge
};
inline const ToastStyle kToastStyle;

// A banner: a message a game shows over its screen (a popup picture, a blinking message line),
// which a toast must not lie across. The mark is a child of the banner's widget and goes with it.
class ToastBanner final : public QObject {
  Q_OBJECT

 public:
  // Marks `banner`: while it is visible, toasts keep out of all of it.
  static void mark(QWidget* banner);
  // Marks `banner` or changes its mark: while it is visible, toasts keep out of `area` (in its
  // own coordinates; empty while it shows no message).
  static void mark(QWidget* banner, const QRect& area);
  // What a toast over `host` keeps out of now: empty when the banner is not in sight.
  QRect areaIn(const QWidget* host) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ToastBanner(QWidget* banner);
  static void set(QWidget* banner, std::optional<QRect> area);
  // Places the toasts over the banner again.
  void moved() const;

  QWidget* banner_;
  std::optional<QRect> area_;  // none: all of the widget
};

// The toast's pill: the message in white on its colour, centred on its parent. It never takes
// a click.
class ToastView final : public QWidget {
  Q_OBJECT

 public:
  ToastView(const QString& message, const QColor& color, QWidget* parent);

  QString message() const { return message_; }
  QColor color() const { return color_; }
  // Centres it on its parent at the size its text needs, the text scaled with the parent; where
  // that would cover the card of an open dialog or a banner, it stands below them (or above them
  // when there is no room below).
  void place();
  // Places every toast shown over `host` again (a dialog opened or closed over it).
  static void replaceToastsOver(QWidget* host);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect textRect(int maxWidth) const;
  // What the pill must not cover: the cards of the open dialogs and the banners in sight.
  QRect keepOut() const;
  // The screen the pill lies on, to the design canvas; a length of the canvas on it.
  double scale() const;
  int px(double design) const;

  QString message_;
  QColor color_;
};

}  // namespace tamvi
