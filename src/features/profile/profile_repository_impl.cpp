/*
 * Sends the two account requests and turns each answer into a Fetched record. Both go through
 * readReply, which sorts out a failed request, a body that is no object and a record that cannot
 * be read, so the caller's `done` gets either a value or an error text.
 */
#include "features/profile/profile_repository_impl.h"

#include <QUrl>

namespace tamvi {
namespace {

// fromJson is called without an error pointer, so a member of the wrong type yields just the
// general text.
template <typename Model>
Fetched<Model> readReply(const ApiResult& result) {
  Fetched<Model> out;
  if (!result.ok()) {
    out.error = result.error->toString();
  } else if (!result.body.isObject()) {
    out.error = QStringLiteral("the reply is no JSON object");
  } else {
    out.value = Model::fromJson(result.body.toObject());
    if (!out.value) out.error = QStringLiteral("the reply could not be read");
  }
  return out;
}

}  // namespace

ProfileRepositoryImpl::ProfileRepositoryImpl(BaseApiServices& api, QString apiBase)
    : api_(api), apiBase_(std::move(apiBase)) {}

// The id "12/3" becomes "12%2F3". Percent-encoding leaves only ASCII, so fromLatin1 loses nothing.
QString ProfileRepositoryImpl::profileUrl(const QString& apiBase, const QString& userId) {
  return apiBase + QStringLiteral("/api/profile/") +
         QString::fromLatin1(QUrl::toPercentEncoding(userId));
}

void ProfileRepositoryImpl::profileApi(const QString& userId, QObject* context, ProfileDone done) {
  api_.getGetApiResponse(profileUrl(apiBase_, userId), context,
                         [done = std::move(done)](const ApiResult& result) {
                           done(readReply<profile::ProfileModel>(result));
                         });
}

void ProfileRepositoryImpl::gameListApi(QObject* context, GameListDone done) {
  api_.getGetApiResponse(apiBase_ + QStringLiteral("/api/main-games-list"), context,
                         [done = std::move(done)](const ApiResult& result) {
                           done(readReply<profile::GameListModel>(result));
                         });
}

}  // namespace tamvi
