#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tamvi::profile {

// One playable game: a tile of the lobby.
struct SubGame {
  std::optional<qint64> id;
  std::optional<QString> subGameName;
  std::optional<QString> subGameImage;

  bool operator==(const SubGame&) const = default;
  static std::optional<SubGame> fromJson(const QJsonObject& json, QString* error = nullptr);
};

// One main game: a tab of the lobby with its sub-games.
struct Datum {
  std::optional<qint64> id;
  std::optional<QString> gameName;
  std::optional<QString> gameImage;
  QList<SubGame> subGames;

  bool operator==(const Datum&) const = default;
  static std::optional<Datum> fromJson(const QJsonObject& json, QString* error = nullptr);
};

// The reply of "/api/main-games-list". Read only; a member of the wrong type, or a list element
// that is no object, makes the whole reply unreadable.
struct GameListModel {
  std::optional<bool> success;
  QList<Datum> data;

  bool operator==(const GameListModel&) const = default;
  static std::optional<GameListModel> fromJson(const QJsonObject& json, QString* error = nullptr);
};

}  // namespace tamvi::profile
