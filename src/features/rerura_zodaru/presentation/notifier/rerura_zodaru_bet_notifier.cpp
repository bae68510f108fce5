#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_bet_notifier.h"

#include "core/network/reply_verdict.h"
#include "core/routing/navigator.h"
#include "core/services/printing/printing_notifier.h"
#include "core/services/session/user_session_notifier.h"
#include "core/services/settings/global_settings_notifier.h"
#include "core/storage/local_storage.h"
#include "core/storage/unsettled_bets.h"
#include "core/utils/clock_provider.h"
#include "core/utils/json_ids.h"
#include "core/utils/json_read.h"
#include "core/utils/toast.h"
#include "features/rerura_zodaru/data/rerura_zodaru_repository.h"
#include "features/rerura_zodaru/domain/rerura_zodaru_links.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_notifier.h"
#include "features/rerura_zodaru/presentation/notifier/rerura_zodaru_result_notifier.h"

#include <QDate>
#include <QJsonArray>
#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include <algorithm>

namespace tamvi::rerura {
namespace {

QJsonObject failure(const QString& message) { return {{"success", false}, {"message", message}}; }

// The wheels a ticket carries, as "1,3": from its lines, or from a history row's "wheel_no".
QString wheelsOf(const QList<TcBetModel>& lines) {
  QList<int> wheels;
  for (const TcBetModel& line : lines) {
    if (!wheels.contains(line.wheelNo)) wheels.append(line.wheelNo);
  }
  std::sort(wheels.begin(), wheels.end());
  QStringList parts;
  for (int wheel : wheels) parts << QString::number(wheel);
  return parts.join(QLatin1Char(','));
}

// The day of a server time text ("yyyy-MM-dd HH:mm:ss"), when it reads as one.
QDate dayOf(const std::optional<QString>& text) {
  return text ? QDate::fromString(text->left(10), QStringLiteral("yyyy-MM-dd")) : QDate();
}

QString wheelsOf(const QString& text) {
  QList<TcBetModel> lines;
  for (const QChar c : text) {
    if (c >= QLatin1Char('1') && c <= QLatin1Char('3')) lines.append({0, 0, c.digitValue()});
  }
  return wheelsOf(lines);
}

}  // namespace

ReruraZodaruBetState ReruraZodaruBetState::copyWith(const Patch& patch) const {
  ReruraZodaruBetState next = *this;
  if (patch.loading) next.loading = *patch.loading;
  if (patch.ticketLoading) next.ticketLoading = *patch.ticketLoading;
  if (patch.confirming) next.confirming = *patch.confirming;
  if (patch.deviceId) next.deviceId = *patch.deviceId;
  return next;
}

ReruraZodaruBetNotifier::ReruraZodaruBetNotifier(ProviderContainer& container, Clock& clock)
    : container_(container), clock_(clock) {}

QString ReruraZodaruBetNotifier::getNextDrawTimeFormatted(int seconds) const {
  return QLocale::c().toString(clock_.now().addSecs(seconds + 10), QStringLiteral("hh:mm AP"));
}

void ReruraZodaruBetNotifier::getDeviceId() {
  publish({.deviceId = container_.read(localStorageProvider).getDeviceId()});
}

void ReruraZodaruBetNotifier::setLoading(bool value) { publish({.loading = value}); }

void ReruraZodaruBetNotifier::reruraZodaruBetApi(const QList<TcBetModel>& bets, bool isprinter,
                                                 std::function<void()> done) {
  auto finish = [done] {
    if (done) done();
  };
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  // Not sent: the lines and the balance stay, and the retailer is told.
  if (state().loading) {
    engine.setMessage(QString::fromLatin1(kBusyBanner));
    return finish();
  }
  // Raised before anything else, so a second press meets it.
  setLoading(true);
  getDeviceId();
  const std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) {
    setLoading(false);
    engine.setMessage(QString::fromLatin1(kNoSessionBanner));
    return finish();
  }

