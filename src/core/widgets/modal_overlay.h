#pragma once

#include <QColor>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace tamvi {

class Navigator;

// The navigator that holds `context`, or null.
Navigator* enclosingNavigator(QWidget* context);

// A centred, wrapping text of a dialog card, on a transparent background, named `name` when one
// is given (tests and the legibility checks find the dialogs' texts by name).
QLabel* dialogLabel(const QString& text, const QColor& color, int pixelSize, bool bold,
                    QWidget* parent, const char* name = nullptr);

// A dialog's heading: its title in bold over its message.
struct DialogHeadingStyle {
  QColor title = Qt::white;
  QColor message = Qt::white;
  int titlePx = 24;
  int messagePx = 16;
};

// Adds the heading's two labels to `column`, named "title" and "message" when `named`.
void addDialogHeading(QBoxLayout* column, const DialogHeadingStyle& style, const QString& title,
                      const QString& message, QWidget* parent, bool named = true);

// A cover over the whole of its parent: it fills itself with the barrier colour, takes every
// click, wheel turn and key so that nothing beneath answers, and holds its card (the child
// widget given to setCard) in the middle.
class ScreenCover : public QWidget {
  Q_OBJECT

 public:
  explicit ScreenCover(QWidget* parent = nullptr);

  void setCard(QWidget* card);
  QWidget* card() const { return card_; }
  void setBarrierColor(const QColor& color);

 protected:
  // Follows the size of the parent and of the card it watches.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  // Centres the card; a subclass sizes its card first.
  void placeCard();

 private:
  QWidget* card_ = nullptr;
  QColor barrier_{0, 0, 0, 138};
};

// A dialog laid over the whole screen. A click on the dim area closes it only when the caller
// allows that.
class ModalOverlay : public ScreenCover {
  Q_OBJECT

 public:
  explicit ModalOverlay(QWidget* parent = nullptr);

  void setBarrierDismissible(bool dismissible) { barrierDismissible_ = dismissible; }

  // Opens the overlay over the top route of the navigator that holds `context` (so leaving
  // that route closes it), or over `context`'s own route while that one is still being built;
  // without a navigator, over `context`'s window. Returns false, showing nothing, when
  // `context` is null.
  bool open(QWidget* context);
  // Hides it, says closed() and deletes it later. Does nothing the second time.
  void dismiss();
  bool isDismissed() const { return dismissed_; }

 signals:
  void closed();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool barrierDismissible_ = false;
  bool dismissed_ = false;
};

}  // namespace tamvi
