// The slots of the process state and which state is the active one.
#include "platform/core/ProcessState.hpp"

namespace pw::platform::core {

namespace {

std::atomic<std::uint64_t> nextId{1};
std::atomic<std::size_t> nextIndex{0};

}  // namespace

ProcessState& ProcessState::Spare() {
  static ProcessState spare{SpareTag{}};
  return spare;
}

ProcessState* ProcessState::_active = nullptr;
std::atomic<std::uint64_t> ProcessState::_activeId{0};

ProcessState::ProcessState() : _id(nextId.fetch_add(1, std::memory_order_relaxed)) {}

ProcessState::~ProcessState() {
  Clear();
}

ProcessState& ProcessState::Active() {
  return _active != nullptr ? *_active : Spare();
}

void ProcessState::SetActive(ProcessState* state) {
  _active = state;
  _activeId.store(Active().Id(), std::memory_order_release);
}

std::size_t ProcessState::NextIndex() {
  return nextIndex.fetch_add(1, std::memory_order_relaxed);
}

void* ProcessState::Make(std::size_t index, void* (*create)(), void (*destroy)(void*)) {
  void* data = create();  // first: a slot may ask for other slots as it is made
  if (index >= _slots.size()) _slots.resize(index + 1);
  _slots[index] = Entry{data, destroy};
  _created.push_back(index);
  return data;
}

void ProcessState::Clear() {
  // Newest first; a slot's destructor may still read an older one.
  while (!_created.empty()) {
    const std::size_t index = _created.back();
    _created.pop_back();
    Entry entry = _slots[index];
    _slots[index] = Entry{};
    if (entry.data != nullptr) entry.destroy(entry.data);
  }
}

}  // namespace pw::platform::core
