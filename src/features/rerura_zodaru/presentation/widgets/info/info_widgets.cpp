#include "features/rerura_zodaru/presentation/widgets/info/info_widgets.h"

#include "core/assets/fonts.h"
#include "core/utils/json_text.h"
#include "core/widgets/dotted_circular_progress_indicator.h"
#include "features/rerura_zodaru/presentation/widgets/info/info_style.h"

#include <QFontMetricsF>
#include <QJsonValue>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

namespace tamvi::rerura {

namespace {
const InfoDialogStyle& S = kInfoDialogStyle;

// The red bonus mark: stretched to 1.5 times its height, a white outline and a dark shadow.
void drawBonus(QPainter& p, const QRectF& box, const QString& text, double pixelSize) {
  if (text.isEmpty()) return;
  QPainterPath path;
  const QFont font = infoFont(QStringLiteral("roboto"), pixelSize, 900);
  path.addText(0, 0, font, text);
  const QRectF b = path.boundingRect();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.center().x() - b.center().x(), box.center().y());
  p.scale(1.0, 1.5);
  p.translate(0, -b.center().y());
  p.fillPath(path.translated(1.5, 1.5), QColor(0, 0, 0, 160));
  p.strokePath(path, QPen(Qt::white, 1.2));
  p.fillPath(path, S.bonusRed);
  p.restore();
}
}  // namespace

// ---- TickBox

TickBox::TickBox(QWidget* parent) : TapTarget(parent) {
  setFixedSize(22, 22);
  connect(this, &TapTarget::clicked, this, [this] {
    ticked_ = !ticked_;
    update();
    emit toggled(ticked_);
  });
}

void TickBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(128, 128, 128), 1.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
  if (!ticked_) return;
  QPen tick(QColor(25, 118, 210), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(tick);
  const double u = width() / 22.0;
  p.drawPolyline(
      QPolygonF{QPointF(5 * u, 11 * u), QPointF(9.5 * u, 15.5 * u), QPointF(17 * u, 6.5 * u)});
}

// ---- RecordsTable

