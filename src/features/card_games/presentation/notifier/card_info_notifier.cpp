/*
 * Fetches a card game's bet history, sale report and unclaimed tickets for the current user and
 * publishes them as state. Each fetch takes a new sequence number, raises its loading flag, looks
 * up the user id and sends the request; the reply is used only if its number is still the newest.
 * History and report count separately, so neither cancels the other.
 */
#include "features/card_games/presentation/notifier/card_info_notifier.h"

#include "core/services/session/user_session_notifier.h"
#include "core/utils/json_text.h"
#include "features/card_games/domain/card_game_repository.h"
#include "features/profile/profile_notifier.h"

namespace tamvi::cards {
namespace {

bool valid(const std::optional<QString>& id) { return id && !id->isEmpty(); }

}  // namespace

void CardInfoNotifier::fetchHistory(int offset, const QString& fromDate, const QString& toDate) {
  // The number moves before the user check, so a call that sends nothing still retires the request
  // before it: if request 1 is out and call 2 finds no user, loading ends at once and reply 1 is
  // ignored.
  const quint64 seq = ++historySeq_;
  publish({.isHistoryLoading = true});
  std::optional<QString> userId;
  container_.read(userSessionProvider).whenLoaded([&userId](const auto& v) { userId = v; });
  if (!valid(userId)) {
    publish({.isHistoryLoading = false});
    return;
  }
  repository_.historyApi(*userId, 20, offset, fromDate, toDate, this,
                         [this, seq](const RepoReply<CardHistoryModel>& reply) {
                           // An outdated reply must not lower the loading flag either, since that
                           // flag now belongs to the newer request.
                           if (seq != historySeq_) return;
                           if (reply.ok()) {
                             publish({.historyData = reply.value, .isHistoryLoading = false});
                           } else {
                             // The patch carries no data, so a failure leaves the page loaded
                             // earlier in place.
                             publish({.isHistoryLoading = false});
                           }
                         });
}

void CardInfoNotifier::fetchReport(const QString& startDate, const QString& endDate) {
  const quint64 seq = ++reportSeq_;
  publish({.isReportLoading = true});
  std::optional<QString> userId;
  container_.read(userSessionProvider).whenLoaded([&userId](const auto& v) { userId = v; });
  if (!valid(userId)) {
    publish({.isReportLoading = false});
    return;
  }
  const JsonBody body{{"user_id", *userId}, {"start_date", startDate}, {"end_date", endDate}};
  repository_.reportApi(body, this, [this, seq](const RepoReply<CardReportModel>& reply) {
    if (seq != reportSeq_) return;
    if (reply.ok()) {
      publish({.reportData = reply.value, .isReportLoading = false});
    } else {
      publish({.isReportLoading = false});
    }
  });
}

void CardUnclaimedNotifier::fetchUnclaimedHistory(const QString& fromDate, int offset,
                                                  const QString& toDate) {
  const quint64 seq = ++seq_;
  setState(state().copyWith(true));
  // Takes the id the session holds right now and, when that is none or empty, the profile
  // record's.
  std::optional<QString> userId = container_.read(userSessionProvider).sessionValue();
  if (!valid(userId)) {
    const auto& profile = container_.read(profileProvider).state().profileData;
    if (profile && profile->data) userId = jsonText(profile->data->id);
  }
  if (!valid(userId)) {
    setState(state().copyWith(false));
    return;
  }
  JsonBody body{{"user_id", *userId}, {"limit", 10}, {"offset", offset}};
  // An empty date is left out of the body altogether, not sent as an empty text.
  if (!fromDate.isEmpty()) body.insert("from_date", fromDate);
  if (!toDate.isEmpty()) body.insert("to_date", toDate);
  repository_.unclaimedHistoryApi(
      body, this, [this, seq](const RepoReply<CardUnclaimedModel>& reply) {
        if (seq != seq_) return;
        if (reply.ok()) {
          setState(state().copyWith(false, reply.value));
        } else {
          // No model is passed, so the tickets already loaded stay beside the error message.
          setState(state().copyWith(false, std::nullopt, QString::fromLatin1(kFailed)));
        }
      });
}

}  // namespace tamvi::cards

namespace tamvi::cards {

// The reads are made for their effect on lifetime only, and their results are dropped. The fetches
// above look these two up through the container, so a fetch that comes to use another provider
// needs it read here too.
void readRecordsLinks(ProviderRef& ref) {
  ref.read(userSessionProvider);
  ref.read(profileProvider);
}

}  // namespace tamvi::cards
