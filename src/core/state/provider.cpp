/*
 * Makes a holder on its first read, keeps it in a list and tears it down together with what was
 * built on it. obtain() returns the kept value or runs the recipe, and appends the entry only
 * after the recipe has returned, so whatever the recipe read comes earlier in the list.
 * disposeAt() relies on that order, and both invalidate() and disposeAll() go through it.
 */
#include "core/state/provider.h"

#include <QtGlobal>

#include <algorithm>

namespace tamvi {

ProviderContainer::~ProviderContainer() { disposeAll(); }

void* ProviderContainer::obtain(const ProviderBase* provider,
                                const std::function<MadeValue(ProviderRef&)>& make) {
  if (const int i = indexOf(provider); i >= 0) return entries_[i].made.value;
  // A provider being made has no entry yet, so a cycle would recurse without end. If A reads B and
  // B reads A, creating_ holds A and B when A is asked for again.
  if (std::find(creating_.begin(), creating_.end(), provider) != creating_.end()) {
    qFatal("provider cycle through %s", provider->name());
  }
  creating_.push_back(provider);
  ProviderRef ref(*this);
  auto over = overrides_.find(provider);
  MadeValue made = over != overrides_.end() ? over->second(ref) : make(ref);
  creating_.pop_back();
  entries_.push_back(Entry{provider, made, std::move(ref.hooks_), std::move(ref.dependsOn_)});
  return made.value;
}

int ProviderContainer::indexOf(const ProviderBase* provider) const {
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    if (entries_[i].provider == provider) return i;
  }
  return -1;
}

void ProviderContainer::disposeAt(int i) {
  // Dependants were made after what they read, so they sit later in the list: dispose those
  // first, newest first, then this one.
  const ProviderBase* target = entries_[i].provider;
  for (int j = static_cast<int>(entries_.size()) - 1; j > i; --j) {
    // A dispose hook run by the nested call may have invalidated further entries, leaving j past
    // the end.
    if (j >= static_cast<int>(entries_.size())) continue;
    const auto& deps = entries_[j].dependsOn;
    if (std::find(deps.begin(), deps.end(), target) != deps.end()) disposeAt(j);
  }
  const int at = indexOf(target);
  // The entry leaves the list before its hooks run, so exists() is already false for it while its
  // value still lives.
  Entry entry = std::move(entries_[at]);
  entries_.erase(entries_.begin() + at);
  for (auto& hook : entry.disposeHooks) hook();
  entry.made.destroy(entry.made.value);
}

void ProviderContainer::invalidate(const ProviderBase& provider) {
  if (const int i = indexOf(&provider); i >= 0) disposeAt(i);
}

void ProviderContainer::disposeAll() {
  while (!entries_.empty()) disposeAt(static_cast<int>(entries_.size()) - 1);
}

}  // namespace tamvi
