#pragma once

#include "core/storage/credential_store.h"

#include <QHash>

#include <functional>
#include <vector>

namespace tamvi::test {

// An in-memory credential store that can be told to fail, for the paths a real store cannot be
// made to take. Answers come at once, or, with `holdAnswers`, when flush() is called.
class MemoryCredentialStore final : public CredentialStore {
 public:
  void read(const QString& key, Done done) override {
    answer([=, this] {
      if (failReads) return done({false, false, {}, "read refused"});
      done({true, entries.contains(key), entries.value(key), {}});
    });
  }
  void write(const QString& key, const QString& value, Done done) override {
    answer([=, this] {
      if (failWrites) return done({false, false, {}, "write refused"});
      entries.insert(key, value);
      done({true, false, {}, {}});
    });
  }
  void remove(const QString& key, Done done) override {
    answer([=, this] {
      if (failWrites) return done({false, false, {}, "remove refused"});
      entries.remove(key);
      done({true, false, {}, {}});
    });
  }
  void flush() {
    auto now = std::move(held_);
    held_.clear();
    for (auto& step : now) step();
  }

  QHash<QString, QString> entries;
  bool failReads = false;
  bool failWrites = false;
  bool holdAnswers = false;

 private:
  void answer(std::function<void()> step) {
    if (holdAnswers) {
      held_.push_back(std::move(step));
    } else {
      step();
    }
  }
  std::vector<std::function<void()>> held_;
};

}  // namespace tamvi::test
