/*
 * Turns the round state and the global settings into one set of fields for the common top bar. A
 * change in either runs rebuild(), which hands the bar a complete new set, callbacks included, so
 * nothing is patched piecemeal. Closing goes through a confirmation popup, then a disconnect, then
 * a deferred move to the dashboard.
 */
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_top.h"

#include "core/routing/navigator.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/utils/clock_provider.h"
#include "core/widgets/rerura_zodaru_exit_pop_up.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/widgets/rerura_zodaru_claim_dialog.h"

#include <QPointer>

#include <memory>

namespace tamvi::rerura {

ReruraZodaruTop::ReruraZodaruTop(ProviderContainer& container, bool isLobby, QWidget* parent)
    : QWidget(parent), container_(container), isLobby_(isLobby) {
  setObjectName("reruraZodaruTop");
  // The bar must exist before the listeners are attached, because rebuild() writes to it.
  bar_ = new CommonGameTopBar(container, {}, this);
  container.read(reruraZodaruProvider).listen(this, [this](const ReruraZodaruState&) {
    rebuild();
  });
  container.read(globalSettingsProvider).listen(this, [this](const GlobalSettingsState&) {
    rebuild();
  });
  // Fills the bar at once, without waiting for a change in the round or the settings.
  rebuild();
}

// Status 1 blocks closing from 0 to 10 inclusive, so 10 blocks while 11 and negative times do not.
// Status 2 blocks above 15, so 16 blocks and 15 does not.
bool ReruraZodaruTop::closeDisabled(const ReruraZodaruState& s) {
  return (s.timerStatus == 1 && s.timerBetTime >= 0 && s.timerBetTime <= 10) ||
         (s.timerStatus == 2 && s.timerBetTime > 15);
}

void ReruraZodaruTop::rebuild() {
  const ReruraZodaruState& s = container_.read(reruraZodaruProvider).state();
  GlobalSettingsNotifier& settings = container_.read(globalSettingsProvider);
  CommonGameTopBar::Fields f;
  f.isLobby = isLobby_;
  f.title = QString::fromLatin1(s.type == QLatin1String(kTypePro) ? kTitlePro : kTitleTimer);
  f.closeDisabled = closeDisabled(s);
  f.onClose = [this] { confirmBackToLobby(); };
  // The part of the shown stake not yet sent: 500 shown with 300 sent leaves 200.
  f.pendingAmount = double(s.displayPlayAmount - s.totalSentAmount);
  f.autoClaim = settings.state().autoClaim;
  f.onAutoClaimChanged = [&settings](bool on) { settings.setAutoClaim(on); };
  ProviderContainer* c = &container_;
  f.onClaim = [this, c] { (new ReruraZodaruClaimDialog(*c))->open(this); };
  bar_->setFields(std::move(f));
}

void ReruraZodaruTop::confirmBackToLobby() {
  QPointer<ReruraZodaruTop> self(this);
  Clock& clock = container_.read(clockProvider);
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  // YES closes the popup, which exists only once constructed.
  auto popupRef = std::make_shared<QPointer<ReruraZodaruExitPopUp>>();
  auto* popup = new ReruraZodaruExitPopUp(
      [self, popupRef, &clock, &engine] {
        // The shared holder is filled after construction, and its QPointer reads null once the
        // popup is deleted.
        if (*popupRef) (*popupRef)->dismiss();
        // Runs right away, so the connection is dropped even if the navigation below is skipped.
        engine.disConnectToServer();
        // After the current frame, and only while the bar is still on screen.
        clock.singleShot(0, self.data(), [self] {
          if (!self || !self->isVisible()) return;
          if (Navigator* navigator = enclosingNavigator(self)) {
            // The predicate refuses each route it is asked about, so none stays beneath the
            // dashboard.
            navigator->pushNamedAndRemoveUntil(QStringLiteral("/dashboard"),
                                               [](const QString&) { return false; });
          }
        });
      },
      QStringLiteral("CONFIRMATION"),
      QStringLiteral("Are you sure you want to\ngo back to Lobby?"));
  *popupRef = popup;
  popup->setBarrierColor(Qt::transparent);
  popup->open(this);
}

void ReruraZodaruTop::resizeEvent(QResizeEvent*) { bar_->setGeometry(rect()); }

}  // namespace tamvi::rerura
