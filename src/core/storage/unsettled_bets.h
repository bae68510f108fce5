#pragma once

#include "core/app_config.h"
#include "core/state/provider.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tamvi {

// A bet whose outcome the terminal does not know (no reply, a dropped connection, a reply that
// does not read): kept until the server's bet history says whether it was booked. Holds what the
// request sent and nothing secret.
struct UnsettledBet {
  QString id;      // this terminal's own id of the request
  QString game;    // the game's key, e.g. "ruror12"
  QString userId;  // whose history settles it
  QString round;   // the round it was sent in, "" when not known
  QJsonArray lines;
  qint64 amount = 0;
  bool isPrinter = false;
  QString ticketTime;  // the time the request named, "yyyy-MM-dd HH:mm"
  QDateTime sentAt;
  // Tickets of the same round and amount this terminal already held when it was sent: a history
  // row beyond these is this bet.
  QStringList heldTickets;

  QJsonObject toJson() const;
  static std::optional<UnsettledBet> fromJson(const QJsonObject& json);
  bool operator==(const UnsettledBet&) const = default;
};

// Where unsettled bets and the ids of printed tickets live, in the preference store of the data
// folder, so that a re-login or a restart settles them and no ticket prints twice.
class UnsettledBetStore final {
 public:
  // How many printed ticket ids are remembered, newest kept.
  static constexpr int kPrintedKept = 500;

  explicit UnsettledBetStore(QString dataDir) : dataDir_(std::move(dataDir)) {}
  UnsettledBetStore(const UnsettledBetStore&) = delete;
  UnsettledBetStore& operator=(const UnsettledBetStore&) = delete;

  QList<UnsettledBet> bets(const QString& game) const;
  // Adds the bet, or replaces the one with its id.
  void keep(const UnsettledBet& bet);
  void settled(const QString& id);

  bool wasPrinted(const QString& ticketId) const;
  void markPrinted(const QString& ticketId);
  bool any(const QString& game) const { return !bets(game).isEmpty(); }
  // Whether a bet of the game still unsettled was sent in `round`: what a holder knows of that
  // round is kept until then.
  bool namesRound(const QString& game, const QString& round) const;

 private:
  QList<UnsettledBet> all() const;
  void write(const QList<UnsettledBet>& bets);

  QString dataDir_;
};

inline const Provider<UnsettledBetStore> unsettledBetStoreProvider{
    "unsettledBetStore", [](ProviderRef& ref) {
      return std::make_unique<UnsettledBetStore>(ref.read(appConfigProvider).dataDir);
    }};

}  // namespace tamvi
