// The account replies: login, profile and the lobby's game list.

#include "fuzz_input.h"

#include "core/utils/json_number_text.h"
#include "core/utils/json_text.h"
#include "features/profile/game_list_model.h"
#include "features/profile/profile_model.h"

using namespace tamvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray raw = fuzz::bytes(data, size);
  jsonNumberTextTwin(raw);
  const std::optional<QJsonObject> json = fuzz::replyObject(raw);
  if (!json) return 0;
  if (const auto profile = profile::ProfileModel::fromJson(*json)) {
    // What the profile writes back must read again as the same profile (an absent member is
    // written as null, which reads the same).
    const auto again = profile::ProfileModel::fromJson(profile->toJson());
    if (!again || again->toJson() != profile->toJson()) __builtin_trap();
    if (profile->data) jsonTextOrNull(profile->data->wallet);
  }
  profile::GameListModel::fromJson(*json);
  return 0;
}
