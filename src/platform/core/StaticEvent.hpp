// Static, process-wide game events. A publisher class owns each event; components
// subscribe handlers bound to one of their operations, and the owner raises it: every
// handler subscribed when the raise began runs at once, in subscription order, inside
// the raise. Subscriptions outlive scene loads; a handler whose component has been
// destroyed is never called, and such stale entries are dropped whenever the list is
// next changed, so they cannot pile up over many scene loads.
//
// Handler types are distinct per Tag, so a handler of one type cannot be subscribed to
// an event of another. Subscribe and unsubscribe swap in a changed copy of the list
// with compare-and-swap, so they are safe from any thread; raising runs on the main
// thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.hpp"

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
    auto list = _list.load();
    if (!list) return false;
    for (const Handler& h : *list) {
      if (h.IsAlive()) return true;
    }
    return false;
  }
  /// Entries in the list now, stale ones included.
  std::size_t SubscriptionCount() const {
    auto list = _list.load();
    return list ? list->size() : 0;
  }

 private:
  friend Owner;

  /// Only the owning class raises its events.
  void Raise() const {
    std::shared_ptr<const List> list = _list.load();  // the raise walks this list only
    if (!list || list->empty()) return;
    if (EventTrace::Hook hook = EventTrace::GetHook()) {
      for (const Handler& h : *list) {
        if (h.IsAlive()) {
          hook(_name);
          break;
        }
      }
    }
    for (const Handler& h : *list) h();
  }

  template <class F>
  void Change(F&& change) {
    std::shared_ptr<const List> current = _list.load();
    while (true) {
      auto next = std::make_shared<List>();
      if (current) {
        next->reserve(current->size() + 1);
        for (const Handler& h : *current) {
          if (h.IsAlive()) next->push_back(h);  // drop subscriptions of destroyed components
        }
      }
      change(*next);
      std::shared_ptr<const List> replacement = std::move(next);
      if (_list.compare_exchange_weak(current, replacement)) return;
    }
  }

  const char* _name;
  std::atomic<std::shared_ptr<const List>> _list;
};

}  // namespace pw::platform::core
