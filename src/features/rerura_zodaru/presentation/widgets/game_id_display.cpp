/*
 * Derives the number of the running round from the latest result and keeps the label on it. The
 * display listens to the result notifier and passes each state through gameIdOf().
 */
#include "features/rerura_zodaru/presentation/widgets/game_id_display.h"

#include "core/utils/json_text.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"

namespace tamvi::rerura {

namespace {

// Absent text, text that is no whole number and values beyond int all give 0.
int intOf(const QJsonValue& value) {
  const std::optional<QString> text = jsonText(value);
  bool ok = false;
  const int n = text ? text->trimmed().toInt(&ok) : 0;
  return ok ? n : 0;
}

GameIdLook gameIdLook() {
  GameIdLook l;
  l.color = QColor(144, 238, 144);
  l.numberWeight = 600;
  l.padX = 10;
  l.padY = 4;
  l.plate = QColor(255, 255, 255, 24);
  l.plateRadius = 6;
  l.fitsText = false;  // the game view gives it its place
  return l;
}

}  // namespace

std::optional<qint64> gameIdOf(const ReruraZodaruResultState& r) {
  if (!r.latestResult || !jsonText(r.latestResult->gamesNo)) return std::nullopt;
  // Widened before the addition, so 2147483647 gives 2147483648 instead of overflowing int.
  return qint64(intOf(r.latestResult->gamesNo)) + 1;
}

QString gameIdTextOf(const ReruraZodaruResultState& r) {
  const std::optional<qint64> id = gameIdOf(r);
  return id ? QStringLiteral("Game ID: %1").arg(*id) : QString();
}

GameIdDisplay::GameIdDisplay(ProviderContainer& container, QWidget* parent)
    : GameIdLabel(gameIdLook(), parent) {
  ReruraZodaruResultNotifier& results = container.read(reruraZodaruResultProvider);
  results.listen(this, [this](const ReruraZodaruResultState& r) { setGameId(gameIdOf(r)); });
  // Shows the state already held, without waiting for a change to reach the listener.
  setGameId(gameIdOf(results.state()));
}

}  // namespace tamvi::rerura
