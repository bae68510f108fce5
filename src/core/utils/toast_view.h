#pragma once

#include <QColor>
#include <QWidget>

namespace tamvi {

struct ToastStyle {
  QColor text = Qt::white;
  int fontPx = 14;
  int paddingX = 24;
  int paddingY = 12;
  double maxWidthFraction = 0.8;  // of the screen it is shown on
  int dialogGap = 16;             // between the pill and an open dialog's card it steps aside for
  int edgeMargin = 12;            // the least space between the pill and the screen's edge
};
inline const ToastStyle kToastStyle;

// The toast's pill: the message in white on its colour, centred on its parent. It never takes
// a click.
class ToastView final : public QWidget {
  Q_OBJECT

 public:
  ToastView(const QString& message, const QColor& color, QWidget* parent);

  QString message() const { return message_; }
  QColor color() const { return color_; }
  // Centres it on its parent at the size its text needs; where that would cover the card of an
  // open dialog, it stands below the cards (or above them when there is no room below).
  void place();
  // Places every toast shown over `host` again (a dialog opened or closed over it).
  static void replaceToastsOver(QWidget* host);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect textRect(int maxWidth) const;

  QString message_;
  QColor color_;
};

}  // namespace tamvi
