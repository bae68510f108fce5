/*
 * Turns each read, write or remove into one QtKeychain job and the job's outcome into a Result. An
 * operation builds its job with makeJob(), connects the handler and only then starts it, so the
 * finish cannot be missed. jobs_ is both the jobs' parent and the connections' context, so a
 * destroyed store answers nothing more.
 */
#include "core/storage/keychain_credential_store.h"

#include <qt6keychain/keychain.h>

namespace tamvi {
namespace {

template <typename JobType>
JobType* makeJob(const QString& service, const QString& key, QObject* parent) {
  auto* job = new JobType(service, parent);
  // The job deletes itself after it has finished; the handlers read its result during the signal,
  // and nothing may keep the pointer longer.
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key);
  return job;
}

}  // namespace

void KeychainCredentialStore::read(const QString& key, Done done) {
  auto* job = makeJob<QKeychain::ReadPasswordJob>(service_, key, &jobs_);
  QObject::connect(job, &QKeychain::Job::finished, &jobs_, [job, done = std::move(done)] {
    Result result;
    // A missing entry is an answer, not a failure: EntryNotFound gives ok true and found false,
    // whereas a denied access gives false for both and an error text.
    result.ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
    result.found = job->error() == QKeychain::NoError;
    if (result.found) result.value = job->textData();
    if (!result.ok) result.error = job->errorString();
    done(result);
  });
  job->start();
}

void KeychainCredentialStore::write(const QString& key, const QString& value, Done done) {
  auto* job = makeJob<QKeychain::WritePasswordJob>(service_, key, &jobs_);
  job->setTextData(value);
  QObject::connect(job, &QKeychain::Job::finished, &jobs_, [job, done = std::move(done)] {
    Result result;
    result.ok = job->error() == QKeychain::NoError;
    if (!result.ok) result.error = job->errorString();
    done(result);
  });
  job->start();
}

void KeychainCredentialStore::remove(const QString& key, Done done) {
  auto* job = makeJob<QKeychain::DeletePasswordJob>(service_, key, &jobs_);
  QObject::connect(job, &QKeychain::Job::finished, &jobs_, [job, done = std::move(done)] {
    Result result;
    // An entry that is already gone is what the caller wanted, so it counts as success here,
    // unlike in write().
    result.ok = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
    if (!result.ok) result.error = job->errorString();
    done(result);
  });
  job->start();
}

}  // namespace tamvi

// The keychain module's entry: what core/storage/credential_module.h loads.
extern "C" Q_DECL_EXPORT tamvi::CredentialStore* tamvi_credential_store(const QString& service) {
  return new tamvi::KeychainCredentialStore(service);
}
