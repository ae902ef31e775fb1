// Static, process-wide game events. A publisher class owns each event; components
// subscribe handlers bound to one of their operations, and the owner raises it: every
// handler subscribed when the raise began runs at once, in subscription order, inside
// the raise. Subscriptions outlive scene loads; a handler whose component has been
// destroyed is never called, and such stale entries are dropped whenever the list is
// next changed, so they cannot pile up over many scene loads. Subscriptions belong to
// the engine they were made under (the process state): a new engine starts with every
// event unsubscribed, and a list left by an earlier one is dropped on its next change.
//
// Handler types are distinct per Tag, so a handler of one type cannot be subscribed to
// an event of another. Subscribe and unsubscribe swap in a changed copy of the list
// with compare-and-swap, so they are safe from any thread; raising runs on the main
// thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/ProcessState.hpp"

namespace pw::platform::core {

template <class Tag>
class EventHandler {
 public:
  EventHandler() = default;

  /// A handler bound to operation M of instance; if M is overridable, the override of
  /// the instance's own class runs.
  template <auto M, class C>
  static EventHandler Of(C* instance) {
    static_assert(std::is_base_of_v<Object, C>, "handlers bind to components or scene objects");
    EventHandler h;
    h._life = instance->LifeToken();
    h._object = instance;
    h._call = [](Object* o) { (static_cast<C*>(o)->*M)(); };
    h._key = &Key<M>;
    return h;
  }

  /// Whether the bound instance still exists.
  bool IsAlive() const { return _life && _life->target.load(std::memory_order_relaxed) != nullptr; }
  /// Calls the operation if the instance still exists.
  void operator()() const {
    if (IsAlive()) _call(_object);
  }
  /// Same instance and same operation.
  bool operator==(const EventHandler& other) const {
    return _life == other._life && _key == other._key;
  }

 private:
  template <auto M>
  static inline char Key = 0;  // a distinct address per operation

  std::shared_ptr<detail::Life> _life;
  Object* _object = nullptr;
  void (*_call)(Object*) = nullptr;
  const void* _key = nullptr;
};

/// Called before the handlers of a raise that reaches at least one live handler (the
/// runner's --events stream). Main thread only.
class EventTrace {
 public:
  using Hook = void (*)(const char* eventName);
  static void SetHook(Hook hook) { _hook = hook; }
  static Hook GetHook() { return _hook; }

 private:
  static inline Hook _hook = nullptr;
};

template <class Handler, class Owner>
class StaticEvent {
 public:
  using List = std::vector<Handler>;

  explicit constexpr StaticEvent(const char* name) : _name(name) {}
  StaticEvent(const StaticEvent&) = delete;
  StaticEvent& operator=(const StaticEvent&) = delete;

  const char* Name() const { return _name; }

  /// Appends the handler; subscribing twice makes two entries.
  void Subscribe(const Handler& handler) {
    Change([&](List& list) { list.push_back(handler); });
  }
  /// Removes the last entry equal to the handler; nothing if there is none.
  void Unsubscribe(const Handler& handler) {
    Change([&](List& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == handler) {
          list.erase(std::next(it).base());
          return;
        }
      }
    });
  }
  /// Whether a raise now would reach at least one live handler.
  bool HasSubscribers() const {
    auto list = Current();
    if (!list) return false;
    for (const Handler& h : list->handlers) {
      if (h.IsAlive()) return true;
    }
    return false;
  }
  /// Entries in the list now, stale ones included.
  std::size_t SubscriptionCount() const {
    auto list = Current();
    return list ? list->handlers.size() : 0;
  }

 private:
  friend Owner;

  /// The handlers, and the process state they were subscribed under.
  struct Subscriptions {
    std::uint64_t state = 0;
    List handlers;
  };

  /// Only the owning class raises its events.
  void Raise() const {
    std::shared_ptr<const Subscriptions> list = Current();  // the raise walks this list only
    if (!list || list->handlers.empty()) return;
    if (EventTrace::Hook hook = EventTrace::GetHook()) {
      for (const Handler& h : list->handlers) {
        if (h.IsAlive()) {
          hook(_name);
          break;
        }
      }
    }
    for (const Handler& h : list->handlers) h();
  }

  /// The list of the active process state, or nullptr.
  std::shared_ptr<const Subscriptions> Current() const {
    std::shared_ptr<const Subscriptions> list = _list.load();
    if (list && list->state != ProcessState::ActiveId()) return nullptr;
    return list;
  }

  template <class F>
  void Change(F&& change) {
    const std::uint64_t state = ProcessState::ActiveId();
    std::shared_ptr<const Subscriptions> current = _list.load();
    while (true) {
      auto next = std::make_shared<Subscriptions>();
      next->state = state;
      if (current && current->state == state) {
        next->handlers.reserve(current->handlers.size() + 1);
        for (const Handler& h : current->handlers) {
          if (h.IsAlive()) next->handlers.push_back(h);  // drop destroyed components' entries
        }
      }
      change(next->handlers);
      std::shared_ptr<const Subscriptions> replacement = std::move(next);
      if (_list.compare_exchange_weak(current, replacement)) return;
    }
  }

  const char* _name;
  std::atomic<std::shared_ptr<const Subscriptions>> _list;
};

}  // namespace pw::platform::core
