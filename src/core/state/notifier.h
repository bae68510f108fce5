#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tamvi {

namespace detail {
struct ListenerSlot {
  std::function<void(const void*)> call;
  QPointer<QObject> owner;
  bool hasOwner = false;
  bool removed = false;
};
}  // namespace detail

// A handle on one listener. It does not end the listener when dropped: listeners end with their
// owner object (a widget unsubscribes by being destroyed), or with cancel().
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::ListenerSlot> slot) : slot_(std::move(slot)) {}
  void cancel() {
    if (auto slot = slot_.lock()) slot->removed = true;
    slot_.reset();
  }
  bool isActive() const {
    auto slot = slot_.lock();
    return slot && !slot->removed && (!slot->hasOwner || !slot->owner.isNull());
  }

 private:
  std::weak_ptr<detail::ListenerSlot> slot_;
};

// Owns one immutable state value and replaces it whole. Every publish reaches every whole-state
// listener (even when the value did not change); a selector hears only changes of its slice. A
// publish made by a listener is delivered after the current round, so listeners see publishes
// in order and each sees the value of the publish it is told about.
template <typename State>
class Notifier : public QObject {
 public:
  using StateType = State;
  explicit Notifier(State initial = State{}) : state_(std::move(initial)) {}

  const State& state() const { return state_; }

  Subscription listen(QObject* owner, std::function<void(const State&)> listener) {
    auto slot = std::make_shared<detail::ListenerSlot>();
    slot->call = [listener = std::move(listener)](const void* value) {
      listener(*static_cast<const State*>(value));
    };
    slot->owner = owner;
    slot->hasOwner = owner != nullptr;
    slots_.push_back(slot);
    return Subscription(slot);
  }

  // Calls `listener` with the new slice whenever `selector`'s result changes.
  template <typename Selector, typename Listener>
  Subscription select(QObject* owner, Selector selector, Listener listener) {
    using Slice = std::decay_t<std::invoke_result_t<Selector, const State&>>;
    auto last = std::make_shared<Slice>(selector(state_));
    return listen(owner, [selector = std::move(selector), listener = std::move(listener),
                          last](const State& state) {
      Slice next = selector(state);
      if (next == *last) return;
      *last = next;
      listener(*last);
    });
  }

  int listenerCount() const {
    int count = 0;
    for (const auto& slot : slots_) {
      if (!slot->removed && (!slot->hasOwner || !slot->owner.isNull())) ++count;
    }
    return count;
  }

 protected:
  // Publishes the state with one field replaced, for a holder whose state has no copyWith.
  template <typename Member, typename Value>
  void setField(Member field, Value&& value) {
    State next = state_;
    next.*field = std::forward<Value>(value);
    setState(std::move(next));
  }

  void setState(State next) {
    state_ = std::move(next);
    pending_.push_back(state_);
    if (dispatching_) return;
    dispatching_ = true;
    while (!pending_.empty()) {
      const State published = std::move(pending_.front());
      pending_.pop_front();
      const auto snapshot = slots_;  // listeners added during the round hear the next publish
      for (const auto& slot : snapshot) {
        if (slot->removed || (slot->hasOwner && slot->owner.isNull())) continue;
        slot->call(&published);
      }
      prune();
    }
    dispatching_ = false;
  }

 private:
  void prune() {
    std::erase_if(slots_, [](const auto& slot) {
      return slot->removed || (slot->hasOwner && slot->owner.isNull());
    });
  }

  State state_;
  std::vector<std::shared_ptr<detail::ListenerSlot>> slots_;
  std::deque<State> pending_;
  bool dispatching_ = false;
};

}  // namespace tamvi
