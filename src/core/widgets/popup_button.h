#pragma once

#include <QAbstractButton>
#include <QColor>

namespace tamvi {

struct PopupButtonStyle {
  QColor fill{};
  QColor fillEnd{};  // the bottom of a vertical gradient; invalid for a flat fill
  QColor text = Qt::white;
  QColor border{};  // invalid for none
  int fontPx = 16;
  int height = 46;
  qreal radius = 10;
};

// A rounded, painted button of the popups. While busy its text gives way to `busyChild`.
class PopupButton final : public QAbstractButton {
  Q_OBJECT

 public:
  PopupButton(const QString& text, PopupButtonStyle style, QWidget* parent = nullptr);

  // A new look, as when a button turns from disabled to enabled.
  void setButtonStyle(const PopupButtonStyle& style);
  void setBusyChild(QWidget* child);
  void setBusy(bool busy);
  bool isBusy() const { return busy_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  PopupButtonStyle style_;
  QWidget* busyChild_ = nullptr;
  bool busy_ = false;
};

}  // namespace tamvi
