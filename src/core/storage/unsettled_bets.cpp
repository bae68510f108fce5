#include "core/storage/unsettled_bets.h"

#include "core/storage/preferences.h"
#include "core/utils/json_list.h"

#include <QJsonDocument>

#include <algorithm>

namespace tamvi {
namespace {

constexpr const char* kBetsKey = "unsettledBets/bets";
constexpr const char* kPrintedKey = "unsettledBets/printedTickets";

QString text(const QJsonObject& json, const char* key) { return json.value(key).toString(); }

}  // namespace

QJsonObject UnsettledBet::toJson() const {
  return {{"id", id},
          {"game", game},
          {"user_id", userId},
          {"round", round},
          {"lines", lines},
          {"amount", amount},
          {"isprinter", isPrinter},
          {"ticket_time", ticketTime},
          {"sent_at", sentAt.toUTC().toString(Qt::ISODate)},
          {"held_tickets", QJsonArray::fromStringList(heldTickets)}};
}

std::optional<UnsettledBet> UnsettledBet::fromJson(const QJsonObject& json) {
  UnsettledBet bet;
  bet.id = text(json, "id");
  bet.game = text(json, "game");
  bet.userId = text(json, "user_id");
  if (bet.id.isEmpty() || bet.game.isEmpty() || bet.userId.isEmpty()) return std::nullopt;
  bet.round = text(json, "round");
  bet.lines = json.value("lines").toArray();
  bet.amount = json.value("amount").toInteger();
  bet.isPrinter = json.value("isprinter").toBool();
  bet.ticketTime = text(json, "ticket_time");
  bet.sentAt = QDateTime::fromString(text(json, "sent_at"), Qt::ISODate);
  for (const QJsonValue& id : json.value("held_tickets").toArray()) {
    if (id.isString()) bet.heldTickets << id.toString();
  }
  return bet;
}

QList<UnsettledBet> UnsettledBetStore::all() const {
  const auto prefs = openPreferences(dataDir_);
  const QJsonArray list =
      QJsonDocument::fromJson(prefs->value(kBetsKey).toString().toUtf8()).array();
  QList<UnsettledBet> out;
  for (const QJsonValue& item : list) {
    if (auto bet = UnsettledBet::fromJson(item.toObject())) out << *bet;
  }
  return out;
}

void UnsettledBetStore::write(const QList<UnsettledBet>& bets) {
  const QJsonArray list = jsonArrayOf(bets);
  const auto prefs = openPreferences(dataDir_);
  if (list.isEmpty()) {
    prefs->remove(kBetsKey);
  } else {
    prefs->setValue(kBetsKey,
                    QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
  }
  syncPreferences(*prefs);
}

QList<UnsettledBet> UnsettledBetStore::bets(const QString& game) const {
  QList<UnsettledBet> out;
  for (const UnsettledBet& bet : all()) {
    if (bet.game == game) out << bet;
  }
  return out;
}

bool UnsettledBetStore::namesRound(const QString& game, const QString& round) const {
  const QList<UnsettledBet> open = all();
  return std::any_of(open.begin(), open.end(), [&](const UnsettledBet& bet) {
    return bet.game == game && bet.round == round;
  });
}

void UnsettledBetStore::keep(const UnsettledBet& bet) {
  QList<UnsettledBet> bets = all();
  bets.removeIf([&bet](const UnsettledBet& b) { return b.id == bet.id; });
  bets << bet;
  write(bets);
}

void UnsettledBetStore::settled(const QString& id) {
  QList<UnsettledBet> bets = all();
  if (bets.removeIf([&id](const UnsettledBet& b) { return b.id == id; }) > 0) write(bets);
}

bool UnsettledBetStore::wasPrinted(const QString& ticketId) const {
  return !ticketId.isEmpty() &&
         openPreferences(dataDir_)->value(kPrintedKey).toStringList().contains(ticketId);
}

void UnsettledBetStore::markPrinted(const QString& ticketId) {
  if (ticketId.isEmpty()) return;
  const auto prefs = openPreferences(dataDir_);
  const QStringList ids = prefs->value(kPrintedKey).toStringList();
  if (ids.contains(ticketId)) return;
  // A new list of the newest: a copy keeps the room of the one it was copied from, and dropping
  // the oldest from the front gives none back, so the list the store holds in memory would gain
  // a slot with every ticket printed.
  QStringList kept = ids.mid(std::max<qsizetype>(0, ids.size() + 1 - kPrintedKept));
  kept << ticketId;
  prefs->setValue(kPrintedKey, kept);
  syncPreferences(*prefs);
}

}  // namespace tamvi