class RecordsTable::Rows final : public QWidget {
 public:
  explicit Rows(RecordsTable* table) : QWidget(nullptr), table_(table) {
    setAttribute(Qt::WA_TranslucentBackground);
  }
  int rowHeight() const { return qRound(S.rowHeight * table_->canvas_.height()); }
  // Rows fill the width shown; without rows the body fills the view, so its text sits in the
  // middle of it.
  void refit(QSize view) {
    const int rows = table_->rows_.size();
    setFixedSize(view.width(), rows == 0 ? qMax(view.height(), 2 * rowHeight())
                                         : qMax(rows * rowHeight(), 3 * rowHeight()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const RecordsTableLook& look = table_->look_;
    const double W = table_->canvas_.width();
    if (table_->rows_.isEmpty()) {
      if (table_->loading_) return;
      drawFittedText(p, QRectF(rect()), look.emptyText, infoFont("roboto", S.emptyFont * W, 700),
                     look.emptyColor);
      return;
    }
    if (table_->loading_) return;
    const int columns = qMax(1, int(look.titles.size()));
    const double cw = double(width()) / columns;
    const QFont font = infoFont("roboto", S.rowFont * W, look.rowWeight);
    int y = 0;
    for (const QStringList& row : table_->rows_) {
      const QRectF line(0, y, width(), rowHeight());
      if (look.rowBackground) p.fillRect(line.adjusted(0, 1, 0, -1), Qt::white);
      for (int c = 0; c < columns && c < row.size(); ++c) {
        const QRectF cell(c * cw, y, cw, rowHeight());
        if (c == look.bonusColumn) {
          drawBonus(p, cell, row[c], 0.012 * W);
        } else {
          drawFittedText(p, cell, row[c], font, Qt::black);
        }
      }
      y += rowHeight();
    }
  }

 private:
  RecordsTable* table_;
};

RecordsTable::RecordsTable(RecordsTableLook look, Clock& clock, QWidget* parent)
    : QWidget(parent), look_(std::move(look)), clock_(clock) {
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet("background: transparent;");
  body_ = new Rows(this);
  scroll_->setWidget(body_);
  scroll_->setWidgetResizable(false);
  // The view learns its size only when the scroll area is laid out, which for a tab built
  // hidden comes after place(): the body follows the view's own resizes.
  scroll_->viewport()->installEventFilter(this);
}

bool RecordsTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
    body_->refit(scroll_->viewport()->size());
  return QWidget::eventFilter(watched, event);
}

void RecordsTable::setCanvas(QSizeF canvas) {
  canvas_ = canvas;
  place();
  update();
}

void RecordsTable::setRows(const QList<QStringList>& rows) {
  if (rows == rows_) return;
  rows_ = rows;
  place();
  body_->update();
}

void RecordsTable::setLoading(bool loading) {
  if (loading == loading_) return;
  loading_ = loading;
  if (loading_) {
    indicator_ = new DottedCircularProgressIndicator(clock_, 14, Qt::white, 8, this);
    indicator_->show();
  } else {
    delete indicator_;
    indicator_ = nullptr;
  }
  place();
  body_->update();
}

void RecordsTable::resizeEvent(QResizeEvent*) { place(); }

void RecordsTable::place() {
  const int header = qRound(S.headerHeight * canvas_.height());
  scroll_->setGeometry(0, header + 4, width(), qMax(0, height() - header - 4));
  body_->refit(scroll_->viewport()->size());
  if (indicator_) {
    const QSize hint = indicator_->sizeHint();
    indicator_->setGeometry(QRect(QPoint((width() - hint.width()) / 2, header + 20), hint));
    indicator_->raise();
  }
}

void RecordsTable::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double header = S.headerHeight * canvas_.height();
  const QRectF bar(0.5, 0.5, width() - 1, header - 1);
  p.setPen(QPen(S.headerBorder, 1));
  p.setBrush(S.headerFill);
  p.drawRoundedRect(bar, S.headerRadius, S.headerRadius);
  const int columns = qMax(1, int(look_.titles.size()));
  const double cw = bar.width() / columns;
  const QFont font = infoFont("roboto", look_.titleFont * canvas_.width(), 900);
  for (int c = 0; c < look_.titles.size(); ++c) {
    drawFittedText(p, QRectF(bar.x() + c * cw, bar.y(), cw, bar.height()), look_.titles[c], font,
                   look_.titleColor);
  }
}

// ---- texts

QString statusText(const QJsonValue& status) {
  const std::optional<QString> text = jsonText(status);
  if (text == QStringLiteral("0")) return QStringLiteral("PENDING");
  if (text == QStringLiteral("2")) return QStringLiteral("LOSS");
  return QStringLiteral("WIN");
}

QString claimText(const QJsonValue& claimStatus) {
  return jsonText(claimStatus) == QStringLiteral("1") ? QStringLiteral("CLAIMED")
                                                      : QStringLiteral("UNCLAIMED");
}

QString bonusText(const QJsonValue& jackpot) {
  bool ok = false;
  const double value = jsonText(jackpot).value_or(QString()).toDouble(&ok);
  if (!ok || value <= 1) return QString();
  const QString number = jsonText(QJsonValue(value)).value_or(QString());
  if (value == 11) return QStringLiteral("N");
  return number + QLatin1Char('X');
}

QString twoDecimals(const QJsonValue& amount) {
  const std::optional<QString> text = jsonText(amount);
  if (!text) return QString();
  bool ok = false;
  const double value = text->toDouble(&ok);
  return ok ? QString::number(value, 'f', 2) : *text;
}

QString textOr(const QJsonValue& value, const QString& fallback) {
  return jsonText(value).value_or(fallback);
}

}  // namespace tamvi::rerura
