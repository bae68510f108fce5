#pragma once

#include "core/services/session/user_session_notifier.h"
#include "core/state/provider.h"
#include "features/card_games/data/card_records.h"
#include "features/card_games/presentation/card_game_link.h"
#include "features/profile/profile_notifier.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tamvi::cards {

class CardGameHolders;
struct CardInfoStyle;

struct CardResultsView {
  QList<CardResultRow> rows;
  bool isLoading = false;
  bool operator==(const CardResultsView&) const = default;
};

struct CardInfoView {
  std::optional<CardHistoryModel> history;
  std::optional<CardReportModel> report;
  bool isHistoryLoading = false;
  bool isReportLoading = false;
};

struct CardUnclaimedView {
  std::optional<CardUnclaimedModel> model;
  bool isLoading = false;
};

// What the records screens and the claim dialog use of one game's holders: reads of their
// states, the calls that fill them, and watches that end with their owner. Every call reads the
// holder afresh from the container, so a game whose holders are reset per visit is never reached
// through a stale reference.
struct CardRecordsSource {
  using Watch = std::function<void(QObject* owner, std::function<void()> changed)>;

  std::function<CardResultsView()> results;
  Watch watchResults;
  std::function<void(const QString& userId, const QString& date)> searchResults;

  std::function<CardInfoView()> info;
  Watch watchInfo;
  std::function<void(int offset, const QString& from, const QString& to)> fetchHistory;
  std::function<void(const QString& from, const QString& to)> fetchReport;

  std::function<CardUnclaimedView()> unclaimed;
  Watch watchUnclaimed;
  std::function<void(const QString& from, int offset, const QString& to)> fetchUnclaimed;

  // Answers {"success", "message"[, "data"]}, also when the request fails.
  std::function<void(const QString& ticketId, std::function<void(const QJsonObject&)> done)>
      checkTicket;
};

// The user id of a records request: the session value, else the profile record's id.
std::optional<QString> cardUserId(ProviderContainer& container);

// Binds a game's result, info, unclaimed and bet holders.
CardRecordsSource bindCardRecords(ProviderContainer& c, const CardGameHolders& game);

// What the INFO dialog, its records screens and the claim dialog are built from: the container,
// one game's bound records and its style.
struct CardDialogParts {
  ProviderContainer& container;
  CardRecordsSource source;
  const CardInfoStyle& style;
};

}  // namespace tamvi::cards