  const ReruraZodaruState& round = engine.state();
  const auto& latest = container_.read(reruraZodaruResultProvider).state().latestResult;
  const qint64 gamesNo = (latest ? jsonIntOrZero(latest->gamesNo) : 0) + 1;
  Submission sent{bets, sumOf(bets), isprinter, gamesNo, latest.has_value(), {}, {}, false};
  // Kept from before it leaves until the server's answer is known, so that neither the return
  // to the login screen nor a restart in between loses it. One that cannot be kept does not
  // leave: its lines stay staged.
  if (const std::optional<StoreProblem> problem = keepUnsettled(sent)) {
    setLoading(false);
    engine.setMessage(QString::fromLatin1(*problem == StoreProblem::DiskFull ? kDiskFullBanner
                                                                             : kNotWritableBanner));
    container_.read(toasterProvider).show(notStoredNotice(*problem));
    return finish();
  }
  const JsonBody body{{"user_id", *userId},
                      {"bets", jsonBodiesOf(bets)},
                      {"drawtime", getNextDrawTimeFormatted(round.timerBetTime)},
                      {"type", round.type},
                      {"games_no", gamesNo},
                      {"isprinter", isprinter}};
  engine.beginSubmission(bets);
  container_.read(reruraZodaruRepositoryProvider)
      .reruraZodaruBetApi(body, this, [this, sent, finish](const RepoReply<QJsonObject>& reply) {
        ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
        inFlightId_.clear();
        if (!reply.ok()) {
          // Refused outright (HTTP 400 or 404): nothing was booked.
          engine.setSocketError(true);
          if (!refusedOutright(reply.exception)) return unknownOutcome(sent, finish);
          return notTaken(sent, finish);
        }
        // Only "status" 200 books; only "success" false or another "status" number refuses. A
        // reply that reads but says neither came over a working connection: no socket error.
        const ReplyVerdict verdict = betVerdict(*reply.value, false);
        if (verdict == ReplyVerdict::Unclear) return unknownOutcome(sent, finish);
        container_.read(unsettledBetStoreProvider).settled(sent.storeId);
        setLoading(false);
        if (verdict == ReplyVerdict::Yes) return accepted(sent, *reply.value, finish);
        engine.endSubmission();
        const QString message = jsonScalarText(reply.value->value("message"))
                                    .value_or(QStringLiteral("Betting failed"));
        engine.setMessage(message.toUpper());
        const ReruraZodaruLinks& links = container_.read(reruraZodaruLinksProvider);
        ReruraZodaruLinks::call(links.speak, message);
        if (isSessionRefusal(message)) {
          ReruraZodaruLinks::call(links.setSessionError,
                                  QStringLiteral("Session Error: ") + message);
        }
        finish();
      });
}

void ReruraZodaruBetNotifier::accepted(const Submission& sent, const QJsonObject& reply,
                                       std::function<void()> done) {
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  const QJsonValue data = reply.value("data");
  const QJsonObject record = data.isObject() ? data.toObject() : reply;
  noteTaken(sent, writtenId(record.value("ticket_id")));
  if (const QDate day = dayOf(jsonScalarText(record.value("ticket_time"))); day.isValid()) {
    serverDay_ = day;
  }
  engine.markBetsAsSent(sent.amount);
  settle(sent);
  engine.setMessage(QStringLiteral("BET SUCCESSFULLY DONE"));
  const ReruraZodaruLinks& links = container_.read(reruraZodaruLinksProvider);
  ReruraZodaruLinks::call(links.speak, QStringLiteral("Bet successfully done"));
  QPointer<ReruraZodaruBetNotifier> self(this);
  links.refreshProfile([self, sent, record, done] {
    if (self) self->printTicket(sent, record);
    if (done) done();
  });
}

// Acceptance follows the flag the bet was sent with, not the AC setting of the moment: a printed
// ticket leaves the bet list and is printed (the server pays it only when claimed); one sold
// without a printer stays listed as sent until the round start.
void ReruraZodaruBetNotifier::settle(const Submission& sent) {
  if (sent.fromStore) return;
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  if (sent.isprinter) {
    engine.clearSentBets();
  } else {
    engine.keepSentBets();
  }
}

void ReruraZodaruBetNotifier::printTicket(const Submission& sent, const QJsonObject& record) {
  if (!sent.isprinter) return;
  UnsettledBetStore& store = container_.read(unsettledBetStoreProvider);
  const QString id = jsonScalarText(record.value("ticket_id")).value_or(QString());
  // A ticket settled from the history prints once on this terminal, whatever runs between.
  if (!sent.storeId.isEmpty() && store.wasPrinted(id)) return;
  store.markPrinted(id);
  if (Navigator* navigator = rootNavigator()) {
    container_.read(printingProvider)
        .printReceipt(record, toJsonList(sent.lines), navigator, QString::fromLatin1(kGameName));
  }
}

QString ReruraZodaruBetNotifier::roundKey(const Submission& sent) {
  return sent.roundKnown ? QString::number(sent.gamesNo) : QStringLiteral("?");
}

QString ReruraZodaruBetNotifier::linesKey(const Submission& sent) {
  return QStringLiteral("%1|%2").arg(sent.amount).arg(wheelsOf(sent.lines));
}

