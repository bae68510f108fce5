#include "features/profile/game_list_model.h"

#include "core/utils/json_read.h"
#include "features/profile/profile_model.h"

#include <QJsonArray>

namespace tamvi::profile {
namespace {

// Reads a list of objects; absent or null is the empty list.
template <typename T>
bool readList(const QJsonObject& json, const char* key, QList<T>& out) {
  out.clear();
  const QJsonValue value = json.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return true;
  if (!value.isArray()) return false;
  for (const QJsonValue& element : value.toArray()) {
    if (!element.isObject()) return false;
    std::optional<T> item = T::fromJson(element.toObject());
    if (!item) return false;
    out.push_back(std::move(*item));
  }
  return true;
}

}  // namespace

std::optional<SubGame> SubGame::fromJson(const QJsonObject& json) {
  SubGame game;
  JsonRead read(json);
  game.id = read.exactWhole("id");
  game.subGameName = read.text("sub_game_name");
  game.subGameImage = read.text("sub_game_image");
  if (!read.ok()) return std::nullopt;
  return game;
}

std::optional<Datum> Datum::fromJson(const QJsonObject& json) {
  Datum game;
  JsonRead read(json);
  game.id = read.exactWhole("id");
  game.gameName = read.text("game_name");
  game.gameImage = read.text("game_image");
  if (!read.ok() || !readList(json, "sub_games", game.subGames)) return std::nullopt;
  return game;
}

std::optional<GameListModel> GameListModel::fromJson(const QJsonObject& json) {
  GameListModel model;
  JsonRead read(json);
  model.success = read.boolean("success");
  read.text("message");  // checked, not kept
  if (!read.ok() || !readList(json, "data", model.data)) return std::nullopt;
  return model;
}

}  // namespace tamvi::profile
