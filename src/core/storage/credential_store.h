#pragma once

#include <QString>

#include <functional>

namespace tamvi {

// The platform's protected store for secrets. Every call answers exactly once (possibly before
// it returns); no answer comes after the store is destroyed.
class CredentialStore {
 public:
  struct Result {
    bool ok = false;     // the operation worked (a missing entry is ok for read and remove)
    bool found = false;  // read: an entry exists
    QString value;       // read: the secret
    QString error;       // why it failed
  };
  using Done = std::function<void(const Result&)>;

  virtual ~CredentialStore() = default;
  virtual void read(const QString& key, Done done) = 0;
  virtual void write(const QString& key, const QString& value, Done done) = 0;
  virtual void remove(const QString& key, Done done) = 0;
};

}  // namespace tamvi