void ReruraZodaruBetNotifier::noteTaken(const Submission& sent,
                                        const std::optional<QString>& ticketId) {
  const UnsettledBetStore& store = container_.read(unsettledBetStoreProvider);
  // A round that no bet names is dropped once old; "?" stays, as any round matches it.
  TakenInRound& round = taken_.at(roundKey(sent), [&store](const QString& key) {
    return key == QLatin1String("?") || store.namesRound(QString::fromLatin1(kStoreKey), key);
  });
  ++round.byLines[linesKey(sent)];
  if (ticketId && !ticketId->isEmpty()) round.ticketIds.insert(*ticketId);
}

int ReruraZodaruBetNotifier::takenCount(const Submission& sent) const {
  return taken_.value(roundKey(sent)).byLines.value(linesKey(sent));
}

// The tickets of the bet's round this terminal holds, of any amount and wheels: rows a look may
// have to read past.
qsizetype ReruraZodaruBetNotifier::heldInRound(const Submission& sent) const {
  qsizetype held = sent.fromStore ? sent.heldTickets.size() : 0;
  const TakenInRound round = taken_.value(roundKey(sent));
  for (const int count : round.byLines) held += count;
  return held;
}

bool ReruraZodaruBetNotifier::knows(const QString& ticketId) const {
  for (const TakenInRound& round : taken_.all()) {
    if (round.ticketIds.contains(ticketId)) return true;
  }
  return false;
}

// A history row names a ticket of another round than the bet's only when the bet knew none.
QStringList ReruraZodaruBetNotifier::heldTickets(const Submission& sent) const {
  if (sent.roundKnown) {
    const QSet<QString> ids = taken_.value(roundKey(sent)).ticketIds;
    return QStringList(ids.begin(), ids.end());
  }
  QStringList ids;
  for (const TakenInRound& round : taken_.all())
    ids += QStringList(round.ticketIds.begin(), round.ticketIds.end());
  return ids;
}

// A history row is a ticket of this bet when it names the bet's round (when the bet knew it),
// its total and its wheels (when the row's "wheel_no" names any).
bool ReruraZodaruBetNotifier::sameTicket(const HistoryRerurazodaru& row, const Submission& sent) {
  if (sent.roundKnown && jsonIntOrZero(row.gamesNo) != sent.gamesNo) return false;
  bool ok = false;
  const double total = jsonScalarText(row.totalBet).value_or(QString()).toDouble(&ok);
  if (!ok || total != sent.amount) return false;
  const QString wheels = wheelsOf(jsonScalarText(row.wheelNo).value_or(QString()));
  return wheels.isEmpty() || wheels == wheelsOf(sent.lines);
}

// The outcome of the bet is unknown. Its lines stay carried by the submission (nothing can
// remove them or send them again) until the server's bet history tells: a ticket of the bet's
// round, total and wheels beyond those this terminal already knows means the bet was taken.
void ReruraZodaruBetNotifier::unknownOutcome(const Submission& sent, std::function<void()> done) {
  publish({.confirming = true});
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  engine.setMessage(QString::fromLatin1(kNotConfirmedBanner));
  // The true wallet, whatever became of the bet.
  container_.read(reruraZodaruLinksProvider).refreshProfile();
  checkOutcome(sent, std::move(done));
}

void ReruraZodaruBetNotifier::checkOutcome(const Submission& sent, std::function<void()> done) {
  BetSettlement::run<HistoryRerurazodaru>(
      clock_, this,
      {.look = [this, sent](FoundDone answer) { findTicket(sent, 0, {}, std::move(answer)); },
       .taken = [this, sent,
                 done](const HistoryRerurazodaru& row) { takenAfterAll(sent, row, done); },
       .notTaken = [this, sent, done] { notTaken(sent, done); },
       .noAnswer =
           [this] {
             container_.read(reruraZodaruProvider)
                 .setMessage(QString::fromLatin1(kNotConfirmedBanner));
           }});
}

