#pragma once

#include "core/app_config.h"
#include "core/state/provider.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QSettings>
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

// Why the store could not take a write: a bet that cannot be stored must not leave.
enum class StoreProblem { DiskFull, NotWritable };

// What the retailer is told when a bet is not sent because it could not be stored.
QString notStoredNotice(StoreProblem problem);

// Where unsettled bets and the ids of printed tickets live, in the preference store of the data
// folder, so that a re-login or a restart settles them and no ticket prints twice.
//
// Each bet is a key of its own whose value is its JSON in base64url: a value the INI form never
// quotes nor escapes, so a line cut or damaged cannot run into the next (a cut quoted value or a
// line ending in a backslash swallows the lines after it). The printed ids are one value, each id
// percent-encoded and closed by '+', so a cut id is told from a whole one. The single JSON text
// and the plain id list earlier runs wrote are still read, entry by entry, and moved to this form.
// What does not read is kept aside, byte for byte, in a file of its own in the data folder
// (named by its content, so it is never overwritten), logged once, and told once through
// takeDamageNotice().
class UnsettledBetStore final {
 public:
  // How many printed ticket ids are remembered, newest kept.
  static constexpr int kPrintedKept = 500;
  // What the retailer is told once damage was kept aside.
  static constexpr const char* kDamageNotice =
      "Stored bets could not be read in full: the damaged part is kept in the data folder";

  explicit UnsettledBetStore(QString dataDir) : dataDir_(std::move(dataDir)) {}
  UnsettledBetStore(const UnsettledBetStore&) = delete;
  UnsettledBetStore& operator=(const UnsettledBetStore&) = delete;

  QList<UnsettledBet> bets(const QString& game) const;
  // Adds the bet, or replaces the one with its id; nothing when it is stored, else why not
  // (and the store is as it was).
  [[nodiscard]] std::optional<StoreProblem> keep(const UnsettledBet& bet);
  void settled(const QString& id);

  bool wasPrinted(const QString& ticketId) const;
  // False (and a warning in the log) when the mark could not be written.
  bool markPrinted(const QString& ticketId);
  bool any(const QString& game) const { return !bets(game).isEmpty(); }
  // Whether a bet of the game still unsettled was sent in `round`: what a holder knows of that
  // round is kept until then.
  bool namesRound(const QString& game, const QString& round) const;

  // True once after damage was found and kept aside: the caller tells the retailer.
  bool takeDamageNotice();

 private:
  struct Snapshot;
  Snapshot read() const;
  bool keepAside(const QString& text) const;
  StoreProblem problemWith(const QSettings& prefs) const;

  QString dataDir_;
  // Damage found in this run, by its content: kept aside, logged and told once.
  mutable QSet<QByteArray> damageSeen_;
  mutable bool damageNotice_ = false;
  mutable bool tidyRefused_ = false;  // logged once
};

inline const Provider<UnsettledBetStore> unsettledBetStoreProvider{
    "unsettledBetStore", [](ProviderRef& ref) {
      return std::make_unique<UnsettledBetStore>(ref.read(appConfigProvider).dataDir);
    }};

}  // namespace tamvi
