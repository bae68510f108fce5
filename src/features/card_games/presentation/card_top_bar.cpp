#include "features/card_games/presentation/card_top_bar.h"

#include "core/routing/navigator.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/utils/clock_provider.h"
#include "core/widgets/modal_overlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

namespace tamvi::cards {

CardTopBar::CardTopBar(ProviderContainer& container, CardGameLink& link, CardTopBarStyle style,
                       QWidget* parent)
    : QWidget(parent), container_(container), link_(link), style_(std::move(style)) {
  setObjectName(QStringLiteral("cardTopBar"));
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
    : QWidget(parent), link_(link), style_(style) {
  setObjectName(QStringLiteral("gameIdDisplay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  link_.listenRound(this, [this](const CardRound&) { refresh(); });
  link_.listenResults(this, [this](const CardResults&) { refresh(); });
  refresh();
}

std::optional<qint64> CardGameIdDisplay::gameId(const CardResults& results,
                                                const CardRound& round) {
  if (results.latestRoundResult) return results.latestRoundResult->periodNo + 1;
  bool ok = false;
  const qint64 period = round.currentPeriod.trimmed().toLongLong(&ok);
  if (ok) return period;
  return std::nullopt;
}

void CardGameIdDisplay::refresh() {
  const std::optional<qint64> next = gameId(link_.results(), link_.round());
  if (next == id_) return;
  id_ = next;
  updateGeometry();
  if (!geometry().isEmpty() || pos() != QPoint(0, 0)) {
    const QRect was = geometry();
    QRect now(was.topLeft(), sizeHint());
    if (style_.anchorRight) now.moveTopRight(was.topRight());
    setGeometry(now);
  }
  update();
}

QFont CardGameIdDisplay::labelFont() const {
  return poppins(style_.size * canvasMetrics(this).W, style_.labelWeight);
}
QFont CardGameIdDisplay::numberFont() const {
  return poppins(style_.size * canvasMetrics(this).W, style_.numberWeight);
}

QSize CardGameIdDisplay::sizeHint() const {
  if (!id_) return QSize(0, 0);
  const double scale = canvasMetrics(this).scale;
  const QFontMetricsF label(labelFont());
  const QFontMetricsF number(numberFont());
  const double w = label.horizontalAdvance(QStringLiteral("Game ID: ")) +
                   number.horizontalAdvance(QString::number(*id_)) + 2 * style_.padX * scale;
  const double h = std::max(label.height(), number.height()) + 2 * style_.padY * scale;
  return QSizeF(w, h).toSize() + QSize(1, 1);
}

void CardGameIdDisplay::paintEvent(QPaintEvent*) {
  if (!id_) return;
  QPainter p(this);
  const double scale = canvasMetrics(this).scale;
  if (style_.plate) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(*style_.plate);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  }
  const QString label = QStringLiteral("Game ID: ");
  const QFont lf = labelFont();
  const double x0 = style_.padX * scale;
  const double lw = QFontMetricsF(lf).horizontalAdvance(label);
  TextShadow shadow = style_.shadow;
  shadow.offset *= scale;
  shadow.blur *= scale;
  const QRectF row(x0, 0, width() - x0, height());
  drawText(p, row, label, lf, style_.color, Qt::AlignLeft | Qt::AlignVCenter, shadow);
  drawText(p, row.adjusted(lw, 0, 0, 0), QString::number(*id_), numberFont(), style_.color,
           Qt::AlignLeft | Qt::AlignVCenter, shadow);
}

}  // namespace tamvi::cards