// One look reads the pages newest first until it can tell. The bet was taken when the rows of
// its round, total and wheels outnumber the tickets this terminal already holds of them (an
// earlier ticket whose id it never learned counts too), and its ticket is then the newest of
// those rows that no earlier bet of this terminal took: what a page found carries to the next.
void ReruraZodaruBetNotifier::findTicket(const Submission& sent, int page, Look look,
                                         FoundDone done) {
  const std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) return done(HistoryFinding::NoAnswer, std::nullopt);
  // Today by this terminal's clock and by the server's last known time.
  const auto& latest = container_.read(reruraZodaruResultProvider).state().latestResult;
  const auto [from, to] = BetSettlement::days(
      {clock_.now().date(), serverDay_, latest ? dayOf(latest->time) : QDate()});
  const QString type = container_.read(reruraZodaruProvider).state().type;
  container_.read(reruraZodaruRepositoryProvider)
      .reruraZodaruHistoryApi(
          *userId, kHistoryPage, page * kHistoryPage, from, to, type, this,
          [this, sent, page, look, done](const RepoReply<ReruraZodaruHistoryModel>& reply) mutable {
            if (!reply.ok() || reply.value->success != true) {
              return done(HistoryFinding::NoAnswer, std::nullopt);
            }
            const QList<HistoryRerurazodaru> rows =
                reply.value->historyRerurazodaru.value_or(QList<HistoryRerurazodaru>{});
            for (const HistoryRerurazodaru& row : rows) {
              if (!sameTicket(row, sent)) continue;
              const QString id = row.ticketId.value_or(QString());
              // A row that names no ticket could not be printed or claimed.
              if (!isIdText(id)) continue;
              // A ticket held when the bet left, after a restart that forgot the counts.
              if (sent.fromStore && sent.heldTickets.contains(id)) continue;
              ++look.matched;
              if (!look.candidate && !takenBefore(sent, id)) look.candidate = row;
            }
            if (look.candidate && look.matched > (sent.fromStore ? 0 : takenCount(sent))) {
              return done(HistoryFinding::Taken, look.candidate);
            }
            const bool older = !rows.isEmpty() && sent.roundKnown &&
                               jsonIntOrZero(rows.last().gamesNo) < sent.gamesNo;
            if (BetSettlement::nextPage(rows.size(), kHistoryPage, page, older,
                                        heldInRound(sent))) {
              return findTicket(sent, page + 1, look, done);
            }
            done(HistoryFinding::NotTaken, std::nullopt);
          });
}

// Whether another bet of this terminal took the ticket: one it knows of in this run, or, for a
// bet of this run, one it printed in any run. A stored bet may find its own ticket printed, by a
// run that stopped before it could drop the bet; it is then confirmed and not printed again.
bool ReruraZodaruBetNotifier::takenBefore(const Submission& sent, const QString& ticketId) const {
  if (knows(ticketId)) return true;
  return !sent.fromStore && container_.read(unsettledBetStoreProvider).wasPrinted(ticketId);
}

void ReruraZodaruBetNotifier::takenAfterAll(const Submission& sent, const HistoryRerurazodaru& row,
                                            std::function<void()> done) {
  noteTaken(sent, row.ticketId);
  settled(sent);
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  if (!sent.fromStore) {
    // The wallet is read again below; deducting here as well would count the stake twice.
    engine.markBetsAsSent(sent.amount, false);
    settle(sent);
  }
  engine.setMessage(QString::fromLatin1(kConfirmedBanner));
  const ReruraZodaruLinks& links = container_.read(reruraZodaruLinksProvider);
  ReruraZodaruLinks::call(links.speak, QStringLiteral("Bet confirmed"));
  // The ticket as the server booked it: its id, round and times, with the lines sent.
  QJsonObject record{{"ticket_id", row.ticketId ? QJsonValue(*row.ticketId) : QJsonValue()},
                     {"period_no", row.gamesNo}};
  if (row.ticketTime) record.insert("ticket_time", *row.ticketTime);
  if (row.drawtime && !row.drawtime->isEmpty()) record.insert("drawtime", *row.drawtime);
  QPointer<ReruraZodaruBetNotifier> self(this);
  links.refreshProfile([self, sent, record, done] {
    if (self) self->printTicket(sent, record);
    if (done) done();
  });
}

void ReruraZodaruBetNotifier::notTaken(const Submission& sent, std::function<void()> done) {
  settled(sent);
  ReruraZodaruNotifier& engine = container_.read(reruraZodaruProvider);
  if (!sent.fromStore) engine.endSubmission();
  engine.setMessage(QString::fromLatin1(kNotPlacedBanner));
  ReruraZodaruLinks::call(container_.read(reruraZodaruLinksProvider).speak,
                          QStringLiteral("Bet not placed"));
  if (done) done();
}

