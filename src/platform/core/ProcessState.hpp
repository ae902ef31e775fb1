// The game's process-wide data: the clock, the devices, the named axes, the screen and
// quality settings, the cameras and listeners, the canvas size, the current preferences
// store, the layer matrix and so on. The static facades (Time, VirtualInput, Screen,
// Canvas::ScreenHeight(), ...) keep their calls; the data behind them lives here.
//
// Every engine owns one ProcessState and makes it the active one for its lifetime, so a
// new engine starts from start-up values and its data goes when it goes: a test makes an
// engine and knows nothing of the statics behind the facades. With no engine alive, the
// facades use the process's spare state (tools and tests that need no engine).
//
// A folder cannot name the types of the folders above it, so the state holds slots: each
// holder defines its own slot struct next to its code (usually private to its .cpp) and
// reaches it with ProcessState::Slot<T>(), which makes it on first use. Slots are
// destroyed together, newest first, when the state goes.
//
// Main thread only (slots are made and read there); ActiveId() may be read from any
// thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw::platform::core {

class ProcessState {
 public:
  ProcessState();
  ~ProcessState();
  ProcessState(const ProcessState&) = delete;
  ProcessState& operator=(const ProcessState&) = delete;

  /// The current engine's state; with no engine, the process's spare state.
  static ProcessState& Active();
  /// The active state's slot of type T, made (value-initialised) on first use.
  template <class T>
  static T& Slot() {
    return Active().Get<T>();
  }

  /// This state's slot of type T, made on first use.
  template <class T>
  T& Get() {
    const std::size_t index = IndexOf<T>();
    if (index < _slots.size() && _slots[index].data != nullptr) {
      return *static_cast<T*>(_slots[index].data);
    }
    return *static_cast<T*>(Make(
        index, [] { return static_cast<void*>(new T()); },
        [](void* p) { delete static_cast<T*>(p); }));
  }

  /// This state's slot of type T if it has been made, else nullptr (for destructors,
  /// which should not make a slot just to leave it).
  template <class T>
  T* Find() {
    const std::size_t index = IndexOf<T>();
    return index < _slots.size() ? static_cast<T*>(_slots[index].data) : nullptr;
  }

  /// Destroys every slot, newest first; slots asked for afterwards start afresh.
  void Clear();

  /// A number no other state of this process has: data kept outside the slots (the
  /// static events' handler lists) is stamped with it and read as empty under another.
  std::uint64_t Id() const { return _id; }
  /// The active state's Id().
  static std::uint64_t ActiveId() { return _activeId.load(std::memory_order_acquire); }

 private:
  friend class Engine;
  /// nullptr: back to the spare state.
  static void SetActive(ProcessState* state);
  /// The state of no engine; its Id() is 0.
  static ProcessState& Spare();
  struct SpareTag {};
  explicit ProcessState(SpareTag) : _id(0) {}

  struct Entry {
    void* data = nullptr;
    void (*destroy)(void*) = nullptr;
  };

  static std::size_t NextIndex();
  template <class T>
  static std::size_t IndexOf() {
    static const std::size_t index = NextIndex();
    return index;
  }
  void* Make(std::size_t index, void* (*create)(), void (*destroy)(void*));

  static ProcessState* _active;
  static std::atomic<std::uint64_t> _activeId;
  std::uint64_t _id;
  std::vector<Entry> _slots;          // by the slot type's index
  std::vector<std::size_t> _created;  // indices in the order the slots were made
};

/// A value in a slot read and written as if it were a static data member, so a facade
/// keeps `Holder::flag = true` and `if (Holder::flag)`: `static inline
/// StateValue<bool, &Holder::FlagSlot> flag;` with `static bool& FlagSlot();`.
template <class T, T& (*Get)()>
class StateValue {
 public:
  StateValue() = default;
  StateValue(const StateValue&) = delete;
  operator T() const { return Get(); }  // NOLINT: reads like the plain value it was
  StateValue& operator=(T value) {
    Get() = value;
    return *this;
  }
  StateValue& operator=(const StateValue& other) {
    Get() = static_cast<T>(other);
    return *this;
  }
};

}  // namespace pw::platform::core
