#include "core/storage/unsettled_bets.h"

#include "core/storage/preferences.h"
#include "core/utils/json_ids.h"
#include "core/utils/json_list.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace tamvi {
namespace {

Q_LOGGING_CATEGORY(lcBetStore, "tamvi.storage.bets")

constexpr const char* kGroup = "unsettledBets";
// Each bet under a key of its own, its JSON in base64url.
constexpr const char* kSlotPrefix = "bet-";
// The printed ids, each percent-encoded and closed by '+'.
constexpr const char* kPrinted = "printed";
// What earlier runs wrote: all bets as one JSON text, the printed ids as a plain list.
constexpr const char* kLegacyBets = "bets";
constexpr const char* kLegacyPrinted = "printedTickets";
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QString text(const QJsonObject& json, const char* key) { return json.value(key).toString(); }

QString slotKey(const QString& id) {
  return QString::fromLatin1(kSlotPrefix) + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString encodeBet(const UnsettledBet& bet) {
  return QString::fromLatin1(
      QJsonDocument(bet.toJson()).toJson(QJsonDocument::Compact).toBase64(kBase64));
}

bool isBase64Url(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
         c == u'-' || c == u'_';
}

std::optional<UnsettledBet> betOfJson(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  return UnsettledBet::fromJson(doc.object());
}

std::optional<UnsettledBet> decodeBet(const QString& value) {
  if (value.isEmpty() || !std::all_of(value.begin(), value.end(), isBase64Url)) {
    return std::nullopt;
  }
  const auto decoded = QByteArray::fromBase64Encoding(
      value.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return betOfJson(decoded.decoded);
}

// A value as the INI form read it: text with commas may come back as a list.
QString valueText(const QVariant& value) {
  return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u", ")
                                                  : value.toString();
}

QString encodeMarks(const QStringList& ids) {
  QString out;
  for (const QString& id : ids) out += QString::fromLatin1(QUrl::toPercentEncoding(id)) + u'+';
  return out;
}

// The marks of `value`; false when a piece of it does not read (the last one cut, most often).
bool decodeMarks(const QString& value, QStringList& ids) {
  const QStringList pieces = value.split(u'+');
  bool whole = pieces.last().isEmpty();
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
    const QString id = QUrl::fromPercentEncoding(pieces[i].toLatin1());
    const bool encoded = std::all_of(pieces[i].begin(), pieces[i].end(), [](QChar c) {
      return isBase64Url(c) || c == u'.' || c == u'~' || c == u'%';
    });
    if (!encoded || !isIdText(id)) {
      whole = false;
    } else {
      ids << id;
    }
  }
  return whole;
}

// The end of the JSON object that starts at `from`, before `limit`; -1 when it does not close.
qsizetype closingBrace(const QString& text, qsizetype from, qsizetype limit) {
  int depth = 0;
  bool inString = false;
  for (qsizetype i = from; i < limit; ++i) {
    const QChar c = text[i];
    if (inString) {
      if (c == u'\\') {
        ++i;
      } else if (c == u'"') {
        inString = false;
      }
    } else if (c == u'"') {
      inString = true;
    } else if (c == u'{') {
      ++depth;
    } else if (c == u'}' && --depth == 0) {
      return i;
    }
  }
  return -1;
}

// The single JSON text of earlier runs, read entry by entry: an entry starts as this store wrote
// it (keys sorted, "amount" then "game"), so a cut entry costs only itself.
struct LegacyBets {
  QList<UnsettledBet> bets;
  bool damaged = false;
};
LegacyBets readLegacyBets(const QString& text) {
  LegacyBets out;
  QJsonParseError error{};
  const QJsonDocument whole = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error == QJsonParseError::NoError && whole.isArray()) {
    for (const QJsonValue& item : whole.array()) {
      if (auto bet = UnsettledBet::fromJson(item.toObject())) {
        out.bets << *bet;
      } else {
        out.damaged = true;
      }
    }
    return out;
  }
  out.damaged = true;
  static const QRegularExpression start(QStringLiteral(R"(\{"amount":-?\d+,"game":")"));
  QList<qsizetype> starts;
  for (auto it = start.globalMatch(text); it.hasNext();) starts << it.next().capturedStart();
  for (qsizetype i = 0; i < starts.size(); ++i) {
    const qsizetype limit = i + 1 < starts.size() ? starts[i + 1] : text.size();
    const qsizetype end = closingBrace(text, starts[i], limit);
    if (end < 0) continue;
    if (auto bet = betOfJson(text.mid(starts[i], end - starts[i] + 1).toUtf8())) out.bets << *bet;
  }
  return out;
}

}  // namespace