std::optional<StoreProblem> ReruraZodaruBetNotifier::keepUnsettled(Submission& sent) {
  UnsettledBet bet;
  bet.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  bet.game = QString::fromLatin1(kStoreKey);
  bet.userId = container_.read(userSessionProvider).sessionValue().value_or(QString());
  bet.round = sent.roundKnown ? QString::number(sent.gamesNo) : QString();
  bet.lines = toJsonList(sent.lines);
  bet.amount = sent.amount;
  bet.isPrinter = sent.isprinter;
  bet.sentAt = clock_.now();
  bet.heldTickets = heldTickets(sent);
  if (auto problem = container_.read(unsettledBetStoreProvider).keep(bet)) return problem;
  sent.storeId = bet.id;
  sent.heldTickets = bet.heldTickets;
  inFlightId_ = bet.id;
  return std::nullopt;
}

// The bet's record leaves the store; BET comes back once nothing is left to settle.
void ReruraZodaruBetNotifier::settled(const Submission& sent) {
  if (!sent.storeId.isEmpty()) {
    container_.read(unsettledBetStoreProvider).settled(sent.storeId);
    settlingStored_.remove(sent.storeId);
  }
  if (!settlingStored_.isEmpty()) return;
  setLoading(false);
  publish({.confirming = false});
}

void ReruraZodaruBetNotifier::settleStored() {
  UnsettledBetStore& store = container_.read(unsettledBetStoreProvider);
  const QList<UnsettledBet> stored = store.bets(QString::fromLatin1(kStoreKey));
  if (store.takeDamageNotice()) {
    container_.read(toasterProvider).show(QString::fromLatin1(UnsettledBetStore::kDamageNotice));
  }
  for (const UnsettledBet& bet : stored) {
    if (settlingStored_.contains(bet.id) || bet.id == inFlightId_) continue;
    Submission sent;
    for (const QJsonValue& value : bet.lines) {
      const QJsonObject line = value.toObject();
      sent.lines.append({jsonScalarText(line.value("game_id")).value_or(QString()).toInt(),
                         line.value("amount").toInt(), line.value("wheel_no").toInt(1)});
    }
    sent.amount = int(bet.amount);
    sent.isprinter = bet.isPrinter;
    bool known = false;
    sent.gamesNo = bet.round.toLongLong(&known);
    sent.roundKnown = known;
    sent.storeId = bet.id;
    sent.heldTickets = bet.heldTickets;
    sent.fromStore = true;
    if (!state().confirming && state().loading) continue;  // a bet of this run is on its way
    settlingStored_.insert(bet.id);
    setLoading(true);
    publish({.confirming = true});
    checkOutcome(sent, {});
  }
}

void ReruraZodaruBetNotifier::checkTicketApi(const QString& ticketId,
                                             std::function<void(const QJsonObject&)> done) {
  auto answer = [done](const QJsonObject& result) {
    if (done) done(result);
  };
  if (ticketId.isEmpty()) return answer(failure(QStringLiteral("Please enter a valid Ticket ID")));
  publish({.ticketLoading = true});
  const std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!userId || userId->isEmpty()) {
    publish({.ticketLoading = false});
    return answer(failure(QStringLiteral("User session not found")));
  }
  const JsonBody body{{"user_id", *userId}, {"ticket_id", ticketId}};
  container_.read(reruraZodaruRepositoryProvider)
      .checkTicketTcApi(body, this, [this, answer](const RepoReply<QJsonObject>& reply) {
        publish({.ticketLoading = false});
        const ReruraZodaruLinks& links = container_.read(reruraZodaruLinksProvider);
        // A claim that may have been paid reads the wallet again, so the shown balance never
        // stays short of what the server credited.
        if (!reply.ok()) {
          const QJsonObject out = failure(QStringLiteral("Error checking ticket: ") + reply.error);
          if (!refusedOutright(reply.exception)) links.refreshProfile();
          return answer(out);
        }
        const QJsonObject& result = *reply.value;
        switch (claimVerdict(result, true)) {
          case ReplyVerdict::Yes:
            links.refreshProfile();
            return answer(result);
          case ReplyVerdict::No:
            return answer(result);
          case ReplyVerdict::Unclear:
            break;
        }
        links.refreshProfile();
        answer(failure(QString::fromLatin1(kClaimNotConfirmed)));
      });
}

std::unique_ptr<ReruraZodaruBetNotifier> makeReruraZodaruBetNotifier(ProviderRef& ref) {
  ref.read(reruraZodaruLinksProvider);
  ref.read(userSessionProvider);
  ref.read(globalSettingsProvider);
  ref.read(unsettledBetStoreProvider);
  ref.read(toasterProvider);
  return std::make_unique<ReruraZodaruBetNotifier>(ref.container(), ref.read(clockProvider));
}

}  // namespace tamvi::rerura
