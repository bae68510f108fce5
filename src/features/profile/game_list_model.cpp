#include "features/profile/game_list_model.h"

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
  if (!json::readWhole(json, "id", game.id) ||
      !json::readText(json, "sub_game_name", game.subGameName) ||
      !json::readText(json, "sub_game_image", game.subGameImage)) {
    return std::nullopt;
  }
  return game;
}

std::optional<Datum> Datum::fromJson(const QJsonObject& json) {
  Datum game;
  if (!json::readWhole(json, "id", game.id) || !json::readText(json, "game_name", game.gameName) ||
      !json::readText(json, "game_image", game.gameImage) ||
      !readList(json, "sub_games", game.subGames)) {
    return std::nullopt;
  }
  return game;
}

std::optional<GameListModel> GameListModel::fromJson(const QJsonObject& json) {
  GameListModel model;
  std::optional<QString> message;  // checked, not kept
  if (!json::readFlag(json, "success", model.success) ||
      !json::readText(json, "message", message) || !readList(json, "data", model.data)) {
    return std::nullopt;
  }
  return model;
}

}  // namespace tamvi::profile
