#pragma once

#include "core/widgets/design_metrics.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

namespace tamvi {

struct GameIdLook {
  QColor color{0x33, 0x69, 0x1E};
  int labelWeight = 600;      // "Game ID: "
  int numberWeight = 700;     // the round
  double size = 0.009;        // of the canvas width
  double padX = 8, padY = 2;  // design pixels around the text
  // A plate under the text; its corners `plateRadius` design pixels round, or half its height
  // when below zero.
  std::optional<QColor> plate;
  double plateRadius = -1;
  // Sized to its text (sizeHint), keeping the corner it is placed by when the number's width
  // changes; else its parent places it and the plate hugs the text at its top left.
  bool fitsText = true;
  bool anchorRight = true;
};

// "Game ID: " and the round in play, on an optional plate; nothing (and no size) without a
// round. The caller tells it the round (setGameId) from wherever its game keeps it.
class GameIdLabel : public QWidget {
  Q_OBJECT

 public:
  explicit GameIdLabel(const GameIdLook& look, QWidget* parent = nullptr);

  void setGameId(std::optional<qint64> id);
  std::optional<qint64> shown() const { return id_; }
  // "Game ID: " and the round, or "".
  QString text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The canvas the sizes are fractions of: by default the parent's size.
  virtual DesignMetrics metrics() const;
  // Draws one run of the text from the left of `row`, centred in its height.
  virtual void drawRun(QPainter& p, const QRectF& row, const QString& run, const QFont& font,
                       double scale) const;
  const GameIdLook& look() const { return look_; }

 private:
  QSizeF textBox() const;
  QFont labelFont() const;
  QFont numberFont() const;

  GameIdLook look_;
  std::optional<qint64> id_;
};

}  // namespace tamvi
