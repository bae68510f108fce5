#include "features/rerura_zodaru/presentation/widgets/game_id_display.h"

#include "core/assets/fonts.h"
#include "core/utils/json_text.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"

#include <QPainter>

namespace tamvi::rerura {

namespace {

int intOf(const QJsonValue& value) {
  const std::optional<QString> text = jsonText(value);
  bool ok = false;
  const int n = text ? text->trimmed().toInt(&ok) : 0;
  return ok ? n : 0;
}

}  // namespace

QString gameIdTextOf(const ReruraZodaruResultState& r) {
  if (!r.latestResult || !jsonText(r.latestResult->gamesNo)) return {};
  return QStringLiteral("Game ID: %1").arg(intOf(r.latestResult->gamesNo) + 1);
}

GameIdDisplay::GameIdDisplay(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), results_(container.read(reruraZodaruResultProvider)) {
  setObjectName("gameIdDisplay");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  results_.listen(this, [this](const ReruraZodaruResultState&) { update(); });
}

QString GameIdDisplay::text() const { return gameIdTextOf(results_.state()); }

void GameIdDisplay::paintEvent(QPaintEvent*) {
  const QString t = text();
  if (t.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double W = parentWidget() ? parentWidget()->width() : 1600;
  QFont f = Fonts::poppinsFont(0.009 * W, 600);
  const QFontMetricsF m(f);
  const QRectF box(0, 0, m.horizontalAdvance(t) + 20, m.height() + 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 24));
  p.drawRoundedRect(box, 6, 6);
  p.setFont(f);
  p.setPen(QColor(144, 238, 144));
  p.drawText(box, Qt::AlignCenter, t);
}

}  // namespace tamvi::rerura
