#include "features/card_games/presentation/widgets/card_records_source.h"

#include "core/utils/json_text.h"

namespace tamvi::cards {

std::optional<QString> cardUserId(ProviderContainer& container) {
  const std::optional<QString>& session = container.read(userSessionProvider).sessionValue();
  if (session && !session->isEmpty()) return session;
  const auto& profile = container.read(profileProvider).state().profileData;
  if (profile && profile->data) {
    const std::optional<QString> id = jsonText(profile->data->id);
    if (id && !id->isEmpty() && *id != QLatin1String("0")) return id;
  }
  return std::nullopt;
}

}  // namespace tamvi::cards
