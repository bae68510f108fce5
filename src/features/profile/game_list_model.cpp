/*
 * Turns the server's game list into nested records: a list of games, each with its sub-games. Each
 * fromJson() yields no value when reading fails.
 */
#include "features/profile/game_list_model.h"

#include "core/utils/json_record.h"

namespace tamvi::profile {

// Pairs each JSON key with its member; a new field needs a line here to be read.
constexpr auto kSubGameFields = [](auto& game, auto& io) {
  io("id", game.id);
  io("sub_game_name", game.subGameName);
  io("sub_game_image", game.subGameImage);
};

std::optional<SubGame> SubGame::fromJson(const QJsonObject& json, QString* error) {
  return readRecord<SubGame>(JsonRead(json, QStringLiteral("sub-game")), kSubGameFields, error);
}

constexpr auto kGameFields = [](auto& game, auto& io) {
  io("id", game.id);
  io("game_name", game.gameName);
  io("game_image", game.gameImage);
  io("sub_games", game.subGames);
};

std::optional<Datum> Datum::fromJson(const QJsonObject& json, QString* error) {
  return readRecord<Datum>(JsonRead(json, QStringLiteral("game")), kGameFields, error);
}

std::optional<GameListModel> GameListModel::fromJson(const QJsonObject& json, QString* error) {
  JsonRead read(json);
  GameListModel model;
  model.success = read.boolean("success");
  read.text("message");  // checked, not kept
  JsonFieldReader io(read);
  io("data", model.data);
  // The result is settled only after all three keys have gone through the reader.
  return readDone(read, model, error);
}

}  // namespace tamvi::profile
