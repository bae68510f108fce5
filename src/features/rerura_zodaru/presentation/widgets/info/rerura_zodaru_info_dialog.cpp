#include "features/rerura_zodaru/presentation/widgets/info/rerura_zodaru_info_dialog.h"

namespace tamvi::rerura {

void openReruraZodaruInfoDialog(QWidget*, ProviderContainer&) {}

}  // namespace tamvi::rerura
