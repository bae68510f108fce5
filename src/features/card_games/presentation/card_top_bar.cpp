/*
 * Keeps a card game's top bar and game id label in step with the live game. The bar listens to the
 * round and the global settings, and either change runs one rebuild that derives every field
 * afresh and hands them over only when something visible differs. The id label recomputes its
 * number from results and round together whenever either changes.
 */
#include "features/card_games/presentation/card_top_bar.h"

#include "core/routing/navigator.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/utils/clock_provider.h"
#include "core/widgets/modal_overlay.h"

#include <QPointer>

namespace tamvi::cards {

CardTopBar::CardTopBar(ProviderContainer& container, CardGameLink& link, CardTopBarStyle style,
                       QWidget* parent)
    : QWidget(parent), container_(container), link_(link), style_(std::move(style)) {
  setObjectName(QStringLiteral("cardTopBar"));
  // Created before the first rebuild, which reads the fields the bar currently holds.
  bar_ = new CommonGameTopBar(container, {}, this);
  link_.listenRound(this, [this](const CardRound&) { rebuild(); });
  container.read(globalSettingsProvider).listen(this, [this](const GlobalSettingsState&) {
    rebuild();
  });
  rebuild();
}

void CardTopBar::rebuild() {
  const CardRound round = link_.round();
  GlobalSettingsNotifier& settings = container_.read(globalSettingsProvider);
  CommonGameTopBar::Fields f;
  f.isLobby = false;
  f.title = style_.title;
  f.closeDisabled = closeDisabled(round);
  f.pendingAmount = pendingAmount(round);
  f.autoClaim = settings.state().autoClaim;
  f.onAutoClaimChanged = [&settings](bool on) { settings.setAutoClaim(on); };
  f.onClaim = [this] {
    if (style_.openClaimDialog) style_.openClaimDialog(this);
  };
  f.onClose = [this] { closeToLobby(); };
  const CommonGameTopBar::Fields& was = bar_->fields();
  // Ticks come every second; the bar repaints only when something it shows changed.
  if (was.title == f.title && was.closeDisabled == f.closeDisabled &&
      was.pendingAmount == f.pendingAmount && was.autoClaim == f.autoClaim && !was.isLobby &&
      was.onClose) {
    return;
  }
  bar_->setFields(std::move(f));
}

void CardTopBar::closeToLobby() {
  link_.playButtonTap();
  link_.disConnectToServer();
  if (Navigator* navigator = enclosingNavigator(this)) {
    // The predicate is false for every route, so no earlier screen stays beneath the lobby.
    // Without a navigator the socket is still dropped.
    navigator->pushNamedAndRemoveUntil(QStringLiteral("/dashboard"),
                                       [](const QString&) { return false; });
  }
}

QSize CardTopBar::sizeHint() const {
  const DesignMetrics m = canvasMetrics(this);
  return QSizeF(m.W, m.H * kTopBarStyle.barH).toSize();
}

void CardTopBar::resizeEvent(QResizeEvent*) { bar_->setGeometry(rect()); }

// --- game id ------------------------------------------------------------------------------

CardGameIdDisplay::CardGameIdDisplay(CardGameLink& link, const GameIdStyle& style, QWidget* parent)
    : GameIdLabel(style, parent), link_(link), shadow_(style.shadow) {
  auto refresh = [this] { setGameId(gameId(link_.results(), link_.round())); };
  link_.listenRound(this, [refresh](const CardRound&) { refresh(); });
  link_.listenResults(this, [refresh](const CardResults&) { refresh(); });
  refresh();
}

std::optional<qint64> CardGameIdDisplay::gameId(const CardResults& results,
                                                const CardRound& round) {
  // A known result wins over the round's own period: after result 41 the label shows 42. The
  // period text counts only if it is entirely a whole number.
  if (results.latestRoundResult) return results.latestRoundResult->periodNo + 1;
  bool ok = false;
  const qint64 period = round.currentPeriod.trimmed().toLongLong(&ok);
  if (ok) return period;
  return std::nullopt;
}

void CardGameIdDisplay::drawRun(QPainter& p, const QRectF& row, const QString& run,
                                const QFont& font, double scale) const {
  // Scaled on a copy, since changing the member would shrink the shadow again at each paint; at
  // scale 0.5 an offset of (1, 1) becomes (0.5, 0.5).
  TextShadow shadow = shadow_;
  shadow.offset *= scale;
  shadow.blur *= scale;
  drawText(p, row, run, font, look().color, Qt::AlignLeft | Qt::AlignVCenter, shadow);
}

}  // namespace tamvi::cards
