// The birds' grid: laid out once a frame, asked by every bird.
#include "effects/detail/BirdGrid.hpp"

#include <algorithm>
#include <cmath>

#include "effects/BoidMaster.hpp"
#include "effects/BoidUnit.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Vector.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace pw::effects::detail {

using namespace platform::core;
using namespace platform::math;
using platform::physics::Physics;
using platform::physics::SphereCollider;

namespace {

/// Cells along an axis are numbered in 21 bits around 0: a million metres each way at a
/// cell of one metre, which is as far as a scene places anything.
constexpr int CELL_RANGE = 1 << 20;
constexpr float MIN_CELL = 1.0f;

/// Up to this many birds, a question walks the whole sorted list of cells (a few compares
/// each) instead of looking up the cells around it: the same birds in the same order.
constexpr std::size_t WALK_ALL_CELLS_UP_TO = 64;

float LargestAxis(const Vec3& v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

BirdGrid& BirdGrid::Current() {
  return ProcessState::Slot<BirdGrid>();
}

BirdGrid* BirdGrid::Find() {
  return ProcessState::Active().Find<BirdGrid>();
}

void BirdGrid::Add(BoidUnit& bird) {
  if (bird._gridIndex >= 0) return;
  bird._gridIndex = static_cast<int>(_birds.size());
  _birds.push_back(&bird);
  _seen.emplace_back();
  _changed = true;
}

void BirdGrid::Remove(BoidUnit& bird) {
  const int index = bird._gridIndex;
  if (index < 0 || index >= static_cast<int>(_birds.size()) || _birds[index] != &bird) return;
  _birds[index] = _birds.back();
  _birds[index]->_gridIndex = index;
  _birds.pop_back();
  _seen.pop_back();
  bird._gridIndex = -1;
  _changed = true;
}

void BirdGrid::Moved(const BoidUnit& bird, float metres) {
  const int index = bird._gridIndex;
  if (index < 0 || index >= static_cast<int>(_birds.size()) || _changed) return;
  float& drift = _seen[static_cast<std::size_t>(index)].drift;
  drift += std::fabs(metres);
  _maxDrift = std::max(_maxDrift, drift);
}

bool BirdGrid::Findable(std::uint32_t index, int layerMask, bool triggers) const {
  const Seen& seen = _seen[index];
  const SphereCollider* collider = seen.collider;
  if (collider == nullptr || !collider->IsActiveAndEnabled()) return false;
  if (collider->isTrigger && !triggers) return false;
  return (layerMask & (1 << seen.object->Layer())) != 0;
}

bool BirdGrid::FindsItself(const BoidUnit& bird, int layerMask) {
  LayOutIfDue();
  const int index = bird._gridIndex;
  if (index < 0 || index >= static_cast<int>(_birds.size()) || _birds[index] != &bird) return false;
  return Findable(static_cast<std::uint32_t>(index), layerMask, Physics::queriesHitTriggers);
}

int BirdGrid::CellOf(float v) const {
  const float cell = std::floor(v / _cellSize);
  if (!(cell > -CELL_RANGE)) return -CELL_RANGE;
  if (!(cell < CELL_RANGE - 1)) return CELL_RANGE - 1;
  return static_cast<int>(cell);
}

std::int64_t BirdGrid::KeyOf(int x, int y, int z) const {
  auto part = [](int v) { return static_cast<std::int64_t>(v + CELL_RANGE); };
  return (part(x) << 42) | (part(y) << 21) | part(z);
}

namespace {
std::size_t HashOf(std::int64_t key) {
  auto h = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}
}  // namespace

int BirdGrid::FindCell(std::int64_t key) const {
  const std::size_t mask = _table.size() - 1;
  for (std::size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
    const int first = _table[slot];
    if (first < 0 || _cells[static_cast<std::size_t>(first)].key == key) return first;
  }
}

void BirdGrid::LayOutIfDue() {
  if (_changed || _laidOutFrame != Time::FrameCount()) LayOut();
}

void BirdGrid::LayOut() {
  // The same birds as at the last lay-out: their cells in its order are nearly sorted.
  const bool sameBirds = !_changed && _cells.size() == _birds.size();
  _laidOutFrame = Time::FrameCount();
  _changed = false;
  _maxDrift = 0;
  float reach = MIN_CELL;
  _maxRadius = 0;
  for (std::size_t i = 0; i < _birds.size(); ++i) {
    const BoidUnit* bird = _birds[i];
    Seen& seen = _seen[i];
    const SceneObject& object = bird->Owner();
    const Transform& t = object.GetTransform();
    // The collider a query finds the bird by: the first sphere on its object. It stays the
    // one while no component came or went, unless it is being destroyed.
    const std::uint64_t changes = object.GetScene().Changes();
    if (seen.object != &object || seen.colliderFoundAt != changes ||
        (seen.collider != nullptr && seen.collider->IsDestroying())) {
      seen.object = &object;
      seen.collider = object.GetComponent<SphereCollider>();
      seen.colliderFoundAt = changes;
    }
    seen.drift = 0;
    seen.radius = 0;
    if (seen.collider != nullptr) {
      seen.radius = seen.collider->radius * LargestAxis(t.LossyScale());
      _maxRadius = std::max(_maxRadius, seen.radius);
      seen.at = seen.collider->center == VEC3_ZERO ? t.Position()
                                                   : t.TransformPoint(seen.collider->center);
    } else {
      seen.at = t.Position();
    }
    if (const BoidMaster* master = bird->master.Get()) {
      reach = std::max(reach, master->neighborDistance);
    }
  }
  // Twice the widest reach: a question's box spans at most two cells along each axis
  // (eight look-ups) while the birds' drift stays below half a cell.
  const float cell = 2.0f * (reach + _maxRadius);
  _cellSize = std::isfinite(cell) ? cell : MIN_CELL;
  auto place = [this](std::uint32_t bird) {
    const Vec3& p = _seen[bird].at;
    const int x = CellOf(p.x), y = CellOf(p.y), z = CellOf(p.z);
    return Cell{KeyOf(x, y, z), x, y, z, bird};
  };
  auto before = [](const Cell& a, const Cell& b) {
    return a.key != b.key ? a.key < b.key : a.bird < b.bird;
  };
  if (sameBirds) {
    // Most birds keep their cell from one frame to the next: a pass of insertion sort.
    for (Cell& c : _cells) c = place(c.bird);
    for (std::size_t i = 1; i < _cells.size(); ++i) {
      const Cell c = _cells[i];
      std::size_t j = i;
      for (; j > 0 && before(c, _cells[j - 1]); --j) _cells[j] = _cells[j - 1];
      _cells[j] = c;
    }
  } else {
    _cells.clear();
    for (std::uint32_t i = 0; i < _birds.size(); ++i) _cells.push_back(place(i));
    std::sort(_cells.begin(), _cells.end(), before);
  }
  std::size_t size = 16;
  while (size < 2 * _cells.size()) size *= 2;
  _table.assign(size, -1);
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    if (i > 0 && _cells[i].key == _cells[i - 1].key) continue;
    std::size_t slot = HashOf(_cells[i].key) & mask;
    while (_table[slot] >= 0) slot = (slot + 1) & mask;
    _table[slot] = static_cast<int>(i);
  }
}

// Asked for every candidate of every question: made part of each loop that asks.
[[gnu::always_inline]] inline void BirdGrid::Consider(const BoidUnit& self, std::uint32_t index,
                                                      const Vec3& centre, float radius,
                                                      int layerMask, bool triggers,
                                                      std::vector<Found>& out, int& found) const {
  const Seen& seen = _seen[index];
  // Where it was at the lay-out, and how far it can have flown since: most are too far.
  const float farthest = radius + seen.radius + seen.drift;
  const Vec3 was = seen.at - centre;
  if (Dot(was, was) > farthest * farthest) return;
  const BoidUnit* bird = _birds[index];
  if (bird == &self || bird->IsDestroying() || bird->Owner().IsDestroying()) return;
  if (!Findable(index, layerMask, triggers)) return;
  const Transform& t = seen.object->GetTransform();
  const Vec3 at =
      seen.collider->center == VEC3_ZERO ? t.Position() : t.TransformPoint(seen.collider->center);
  const float reach = radius + seen.radius;
  const Vec3 d = at - centre;
  if (Dot(d, d) > reach * reach) return;
  out.push_back(Found{bird, at});
  found++;
}

int BirdGrid::Neighbours(const BoidUnit& self, const Vec3& centre, float radius, int layerMask,
                         std::vector<Found>& out) {
  if (!(radius >= 0.0f)) return 0;
  LayOutIfDue();
  const bool triggers = Physics::queriesHitTriggers;
  int found = 0;
  // Any bird whose sphere touches the ball was, at the lay-out, within this of the centre.
  // The radius may have grown since (a collected sphere widens the flock's neighbourhood).
  const float reach = radius + _maxRadius + _maxDrift;
  const int x0 = CellOf(centre.x - reach), x1 = CellOf(centre.x + reach);
  const int y0 = CellOf(centre.y - reach), y1 = CellOf(centre.y + reach);
  const int z0 = CellOf(centre.z - reach), z1 = CellOf(centre.z + reach);
  const double cells = (double(x1) - x0 + 1) * (double(y1) - y0 + 1) * (double(z1) - z0 + 1);
  if (!std::isfinite(reach) || cells > static_cast<double>(_birds.size())) {
    // A neighbourhood wider than the flock's spread: every bird is a candidate.
    for (std::uint32_t i = 0; i < _birds.size(); ++i) {
      Consider(self, i, centre, radius, layerMask, triggers, out, found);
    }
    return found;
  }
  if (_cells.size() <= WALK_ALL_CELLS_UP_TO) {
    // The cells are sorted by key, which orders them as the look-ups below visit them, and
    // those of one x lie together.
    auto c = std::lower_bound(_cells.begin(), _cells.end(), x0,
                              [](const Cell& cell, int x) { return cell.x < x; });
    for (; c != _cells.end() && c->x <= x1; ++c) {
      if (c->y < y0 || c->y > y1 || c->z < z0 || c->z > z1) continue;
      Consider(self, c->bird, centre, radius, layerMask, triggers, out, found);
    }
    return found;
  }
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      for (int z = z0; z <= z1; ++z) {
        const std::int64_t key = KeyOf(x, y, z);
        const int first = FindCell(key);
        if (first < 0) continue;
        for (std::size_t i = static_cast<std::size_t>(first);
             i < _cells.size() && _cells[i].key == key; ++i) {
          Consider(self, _cells[i].bird, centre, radius, layerMask, triggers, out, found);
        }
      }
    }
  }
  return found;
}

}  // namespace pw::effects::detail
