#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <utility>

namespace tamvi {

// A wrapped black paragraph whose lines stand `lineHeight` font heights apart.
class RuleText final : public QWidget {
  Q_OBJECT

 public:
  RuleText(const QString& text, int weight, double lineHeight, QWidget* parent = nullptr);
  QString text() const { return text_; }
  int weight() const { return weight_; }
  void setTextFont(const QFont& font);
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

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
