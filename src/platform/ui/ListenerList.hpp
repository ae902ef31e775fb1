// Code listeners of a UI control (a button's click, a slider's new value), each with an
// id to remove it by. Listeners added or removed while the list is being called take
// effect from the next call. Main thread only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace pw::platform::ui {

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  /// Returns the listener's id (above 0), or 0 for an empty function, which is not kept.
  int Add(Listener listener) {
    if (!listener) return 0;
    _items.emplace_back(_nextId, std::move(listener));
    return _nextId++;
  }
  /// False when no listener has this id.
  bool Remove(int id) {
    return std::erase_if(_items, [id](const auto& item) { return item.first == id; }) > 0;
  }
  void Clear() { _items.clear(); }
  int Count() const { return static_cast<int>(_items.size()); }

  /// Calls every listener in the order they were added.
  void Invoke(Args... args) const {
    if (_items.empty()) return;
    const auto copy = _items;
    for (const auto& item : copy) item.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> _items;
  int _nextId = 1;
};

}  // namespace pw::platform::ui
