// The birds of the running game on a coarse grid of cells, for their neighbour search: a
// bird asks for the birds whose collider sphere touches its neighbourhood, and only the
// cells around it are looked at. The grid is laid out again at a bird's first question of
// a frame (or when birds came or went), into buffers it keeps, so a steady frame allocates
// nothing. Between two lay-outs a bird may fly on: each flight is added to the reach of the
// questions, so a bird is never missed for having left its cell. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "effects/BoidUnit.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::physics {
class SphereCollider;
}

namespace pw::effects::detail {

class BirdGrid {
 public:
  /// The grid of the running engine (made on first use).
  static BirdGrid& Current();
  /// The running engine's grid if it has one, else nullptr.
  static BirdGrid* Find();

  void Add(BoidUnit& bird);
  void Remove(BoidUnit& bird);
  /// A bird flew this many metres since the grid was laid out.
  void Moved(const BoidUnit& bird, float metres);

  using Found = BoidUnit::Found;
  /// Appends to out the birds other than self whose collider can be found by a query on
  /// the layers of layerMask (enabled, on an active object, a trigger only when queries
  /// see triggers) and whose sphere touches the ball (centre, radius), with the centre of
  /// that sphere; each once, in the grid's order (by cell, then by the bird's place in the
  /// grid). Returns how many it appended.
  int Neighbours(const BoidUnit& self, const platform::math::Vec3& centre, float radius,
                 int layerMask, std::vector<Found>& out);
  /// Whether a query on layerMask finds this bird's own collider.
  bool FindsItself(const BoidUnit& bird, int layerMask);

 private:
  struct Cell {
    std::int64_t key;
    int x, y, z;
    std::uint32_t bird;
  };
  /// A bird as the lay-out saw it.
  struct Seen {
    platform::math::Vec3 at{0, 0, 0};
    float radius = 0;  // its collider sphere's, metres
    float drift = 0;   // metres flown since
    const platform::physics::SphereCollider* collider = nullptr;
    const platform::core::SceneObject* object = nullptr;
    // The collider found on the object while its scene's components stayed the same.
    std::uint64_t colliderFoundAt = 0;
  };
  void LayOutIfDue();
  void LayOut();
  std::int64_t KeyOf(int x, int y, int z) const;
  int CellOf(float v) const;
  /// The first of the cells of this key, or -1.
  int FindCell(std::int64_t key) const;
  bool Findable(std::uint32_t index, int layerMask, bool triggers) const;
  void Consider(const BoidUnit& self, std::uint32_t index, const platform::math::Vec3& centre,
                float radius, int layerMask, bool triggers, std::vector<Found>& out,
                int& found) const;

  std::vector<BoidUnit*> _birds;
  std::vector<Seen> _seen;   // per bird, at the lay-out (its collider lives the frame through:
                             // destruction waits for the frame's end)
  std::vector<Cell> _cells;  // by key, then bird
  std::vector<int> _table;   // open addressing: key's hash to its first cell, -1 empty
  float _cellSize = 1;
  float _maxDrift = 0;
  float _maxRadius = 0;  // the largest collider sphere at the lay-out
  std::int64_t _laidOutFrame = -1;
  bool _changed = true;
};

}  // namespace pw::effects::detail
