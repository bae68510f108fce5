/*
 * Keeps the account state in step with the server while the games change the balance locally. A
 * refresh takes the user id from the session, waiting for it to load if need be, and turns the
 * reply into state changes and a device id for `done`. The wallet in a reply is used only when no
 * stake was held or released since the request. copyWith drops the pending session error unless
 * given one, so an error has to be set after the other changes of the same reply.
 */
#include "features/profile/profile_notifier.h"

#include "core/utils/json_text.h"

#include <cmath>

namespace tamvi {
namespace {

// A refusal names the session when its message holds one of these words (any case).
const char* const kSessionWords[] = {"session", "unauthorized", "deactivate", "block"};

// Only the message is lowered, so the entries of kSessionWords must be lower case. The match is by
// substring: "User Blocked" is caught by "block".
bool namesSession(const QString& message) {
  const QString lower = message.toLower();
  for (const char* word : kSessionWords) {
    if (lower.contains(QLatin1String(word))) return true;
  }
  return false;
}

// Seventeen significant digits let a double pass through text and back through parseAmount
// unchanged.
QString amountText(double amount) { return QString::number(amount, 'g', 17); }

}  // namespace

ProfileNotifier::ProfileNotifier(ProfileRepository& repository, UserSessionNotifier& session,
                                 LocalStorage& storage)
    : repository_(repository), session_(session), storage_(storage) {}

double ProfileNotifier::parseAmount(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

void ProfileNotifier::profileApi(std::function<void(const QString&)> done) {
  auto finish = [done](const QString& result) {
    if (done) done(result);
  };
  const auto& held = session_.sessionValue();
  if (held && !held->isEmpty()) {
    requestProfile(*held, finish);
    return;
  }
  session_.whenLoaded([this, finish](const UserSessionNotifier::Value& value) {
    // Without a user no request starts, so isProfileLoading is left alone and `done` gets "".
    if (!value || value->isEmpty()) return finish(QString());
    requestProfile(*value, finish);
  });
}

void ProfileNotifier::requestProfile(const QString& userId,
                                     std::function<void(const QString&)> done) {
  setState(state().copyWith({.isProfileLoading = true}));
  const QString localDeviceId = storage_.getDeviceId();
  // holdChanges_ counts up from 0, so -1 never matches it: a refresh asked for while a stake is
  // held cannot set the balance. Asked at 4, a hold and its release in between make 6, and the
  // local balance stays too.
  const int holdsAsked = holds_.isEmpty() ? holdChanges_ : -1;
  repository_.profileApi(
      userId, this, [this, localDeviceId, done, holdsAsked](const auto& fetched) {
        if (!fetched.ok()) {
          std::optional<QString> error;
          if (fetched.error.toLower().contains(QLatin1String("unauthorised"))) {
            error = QString::fromLatin1(kLoginAgain);
          }
          setState(state().copyWith({.isProfileLoading = false, .sessionError = error}));
          return done(QString());
        }
        const profile::ProfileModel& reply = *fetched.value;
        // An absent `success` is not equal to true, so it counts as a refusal.
        if (reply.success != true) {
          std::optional<QString> error;
          if (reply.message && namesSession(*reply.message)) {
            error = QStringLiteral("Session Error: ") + *reply.message;
          }
          setState(state().copyWith({.isProfileLoading = false, .sessionError = error}));
          return done(QString());
        }
        const std::optional<profile::Data>& record = reply.data;
        // A missing, null or negative wallet gives 0.
        double balance = 0;
        if (record && !record->wallet.isUndefined() && !record->wallet.isNull()) {
          balance = std::max(0.0, parseAmount(jsonTextOrNull(record->wallet)));
        }
        const bool clear = holdsAsked == holdChanges_ && holds_.isEmpty();
        if (clear) {
          ++walletReads_;
        } else {
          balance = state().balance;
        }
        setState(
            state().copyWith({.balance = balance,
                              .userName = record ? record->username.value_or(QString()) : QString(),
                              .profileData = reply,
                              .isProfileLoading = false}));
        if (!record) return done(QString());
        // The blocked check comes before the device check, so a blocked account gets kBlocked
        // whichever device it is bound to.
        if (jsonTextOrNull(record->status) == QLatin1String("0")) {
          setState(state().copyWith({.sessionError = QString::fromLatin1(kBlocked)}));
          return done(QString());
        }
        const QString boundTo = jsonTextOrNull(record->deviceId);
        if (boundTo == localDeviceId) return done(boundTo);
        setState(state().copyWith({.sessionError = QString::fromLatin1(kOtherDevice)}));
        done(QString());
      });
}

void ProfileNotifier::gameListApi(std::function<void()> done) {
  setState(state().copyWith({.isGameListLoading = true}));
  repository_.gameListApi(this, [this, done](const auto& fetched) {
    if (fetched.ok() && fetched.value->success == true) {
      setState(state().copyWith({.isGameListLoading = false, .gameListData = fetched.value->data}));
    } else {
      // A failed reload keeps the old list and only lowers the flag.
      setState(state().copyWith({.isGameListLoading = false}));
    }
    if (done) done();
  });
}

void ProfileNotifier::deductBalance(qint64 amount) {
  const double next = parseAmount(amountText(state().balance)) - static_cast<double>(amount);
  setState(state().copyWith({.balance = std::max(0.0, next)}));
}

void ProfileNotifier::addBalance(qint64 amount) {
  const double next = parseAmount(amountText(state().balance)) + static_cast<double>(amount);
  setState(state().copyWith({.balance = next}));
}

// Ids start at 1. The hold is recorded before the balance changes.
int ProfileNotifier::holdStake(qint64 amount) {
  const int hold = ++nextHold_;
  holds_.insert(hold, amount);
  ++holdChanges_;
  deductBalance(amount);
  return hold;
}

// An unknown or already released id is ignored, so a second release cannot credit the stake twice.
// The amount is copied out before erase ends the iterator's life.
void ProfileNotifier::releaseStake(int hold, bool placed) {
  const auto it = holds_.constFind(hold);
  if (it == holds_.constEnd()) return;
  const qint64 amount = *it;
  holds_.erase(it);
  ++holdChanges_;
  if (!placed) addBalance(amount);
}

void ProfileNotifier::setSessionError(const QString& text) {
  setState(state().copyWith({.sessionError = text}));
}

// An empty Change keeps every member but the session error.
void ProfileNotifier::clearSessionError() { setState(state().copyWith({})); }

}  // namespace tamvi
