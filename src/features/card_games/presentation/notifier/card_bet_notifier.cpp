#include "features/card_games/presentation/notifier/card_bet_notifier.h"

#include "features/card_games/domain/card_game_repository.h"

#include "core/network/reply_verdict.h"
#include "core/routing/navigator.h"
#include "core/services/printing/printing_notifier.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/services/speech/tts_service.h"
#include "core/utils/clock_provider.h"
#include "core/utils/json_ids.h"
#include "core/utils/json_text.h"
#include "core/utils/toast.h"
#include "features/profile/profile_notifier.h"

#include <QDate>
#include <QJsonArray>
#include <QPointer>
#include <QUuid>

#include <algorithm>

namespace tamvi::cards {
namespace {

QJsonObject answer(bool success, const QString& message) {
  return {{"success", success}, {"message", message}};
}

}  // namespace

qint64 wholeAmount(const QJsonValue& value) {
  if (value.isDouble()) return qRound64(value.toDouble());
  if (value.isString()) {
    bool ok = false;
    const double read = value.toString().trimmed().toDouble(&ok);
    if (ok) return qRound64(read);
  }
  return 0;
}

CardBetNotifier::CardBetNotifier(ProviderContainer& container, CardGameRepository& repository,
                                 CardBetRules rules)
    : container_(container),
      repository_(repository),
      rules_(std::move(rules)),
      clock_(container.read(clockProvider)),
      store_(container.read(unsettledBetStoreProvider)) {}

void CardBetNotifier::notice(const QString& text) {
  publish({.errorMessage = text});
  container_.read(toasterProvider).show(text);
}

void CardBetNotifier::refreshProfile(std::function<void()> then) {
  container_.read(profileProvider).profileApi([then](const QString&) {
    if (then) then();
  });
}

QStringList& CardBetNotifier::noteKnown(const QString& round, qint64 amount) {
  // A round that no unsettled bet names is dropped once old; "" stays, as any round matches it.
  return known_.at(round, [this](const QString& key) {
    return key.isEmpty() || store_.namesRound(rules_.storeKey, key);
  })[amount];
}

void CardBetNotifier::releaseStake(const QString& betId, bool placed) {
  const auto it = holds_.constFind(betId);
  if (it == holds_.constEnd()) return;
  const int hold = *it;
  holds_.erase(it);
  container_.read(profileProvider).releaseStake(hold, placed);
}

void CardBetNotifier::settlingChanged() {
  publish(
      {.loading = requestInFlight_ || !settling_.isEmpty(), .confirming = !settling_.isEmpty()});
}

void CardBetNotifier::betApi(const JsonBody& body, std::function<void(Outcome)> done,
                             const QString& round) {
  auto tell = [done](Outcome outcome) {
    if (done) done(outcome);
  };
  if (state().loading) {
    notice(QString::fromLatin1(kBusyNotice));
    return tell(Outcome::NotSent);
  }
  qint64 stake = 0;
  for (const QJsonValue& line : body.value("bets").toArray()) {
    stake += line.toObject().value("amount").toInteger();
  }
  // Kept from before it leaves until the server's answer is known, so that neither the return
  // to the login screen nor a restart in between loses it.
  const UnsettledBet sent = unsettled(body, round);
  // One that cannot be kept does not leave: its lines stay on the board.
  if (const std::optional<StoreProblem> problem = store_.keep(sent)) {
    notice(notStoredNotice(*problem));
    return tell(Outcome::NotSent);
  }
  inFlightId_ = sent.id;
  requestInFlight_ = true;
  settlingChanged();
  // Off the shown balance until the outcome is known; wallet reads meanwhile cannot tell whether
  // they count it.
  holds_.insert(sent.id, container_.read(profileProvider).holdStake(stake));
  repository_.betApi(
      body, this, [this, body, round, sent, tell](const RepoReply<QJsonObject>& reply) {
        requestInFlight_ = false;
        inFlightId_.clear();
        // Only a clear no is a refusal: HTTP 400 or 404, or a reply that says false. Anything
        // else (no reply in time, a dropped connection, a 5xx, an empty or broken body, a reply
        // whose "success" or "status" is missing or of another type) may have been booked.
        const bool saidNo = refusedOutright(reply.exception);
        if (!reply.ok() && !saidNo) return unknownOutcome(sent, tell);
        const ReplyVerdict verdict = reply.ok() ? betVerdict(*reply.value) : ReplyVerdict::No;
        if (verdict == ReplyVerdict::Unclear) return unknownOutcome(sent, tell);
        store_.settled(sent.id);
        settlingChanged();
        if (!reply.ok()) {
          publish({.errorMessage = QStringLiteral("Betting failed")});
          container_.read(toasterProvider).show(QStringLiteral("Bet not placed: Betting failed"));
          releaseStake(sent.id, false);
          tell(Outcome::Refused);
          return refreshProfile();
        }
        const QJsonObject& r = *reply.value;
        if (verdict == ReplyVerdict::No) {
          const QString message =
              jsonText(r.value("message")).value_or(QStringLiteral("Betting failed"));
          publish({.errorMessage = message});
          container_.read(toasterProvider).show(QStringLiteral("Bet not placed: ") + message);
          releaseStake(sent.id, false);
          tell(Outcome::Refused);
          return refreshProfile([this, message] { refused(message); });
        }
        releaseStake(sent.id, true);
        tell(Outcome::Accepted);
        accepted(body, r, round);
      });
}

void CardBetNotifier::accepted(const JsonBody& body, const QJsonObject& reply,
                               const QString& round) {
  // The bet stands whatever the type of its message: the ticket is still owed.
  const QJsonValue message = reply.value("message");
  publish({.successMessage = message.isString() ? message.toString()
                                                : QStringLiteral("Bet placed successfully!")});
  if (showBetSuccess) showBetSuccess();
  container_.read(ttsServiceProvider).speak(QStringLiteral("Bet successfully"));
  const QJsonValue data = reply.value("data");
  const QJsonObject ticket = data.isObject() ? data.toObject() : reply;
  const QJsonArray lines = body.value("bets").toArray();
  qint64 amount = 0;
  for (const QJsonValue& line : lines) amount += wholeAmount(line.toObject().value("amount"));
  const QString booked = jsonText(ticket.value("period_no")).value_or(round);
  if (const auto id = writtenId(ticket.value("ticket_id"))) noteKnown(booked, amount) << *id;
  // The ticket goes by the mode the bet was sent in, not by the AC switch as it is now.
  const bool owed = body.value("isprinter").toBool();
  QPointer<CardBetNotifier> self(this);
  refreshProfile([self, ticket, lines, owed] {
    if (self && owed) self->print(ticket, lines);
  });
}

void CardBetNotifier::print(const QJsonObject& ticket, const QJsonArray& lines) {
  Navigator* navigator = rootNavigator();
  if (!navigator) return;
  store_.markPrinted(jsonText(ticket.value("ticket_id")).value_or(QString()));
  if (printReceipt) {
    printReceipt(ticket, lines, navigator);
  } else {
    container_.read(printingProvider).printReceipt(ticket, lines, navigator, rules_.ticketTitle);
  }
}

UnsettledBet CardBetNotifier::unsettled(const JsonBody& body, const QString& round) const {
  UnsettledBet bet;
  bet.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  bet.game = rules_.storeKey;
  bet.userId = jsonText(body.value("user_id")).value_or(QString());
  bet.round = round;
  bet.lines = body.value("bets").toArray();
  for (const QJsonValue& line : bet.lines)
    bet.amount += wholeAmount(line.toObject().value("amount"));
  bet.isPrinter = body.value("isprinter").toBool();
  bet.ticketTime = jsonText(body.value("ticket_time")).value_or(QString());
  bet.sentAt = clock_.now();
  bet.heldTickets = known_.value(round).value(bet.amount);
  return bet;
}

// The outcome is unknown. The lines stay in flight and their stake off the shown balance (a
// wallet read now could not tell whether it holds the stake) until the bet history tells; the
// bet stays stored meanwhile.
void CardBetNotifier::unknownOutcome(const UnsettledBet& bet, Tell tell) {
  settling_.insert(bet.id);
  publish({.errorMessage = QStringLiteral("Connection error")});
  settlingChanged();
  container_.read(toasterProvider).show(QString::fromLatin1(kNotConfirmedNotice));
  check(bet, std::move(tell), true);
}

void CardBetNotifier::settleStored() {
  const QList<UnsettledBet> stored = store_.bets(rules_.storeKey);
  if (store_.takeDamageNotice()) {
    container_.read(toasterProvider).show(QString::fromLatin1(UnsettledBetStore::kDamageNotice));
  }
  for (const UnsettledBet& bet : stored) {
    if (settling_.contains(bet.id) || bet.id == inFlightId_) continue;
    settling_.insert(bet.id);
    settlingChanged();
    check(bet, {}, false);
  }
}

void CardBetNotifier::check(const UnsettledBet& bet, Tell tell, bool live) {
  BetSettlement::run<CardHistoryEntry>(
      clock_, this,
      {.look = [this, bet, live](FoundDone done) { findTicket(bet, 0, live, std::move(done)); },
       .taken = [this, bet, tell](const CardHistoryEntry& row) { takenAfterAll(bet, row, tell); },
       .notTaken = [this, bet, tell] { notTaken(bet, tell); },
       .noAnswer = {}});
}

// A row is a ticket of the bet when it names the bet's round (when known) and its amount; the
// server's history carries no lines. Of those, one beyond the tickets held when the bet was sent,
// the one with the time the request named first.
void CardBetNotifier::findTicket(const UnsettledBet& bet, int page, bool live, FoundDone done) {
  if (bet.userId.isEmpty()) return done(HistoryFinding::NoAnswer, std::nullopt);
  const auto [from, to] = BetSettlement::days({bet.sentAt.date(), clock_.now().date()});
  repository_.historyApi(
      bet.userId, kHistoryPage, page * kHistoryPage, from, to, this,
      [this, bet, page, live, done](const RepoReply<CardHistoryModel>& reply) {
        if (!reply.ok() || !reply.value->success) {
          return done(HistoryFinding::NoAnswer, std::nullopt);
        }
        const QList<CardHistoryEntry>& rows = reply.value->data;
        bool roundKnown = false;
        const qint64 round = bet.round.toLongLong(&roundKnown);
        const QStringList held = bet.heldTickets + known_.value(bet.round).value(bet.amount);
        std::optional<CardHistoryEntry> found;
        for (const CardHistoryEntry& row : rows) {
          if (roundKnown && row.periodNo != round) continue;
          // A row that names no ticket could not be printed or claimed.
          if (wholeAmount(row.amount) != bet.amount || !isIdText(row.ticketId)) continue;
          if (held.contains(row.ticketId)) continue;
          // Printed by an earlier bet, maybe in a run before: this run does not know it.
          if (live && store_.wasPrinted(row.ticketId)) continue;
          if (!found || (!bet.ticketTime.isEmpty() && row.ticketTime.startsWith(bet.ticketTime) &&
                         !found->ticketTime.startsWith(bet.ticketTime))) {
            found = row;
          }
        }
        if (found) return done(HistoryFinding::Taken, found);
        const bool older = !rows.isEmpty() && roundKnown && rows.last().periodNo < round;
        // Rows of the round this terminal holds, of any amount, which a look may read past.
        qsizetype heldInRound = bet.heldTickets.size();
        const QHash<qint64, QStringList> known = known_.value(bet.round);
        for (const QStringList& ids : known) heldInRound += ids.size();
        if (BetSettlement::nextPage(rows.size(), kHistoryPage, page, older, heldInRound)) {
          return findTicket(bet, page + 1, live, done);
        }
        done(HistoryFinding::NotTaken, std::nullopt);
      });
}

void CardBetNotifier::takenAfterAll(const UnsettledBet& bet, const CardHistoryEntry& row,
                                    Tell tell) {
  noteKnown(bet.round, bet.amount) << row.ticketId;
  store_.settled(bet.id);
  settling_.remove(bet.id);
  publish({.successMessage = QString::fromLatin1(kConfirmedNotice)});
  settlingChanged();
  container_.read(toasterProvider).show(QString::fromLatin1(kConfirmedNotice));
  container_.read(ttsServiceProvider).speak(QStringLiteral("Bet confirmed"));
  // The stake was taken off the shown balance when the bet left; the wallet read below holds it.
  releaseStake(bet.id, true);
  if (tell) tell(Outcome::Accepted);
  // The ticket as the server booked it, with the lines sent; printed once on this terminal.
  QJsonObject ticket{
      {"ticket_id", row.ticketId}, {"period_no", row.periodNo}, {"total_amount", bet.amount}};
  if (!row.ticketTime.isEmpty()) ticket.insert("ticket_time", row.ticketTime);
  if (!row.drawtime.isEmpty()) ticket.insert("drawtime", row.drawtime);
  const bool owed = bet.isPrinter && !store_.wasPrinted(row.ticketId);
  QPointer<CardBetNotifier> self(this);
  const QJsonArray lines = bet.lines;
  refreshProfile([self, ticket, lines, owed] {
    if (self && owed) self->print(ticket, lines);
  });
}

void CardBetNotifier::notTaken(const UnsettledBet& bet, Tell tell) {
  store_.settled(bet.id);
  settling_.remove(bet.id);
  publish({.errorMessage = QString::fromLatin1(kNotBookedNotice)});
  settlingChanged();
  container_.read(toasterProvider).show(QString::fromLatin1(kNotBookedNotice));
  container_.read(ttsServiceProvider).speak(QStringLiteral("Bet not placed"));
  releaseStake(bet.id, false);
  if (tell) tell(Outcome::Failed);
  refreshProfile();
}

void CardBetNotifier::checkTicketApi(const QString& ticketId,
                                     std::function<void(const QJsonObject&)> done) {
  auto reply = [done](const QJsonObject& result) {
    if (done) done(result);
  };
  if (ticketId.isEmpty())
    return reply(answer(false, QStringLiteral("Please enter a valid Ticket ID")));
  publish({.ticketLoading = true});
  std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) {
    const auto& profile = container_.read(profileProvider).state().profileData;
    if (profile && profile->data) userId = jsonText(profile->data->id);
  }
  if (!userId || userId->isEmpty()) {
    publish({.ticketLoading = false});
    return reply(answer(false, QStringLiteral("Failed to claim ticket")));
  }
  const JsonBody body{{"user_id", *userId}, {"ticket_id", ticketId}};
  repository_.checkTicketApi(body, this, [this, reply](const RepoReply<QJsonObject>& result) {
    publish({.ticketLoading = false});
    // A claim that may have been paid: the shown balance is the server's again before the
    // answer, so that it never stays short of what the server credited.
    if (!result.ok()) {
      const QJsonObject out =
          answer(false, QStringLiteral("Error processing request. Please try again."));
      if (refusedOutright(result.exception)) return reply(out);
      return refreshProfile([reply, out] { reply(out); });
    }
    const QJsonObject& r = *result.value;
    const std::optional<QString> message = jsonText(r.value("message"));
    const ReplyVerdict verdict = claimVerdict(r);
    QJsonObject out =
        verdict == ReplyVerdict::Yes
            ? answer(true, message.value_or(QStringLiteral("Ticket claimed successfully!")))
        : verdict == ReplyVerdict::No
            ? answer(false, message.value_or(QStringLiteral("Failed to claim ticket")))
            : answer(false, QString::fromLatin1(kClaimNotConfirmed));
    out.insert("data", r.value("data"));
    if (verdict == ReplyVerdict::No) return reply(out);
    refreshProfile([reply, out] { reply(out); });
  });
}

void CardBetNotifier::refused(const QString& message) {
  if (!rules_.refusalMayEndSession) return;
  const QString lower = message.toLower();
  if (lower.contains(QLatin1String("session")) || lower.contains(QLatin1String("unauthorized"))) {
    container_.read(profileProvider).setSessionError(QStringLiteral("Session Expired: ") + message);
  }
}

Provider<CardBetNotifier>::Factory betHolderOn(const Provider<CardGameRepository>& repository,
                                               CardBetRules rules) {
  return [&repository, rules = std::move(rules)](ProviderRef& ref) {
    CardGameRepository& repo = ref.read(repository);
    ref.read(profileProvider);
    ref.read(ttsServiceProvider);
    ref.read(toasterProvider);
    ref.read(userSessionProvider);
    ref.read(clockProvider);
    ref.read(unsettledBetStoreProvider);
    return std::make_unique<CardBetNotifier>(ref.container(), repo, rules);
  };
}

}  // namespace tamvi::cards
