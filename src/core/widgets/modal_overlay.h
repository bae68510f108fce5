#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace tamvi {

class Navigator;

// The navigator that holds `context`, or null.
Navigator* enclosingNavigator(QWidget* context);

// A centred, wrapping text of a dialog card, on a transparent background.
QLabel* dialogLabel(const QString& text, const QColor& color, int pixelSize, bool bold,
                    QWidget* parent);

// A dialog laid over the whole screen: it dims what is beneath, takes every click and key, and
// holds its card (the child widget given to setCard) in the middle. A click on the dim area
// closes it only when the caller allows that.
class ModalOverlay : public QWidget {
  Q_OBJECT

 public:
  explicit ModalOverlay(QWidget* parent = nullptr);

  void setCard(QWidget* card);
  QWidget* card() const { return card_; }
  void setBarrierDismissible(bool dismissible) { barrierDismissible_ = dismissible; }
  void setBarrierColor(const QColor& color);

  // Opens the overlay over the top route of the navigator that holds `context` (so leaving
  // that route closes it); without one, over `context`'s window. Returns false, showing
  // nothing, when `context` is null.
  bool open(QWidget* context);
  // Hides it, says closed() and deletes it later. Does nothing the second time.
  void dismiss();
  bool isDismissed() const { return dismissed_; }

 signals:
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 protected:
  // Centres the card; a subclass sizes its card first.
  void placeCard();

 private:
  QWidget* card_ = nullptr;
  QColor barrier_{0, 0, 0, 138};
  bool barrierDismissible_ = false;
  bool dismissed_ = false;
};

}  // namespace tamvi
