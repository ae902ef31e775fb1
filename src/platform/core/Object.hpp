// Base of everything that lives in a scene (scene objects and components), and
// Ref<T>, the liveness-checked handle that game code keeps across frames.
// A Ref to a destroyed target reads as empty; it never dangles. Main thread only.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "platform/core/Assert.hpp"

namespace pw::platform::core {

class Object;

namespace detail {
/// Shared between an object and every handle to it; cleared when the object dies.
struct Life {
  explicit Life(Object* t) : target(t) {}
  std::atomic<Object*> target;
};
}  // namespace detail

class Object {
 public:
  Object() : _life(std::make_shared<detail::Life>(this)) {}
  virtual ~Object() { _life->target.store(nullptr, std::memory_order_relaxed); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The token that handles share with this object.
  const std::shared_ptr<detail::Life>& LifeToken() const { return _life; }

 private:
  std::shared_ptr<detail::Life> _life;
};

/// A handle to a scene object or component that may be destroyed while held.
/// Get() returns nullptr once the target is gone (destroyed at the end of a frame,
/// or unloaded with its scene).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _life(target ? static_cast<const Object*>(target)->LifeToken() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    Object* target = _life ? _life->target.load(std::memory_order_relaxed) : nullptr;
    return static_cast<T*>(target);
  }
  /// Only after checking that the handle is not empty; an empty one stops the program
  /// (PW_ASSERT) rather than touch freed memory.
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = Get();
    PW_ASSERT(target != nullptr,
              "an empty Ref dereferenced: its target was never set or has been destroyed; "
              "check the Ref (if (ref), IsEmpty()) before using its target");
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsEmpty() const { return Get() == nullptr; }
  void Reset() { _life.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<detail::Life> _life;
};

}  // namespace pw::platform::core