QString notStoredNotice(StoreProblem problem) {
  return problem == StoreProblem::DiskFull
             ? QStringLiteral("Bet not sent: it could not be stored, the disk is full")
             : QStringLiteral("Bet not sent: it could not be stored, the disk cannot be written");
}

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

// What the store holds, read entry by entry.
struct UnsettledBetStore::Snapshot {
  QList<UnsettledBet> bets;
  QHash<QString, QStringList> keysOf;  // bet id -> the keys that hold it
  QStringList printed;                 // oldest first
};

// Reads every entry that reads; what does not is kept aside, and once it is, the store is
// written again in its own form without it (earlier forms move to it the same way).
UnsettledBetStore::Snapshot UnsettledBetStore::read() const {
  const auto prefs = openPreferences(dataDir_);
  prefs->beginGroup(QString::fromLatin1(kGroup));
  Snapshot out;
  QStringList drop;
  bool rewriteMarks = false;
  auto add = [&out](const UnsettledBet& bet, const QString& key) {
    if (!key.isEmpty()) out.keysOf[bet.id] << key;
    const bool known = std::any_of(out.bets.begin(), out.bets.end(),
                                   [&bet](const UnsettledBet& b) { return b.id == bet.id; });
    if (!known) out.bets << bet;
  };
  QStringList legacyMarks;
  QStringList marks;
  for (const QString& key : prefs->childKeys()) {
    const QVariant value = prefs->value(key);
    if (key == QLatin1String(kLegacyBets)) {
      const QString raw = valueText(value);
      const LegacyBets legacy = readLegacyBets(raw);
      for (const UnsettledBet& bet : legacy.bets) add(bet, {});
      if (!legacy.damaged || keepAside(raw)) drop << key;
    } else if (key == QLatin1String(kLegacyPrinted)) {
      // A cut quoted id runs into the ids after it: they are still ids, apart from the spaces.
      bool damaged = false;
      for (const QString& element : value.toStringList()) {
        if (isIdText(element)) {
          legacyMarks << element;
          continue;
        }
        damaged = true;
        static const QRegularExpression apart(QStringLiteral(R"([\s,"]+)"));
        legacyMarks << element.split(apart, Qt::SkipEmptyParts);
      }
      if (!damaged || keepAside(valueText(value))) {
        drop << key;
        rewriteMarks = true;
      }
    } else if (key == QLatin1String(kPrinted)) {
      const QString raw = valueText(value);
      if (!decodeMarks(raw, marks) && keepAside(raw)) rewriteMarks = true;
    } else if (const QString raw = valueText(value); auto bet = decodeBet(raw)) {
      add(*bet, key);
    } else {
      // A damaged value may have swallowed whole entries of the lines after it.
      const QStringList lines = raw.split(u'\n');
      for (qsizetype i = 1; i < lines.size(); ++i) {
        if (auto inner = decodeBet(lines[i].section(u'=', 1))) add(*inner, {});
      }
      if (keepAside(raw)) drop << key;
    }
  }
  // Oldest first, each id once where it was last marked.
  const QStringList all = legacyMarks + marks;
  QSet<QString> seen;
  for (qsizetype i = all.size() - 1; i >= 0; --i) {
    if (!seen.contains(all[i])) {
      seen.insert(all[i]);
      out.printed.prepend(all[i]);
    }
  }
  QStringList unslotted;
  for (const UnsettledBet& bet : out.bets) {
    if (out.keysOf.value(bet.id).isEmpty()) unslotted << bet.id;
  }
  if (drop.isEmpty() && !rewriteMarks && unslotted.isEmpty()) return out;
  for (const UnsettledBet& bet : out.bets) {
    if (!unslotted.contains(bet.id)) continue;
    prefs->setValue(slotKey(bet.id), encodeBet(bet));
    out.keysOf[bet.id] << slotKey(bet.id);
  }
  for (const QString& key : drop) prefs->remove(key);
  if (rewriteMarks) {
    prefs->setValue(QString::fromLatin1(kPrinted),
                    encodeMarks(out.printed.mid(
                        std::max<qsizetype>(0, out.printed.size() - qsizetype(kPrintedKept)))));
  }
  prefs->endGroup();
  // Not written: the entries still read as they are, and the next read tries again.
  if (!syncPreferences(*prefs) && !std::exchange(tidyRefused_, true)) {
    qCWarning(lcBetStore) << "The stored bets could not be written again in their own form";
  }
  return out;
}

bool UnsettledBetStore::keepAside(const QString& text) const {
  const QByteArray bytes = text.toUtf8();
  const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
  const QString path = dataDir_ + QStringLiteral("/unsettled-bets-damaged-") +
                       QString::fromLatin1(hash.left(16)) + QStringLiteral(".txt");
  const bool told = damageSeen_.contains(hash);
  damageSeen_.insert(hash);
  // Named by its content: a file of that name already holds these bytes.
  if (QFileInfo::exists(path)) return true;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (!told) qCWarning(lcBetStore) << "Stored bets that do not read could not be kept in" << path;
    return false;
  }
  qCWarning(lcBetStore) << "Stored bets that do not read were kept aside in" << path;
  damageNotice_ = true;
  return true;
}

