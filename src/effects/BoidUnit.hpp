// One bird of a flock. Every frame it looks for the birds within its master's
// neighbourhood (the birds whose collider sphere, on the master's search layers, touches
// it: the grid of the game's birds answers), steers by the three
// flocking rules with the master counted as one extra neighbour, and flies forward at a
// speed that varies with noise. It is moved by setting its transform; its collider is only
// there to be found. Distances in metres, times in scaled seconds. Main thread only.
//
// Cases the rules leave open:
//   - No collider found at all (n = 0: the bird's own collider is not on the search layers
//     or not yet in the world, queries skip triggers, or the neighbourhood is negative):
//     n is taken as 1, so the bird steers as a lone bird does, towards the master and
//     along its heading.
//   - A neighbour exactly on the bird's position (d = 0): there is no way to push away
//     from it, so it adds nothing to separation; it still counts for alignment and
//     cohesion.
//   - A direction of zero length (the pulls cancel): the wanted heading is world forward,
//     which is what the shortest arc from (0, 0, 1) onto no direction gives.
#pragma once

#include <vector>

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::effects {

class BoidMaster;
namespace detail {
class BirdGrid;
}

class BoidUnit : public platform::core::Component {
  PW_COMPONENT(BoidUnit)
 public:
  /// The flock this bird belongs to; set when the master creates the bird. A bird without
  /// a master stays where it is.
  platform::core::Ref<BoidMaster> master;

  /// What the bird's neighbourhood asks of it this frame.
  struct Steering {
    /// Sum of the pushes away from each neighbour, each of length 0 to 1.
    platform::math::Vec3 separation{0, 0, 0};
    /// Mean heading of the neighbours and the master.
    platform::math::Vec3 alignment{0, 0, 0};
    /// Unit direction towards the centre of the neighbours and the master (zero on it).
    platform::math::Vec3 cohesionDirection{0, 0, 0};
    /// Birds found in the neighbourhood, this one included.
    int found = 0;

    platform::math::Vec3 Direction() const { return separation + alignment + cohesionDirection; }
  };

  /// Looks around from where the bird is now; without a master it finds nothing and feels
  /// no pull.
  Steering Sense();
  /// One frame of flight: turns towards the wanted heading and moves forward. dt in scaled
  /// seconds, noise in [0, 1] (0.5 flies at the master's speed). Nothing without a master.
  void Fly(float dt, float noise);

  /// The push on a bird at p away from a neighbour at other: length 1 when touching, 0 at
  /// neighborDistance and beyond; zero when other is at p.
  static platform::math::Vec3 Separation(const platform::math::Vec3& p,
                                         const platform::math::Vec3& other, float neighborDistance);

  static void Describe(platform::core::TypeBuilder<BoidUnit>& t);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  friend class detail::BirdGrid;
  /// A neighbour found, and where it was found.
  struct Found {
    const BoidUnit* bird;
    platform::math::Vec3 at;
  };
  /// The neighbours found, kept so that a frame allocates nothing.
  std::vector<Found> _found;
  int _gridIndex = -1;  // place in the grid of the game's birds
};

}  // namespace pw::effects
