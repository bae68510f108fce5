#pragma once

#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "core/widgets/rule_text.h"

class QVBoxLayout;

namespace tamvi::rerura {

// A ruled table: a border on every cell, the header row shaded, every cell centred; the
// columns share the width in the given ratios and each row is as high as its tallest cell.
class RuleTable final : public RuleBlock {
  Q_OBJECT

 public:
  RuleTable(QList<QStringList> rows, QList<double> ratios, QWidget* parent = nullptr);
  void setFonts(const QFont& header, const QFont& cell);
  const QList<QStringList>& rows() const { return rows_; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<double> columnWidths(double width) const;
  double rowHeight(int row, const QList<double>& widths) const;

  QList<QStringList> rows_;
  QList<double> ratios_;
  QFont header_;
  QFont cell_;
};

// RULE: how the game is played, its payouts and its play limits; fixed texts, scrolling.
class RuleContent final : public QWidget {
  Q_OBJECT

 public:
  explicit RuleContent(QWidget* parent = nullptr);
  void setCanvas(QSizeF canvas);
  QList<RuleTable*> tables() const { return {payout_, limit_}; }
  QWidget* scrollArea() const { return scroll_; }

 private:
  QWidget* scroll_;
  QVBoxLayout* column_;
  QList<RuleText*> texts_;
  QWidget* wheel_;
  RuleTable* payout_;
  RuleTable* limit_;
};

}  // namespace tamvi::rerura