bool UnsettledBetStore::takeDamageNotice() { return std::exchange(damageNotice_, false); }

StoreProblem UnsettledBetStore::problemWith(const QSettings& prefs) const {
  const QStorageInfo volume(dataDir_);
  // A new copy of the whole file is written before it replaces the old one.
  const qint64 needed = QFileInfo(prefs.fileName()).size() + 4096;
  if (volume.isValid() && volume.isReady() && !volume.isReadOnly() &&
      volume.bytesAvailable() < needed) {
    return StoreProblem::DiskFull;
  }
  return StoreProblem::NotWritable;
}

namespace {

// Writes what the caller set; when that fails, puts back what the keys held, so that the
// file's copy Qt shares between its users does not keep what the disk refused (a later write
// of anything would store it after all).
bool commit(QSettings& prefs, const QHash<QString, QVariant>& before) {
  if (syncPreferences(prefs)) return true;
  prefs.beginGroup(QString::fromLatin1(kGroup));
  for (auto it = before.begin(); it != before.end(); ++it) {
    if (it.value().isValid()) {
      prefs.setValue(it.key(), it.value());
    } else {
      prefs.remove(it.key());
    }
  }
  prefs.endGroup();
  return false;
}

}  // namespace

QList<UnsettledBet> UnsettledBetStore::bets(const QString& game) const {
  QList<UnsettledBet> out;
  for (const UnsettledBet& bet : read().bets) {
    if (bet.game == game) out << bet;
  }
  return out;
}

bool UnsettledBetStore::namesRound(const QString& game, const QString& round) const {
  const QList<UnsettledBet> open = read().bets;
  return std::any_of(open.begin(), open.end(), [&](const UnsettledBet& bet) {
    return bet.game == game && bet.round == round;
  });
}

std::optional<StoreProblem> UnsettledBetStore::keep(const UnsettledBet& bet) {
  const QStringList held = read().keysOf.value(bet.id);
  const QString key = slotKey(bet.id);
  const auto prefs = openPreferences(dataDir_);
  prefs->beginGroup(QString::fromLatin1(kGroup));
  QHash<QString, QVariant> before{{key, prefs->value(key)}};
  for (const QString& k : held) {
    before.insert(k, prefs->value(k));
    if (k != key) prefs->remove(k);
  }
  prefs->setValue(key, encodeBet(bet));
  prefs->endGroup();
  if (commit(*prefs, before)) return std::nullopt;
  const StoreProblem problem = problemWith(*prefs);
  qCWarning(lcBetStore) << "A bet could not be stored in" << prefs->fileName() << "and is not sent:"
                        << (problem == StoreProblem::DiskFull ? "the disk is full"
                                                              : "the disk cannot be written");
  return problem;
}

void UnsettledBetStore::settled(const QString& id) {
  const QStringList held = read().keysOf.value(id);
  if (held.isEmpty()) return;
  const auto prefs = openPreferences(dataDir_);
  prefs->beginGroup(QString::fromLatin1(kGroup));
  QHash<QString, QVariant> before;
  for (const QString& key : held) {
    before.insert(key, prefs->value(key));
    prefs->remove(key);
  }
  prefs->endGroup();
  if (!commit(*prefs, before)) {
    qCWarning(lcBetStore) << "A settled bet could not leave the store; it is settled again later:"
                          << id;
  }
}

bool UnsettledBetStore::wasPrinted(const QString& ticketId) const {
  return !ticketId.isEmpty() && read().printed.contains(ticketId);
}

bool UnsettledBetStore::markPrinted(const QString& ticketId) {
  if (ticketId.isEmpty()) return true;
  const QStringList ids = read().printed;
  if (ids.contains(ticketId)) return true;
  QStringList kept = ids.mid(std::max<qsizetype>(0, ids.size() + 1 - kPrintedKept));
  kept << ticketId;
  const auto prefs = openPreferences(dataDir_);
  const QString key = QString::fromLatin1(kPrinted);
  prefs->beginGroup(QString::fromLatin1(kGroup));
  const QHash<QString, QVariant> before{{key, prefs->value(key)}};
  prefs->setValue(key, encodeMarks(kept));
  prefs->endGroup();
  if (commit(*prefs, before)) return true;
  qCWarning(lcBetStore) << "The printed mark of ticket" << ticketId << "could not be written in"
                        << prefs->fileName();
  return false;
}

}  // namespace tamvi
