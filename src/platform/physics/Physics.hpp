// The game's questions to the physics world of the active scene (ray casts, sphere
// overlaps), the layer collision matrix and gravity. Queries see colliders where the last
// physics step (or the last SetPosition) left them. The matrix, gravity and the trigger
// choice live in the process state: each engine starts with the defaults. Main thread
// only.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/math/Types.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace pw::platform::physics {

namespace detail {
class World;
}

class Physics {
 public:
  /// Every layer.
  static constexpr int ALL_LAYERS = -1;
  /// Every layer but IGNORE_RAYCAST_LAYER (2): -5.
  static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << core::SceneObject::IGNORE_RAYCAST_LAYER);
  /// Rays and overlaps longer or larger than this are cut to it (metres).
  static constexpr float MAX_QUERY_DISTANCE = 1e6f;

 private:
  static bool& QueriesHitTriggersSlot();

 public:
  /// Whether ray casts and sphere overlaps report trigger colliders (default true).
  static inline core::StateValue<bool, &Physics::QueriesHitTriggersSlot> queriesHitTriggers;

  /// The nearest collider along the ray from origin in direction (any length; a zero
  /// direction hits nothing) within maxDistance metres, on a layer of layerMask (a bit per
  /// layer). Fills hit and returns true when there is one.
  static bool Raycast(const math::Vec3& origin, const math::Vec3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = DEFAULT_RAYCAST_LAYERS);

  /// Clears out and adds the object of every collider on a layer of layerMask that overlaps
  /// the sphere (touching counts), each object once. Returns how many. Allocates nothing
  /// once out has the capacity.
  static int OverlapSphere(const math::Vec3& center, float radius,
                           std::vector<core::Ref<core::SceneObject>>& out,
                           int layerMask = ALL_LAYERS);

  /// Whether colliders on layers a and b collide (0..31; both orders are the same pair).
  /// Takes effect from the next physics step. Default: every pair collides.
  static void SetLayerCollision(int a, int b, bool collide);
  static bool LayersCollide(int a, int b);
  /// Every pair back to colliding.
  static void ResetLayerCollisions();
  /// The layers that layer collides with, a bit per layer.
  static std::uint32_t LayerCollisionMask(int layer);
  /// Counts changes of the matrix, so worlds know to refilter.
  static std::uint64_t LayerMatrixVersion();

  /// m/s^2; default (0, -9.81, 0). Takes effect from the next physics step.
  static math::Vec3 Gravity();
  static void SetGravity(const math::Vec3& gravity);

 private:
  /// The world of the active scene, or nullptr.
  static detail::World* ActiveWorld();
};

}  // namespace pw::platform::physics
