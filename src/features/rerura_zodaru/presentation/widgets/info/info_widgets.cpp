/*
 * Holds the tick box, the table style and the text rules that the dialog's tabs share.
 * recordsGridStyle() merges a tab's own look with the common sizes of the info style. The text
 * functions turn loosely typed JSON values into cell texts, each with its own rule for absent or
 * unreadable input.
 */
#include "features/rerura_zodaru/presentation/widgets/info/info_widgets.h"

#include "core/utils/json_text.h"
#include "features/rerura_zodaru/presentation/widgets/info/info_style.h"

#include <QJsonValue>
#include <QPainter>

namespace tamvi::rerura {

namespace {
const InfoDialogStyle& S = kInfoDialogStyle;
}  // namespace

// ---- TickBox

TickBox::TickBox(QWidget* parent) : TapTarget(parent) {
  setFixedSize(22, 22);
  connect(this, &TapTarget::clicked, this, [this] {
    // The state flips before the signal goes out, so a slot that calls isTicked() gets the new
    // value.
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
  // Drawn one pixel inside the widget, so that the 1.5 pixel border is not cut off at the edge.
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
  if (!ticked_) return;
  QPen tick(QColor(25, 118, 210), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(tick);
  // The tick's points are set on a grid of 22 units, which equals one pixel each at the fixed
  // size.
  const double u = width() / 22.0;
  p.drawPolyline(
      QPolygonF{QPointF(5 * u, 11 * u), QPointF(9.5 * u, 15.5 * u), QPointF(17 * u, 6.5 * u)});
}

// ---- RecordsTable

RecordsGridStyle recordsGridStyle(const RecordsTableLook& look) {
  RecordsGridStyle s;
  for (const QString& title : look.titles) s.columns << GridColumn{title, 0};
  s.headerHeight = S.headerHeight;
  s.headerFill = S.headerFill;
  s.headerBorder = S.headerBorder;
  s.headerRadius = S.headerRadius;
  s.headerGap = 4;
  s.titleColor = look.titleColor;
  s.titleFont = look.titleFont;
  s.titleWeight = 900;
  s.rowHeight = S.rowHeight;
  s.rowFont = S.rowFont;
  s.rowWeight = look.rowWeight;
  // Without rowBackground both row colours keep the defaults of the grid style.
  if (look.rowBackground) s.evenRow = s.oddRow = Qt::white;
  s.rowGroundInset = 1;
  s.markColumn = look.bonusColumn;
  s.mark.fill = S.bonusRed;
  s.emptyText = look.emptyText;
  s.emptyColor = look.emptyColor;
  s.emptyFont = S.emptyFont;
  s.emptyInView = true;
  s.spinner = Qt::white;
  s.spinnerDrop = 20;
  return s;
}

// ---- texts

QString statusText(const QJsonValue& status) {
  const std::optional<QString> text = jsonText(status);
  if (text == QStringLiteral("0")) return QStringLiteral("PENDING");
  if (text == QStringLiteral("2")) return QStringLiteral("LOSS");
  return QStringLiteral("WIN");
}

QString claimText(const QJsonValue& claimStatus) {
  // Only the text "1" counts as claimed; an absent value reads as unclaimed.
  return jsonText(claimStatus) == QStringLiteral("1") ? QStringLiteral("CLAIMED")
                                                      : QStringLiteral("UNCLAIMED");
}

QString bonusText(const QJsonValue& jackpot) {
  bool ok = false;
  const double value = jsonText(jackpot).value_or(QString()).toDouble(&ok);
  // No mark for absent or unreadable values, nor for a multiplier of 1 or less. Above that, 3
  // gives "3X", and 11 is the one value shown as "N".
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
  // "12.5" becomes "12.50", while text that is no number is passed on unchanged.
  return ok ? QString::number(value, 'f', 2) : *text;
}

QString textOr(const QJsonValue& value, const QString& fallback) {
  // The fallback replaces an absent value only; a text that is present but empty stays empty.
  return jsonText(value).value_or(fallback);
}

}  // namespace tamvi::rerura
