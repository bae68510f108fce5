#include "features/rerura_zodaru/presentation/widgets/info/rerura_zodaru_info_dialog.h"

#include "core/state/provider.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/widgets/info/info_dialog.h"

namespace tamvi::rerura {

void openReruraZodaruInfoDialog(QWidget* context, ProviderContainer& container) {
  // The dialog is for open betting only; it would close again at once.
  if (container.read(reruraZodaruProvider).state().noMoreBet) return;
  auto* dialog = new InfoDialog(container);
  if (!dialog->open(context)) delete dialog;
}

}  // namespace tamvi::rerura
