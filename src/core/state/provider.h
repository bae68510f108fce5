#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace tamvi {

class ProviderContainer;
class ProviderRef;

class ProviderBase {
 public:
  explicit ProviderBase(const char* name) : name_(name) {}
  ProviderBase(const ProviderBase&) = delete;
  ProviderBase& operator=(const ProviderBase&) = delete;
  const char* name() const { return name_; }

 private:
  const char* name_;
};

// A named recipe for one holder or service. Define each as an `inline const` in the header of
// what it provides; the container makes the value on first read.
template <typename T>
class Provider final : public ProviderBase {
 public:
  using Factory = std::function<std::unique_ptr<T>(ProviderRef&)>;
  Provider(const char* name, Factory factory) : ProviderBase(name), factory_(std::move(factory)) {}
  const Factory& factory() const { return factory_; }

 private:
  Factory factory_;
};

struct MadeValue {
  void* value;
  void (*destroy)(void*);
};

// What a recipe is given: read other holders (recording the dependency) and dispose hooks.
class ProviderRef {
 public:
  explicit ProviderRef(ProviderContainer& container) : container_(container) {}

  ProviderContainer& container() { return container_; }
  template <typename T>
  T& read(const Provider<T>& provider);
  // Runs when the holder is disposed, before it is destroyed.
  void onDispose(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }

 private:
  friend class ProviderContainer;
  ProviderContainer& container_;
  std::vector<std::function<void()>> hooks_;
  std::vector<const ProviderBase*> dependsOn_;
};

// Creates holders on first use, keeps them until invalidated or disposed, and disposes them in
// reverse order of creation. A holder that read another while being made depends on it:
// invalidating the one it read disposes it too, so no holder keeps a reference to a dead one.
class ProviderContainer {
 public:
  ProviderContainer() = default;
  ~ProviderContainer();
  ProviderContainer(const ProviderContainer&) = delete;
  ProviderContainer& operator=(const ProviderContainer&) = delete;

  template <typename T>
  T& read(const Provider<T>& provider) {
    return *static_cast<T*>(obtain(&provider, [&provider](ProviderRef& ref) {
      T* raw = provider.factory()(ref).release();
      return MadeValue{raw, [](void* p) { delete static_cast<T*>(p); }};
    }));
  }

  // Replaces a provider's recipe before its first read; for tests and for the app root's wiring.
  template <typename T, typename Factory>
  void overrideWith(const Provider<T>& provider, Factory factory) {
    overrides_[&provider] = [factory = std::move(factory)](ProviderRef& ref) {
      std::unique_ptr<T> made = factory(ref);
      return MadeValue{made.release(), [](void* p) { delete static_cast<T*>(p); }};
    };
  }
  // Serves an object that the caller owns and keeps alive.
  template <typename T>
  void overrideWithValue(const Provider<T>& provider, T& value) {
    overrides_[&provider] = [&value](ProviderRef&) { return MadeValue{&value, [](void*) {}}; };
  }

  bool exists(const ProviderBase& provider) const { return indexOf(&provider) >= 0; }
  // Disposes the holder and its dependants; the next read makes a new one.
  void invalidate(const ProviderBase& provider);
  void disposeAll();

 private:
  struct Entry {
    const ProviderBase* provider;
    MadeValue made;
    std::vector<std::function<void()>> disposeHooks;
    std::vector<const ProviderBase*> dependsOn;
  };
  void* obtain(const ProviderBase* provider, const std::function<MadeValue(ProviderRef&)>& make);
  int indexOf(const ProviderBase* provider) const;
  void disposeAt(int i);

  std::vector<Entry> entries_;  // in order of creation
  std::vector<const ProviderBase*> creating_;
  std::unordered_map<const ProviderBase*, std::function<MadeValue(ProviderRef&)>> overrides_;
};

template <typename T>
T& ProviderRef::read(const Provider<T>& provider) {
  T& value = container_.read(provider);
  dependsOn_.push_back(&provider);
  return value;
}

}  // namespace tamvi
