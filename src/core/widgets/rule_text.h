#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <utility>

namespace tamvi {

// A painted block of the rules whose height follows its width (a paragraph, a table), so the
// scrolling column can stack them at any width.
class RuleBlock : public QWidget {
 public:
  using QWidget::QWidget;
  bool hasHeightForWidth() const final { return true; }
  QSize sizeHint() const final { return QSize(400, heightForWidth(400)); }
};

// A wrapped black paragraph whose lines stand `lineHeight` font heights apart.
class RuleText final : public RuleBlock {
  Q_OBJECT

 public:
  RuleText(const QString& text, int weight, double lineHeight, QWidget* parent = nullptr);
  QString text() const { return text_; }
  int weight() const { return weight_; }
  void setTextFont(const QFont& font);
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Lays the text out in `width`; each line's top-left and text.
  QList<std::pair<QPointF, QString>> lines(int width) const;

  QString text_;
  int weight_;
  double lineHeight_;
  QFont font_;
};

}  // namespace tamvi
