// The layer matrix, and queries forwarded to the active scene's world.
#include "platform/physics/Physics.hpp"

#include <array>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/math/Vector.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/detail/World.hpp"

namespace pw::platform::physics {
namespace {

// Keeps the physics settings of the process state and prepares queries for the active scene's
// world. The layer matrix is one row of bits per layer, kept symmetric, with a version that grows
// when its contents change. Raycast and OverlapSphere check and limit their arguments here, then
// hand the search to the world; without a current system, an active scene or a world for it, they
// find nothing.
constexpr int LAYERS = core::SceneObject::LAYER_COUNT;

struct Settings {
  // Starts from all ones, since zeroed rows would mean that no pair collides.
  Settings() { rows.fill(0xffffffffu); }
  /// Row a: a bit per layer that a collides with.
  std::array<std::uint32_t, LAYERS> rows{};
  std::uint64_t matrixVersion = 0;
  math::Vec3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
};

Settings& State() {
  return core::ProcessState::Slot<Settings>();
}

std::array<std::uint32_t, LAYERS>& Matrix() {
  return State().rows;
}

bool ValidLayer(int layer) {
  return layer >= 0 && layer < LAYERS;
}

}  // namespace

detail::World* Physics::ActiveWorld() {
  PhysicsSystem* system = PhysicsSystem::Current();
  core::Scene* scene = core::SceneManager::ActiveScene();
  if (system == nullptr || scene == nullptr) return nullptr;
  return system->FindWorld(*scene);
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    core::Log::Warning("Physics.SetLayerCollision: layers are 0 to 31, not " + std::to_string(a) +
                       " and " + std::to_string(b));
    return;
  }
  auto& rows = Matrix();
  const std::uint32_t bitA = 1u << a, bitB = 1u << b;
  const std::uint32_t oldA = rows[static_cast<std::size_t>(a)];
  if (collide) {
    // Both rows change, so that either order of the pair gives the same answer: for a = 1 and b =
    // 3, row 1 gains the value 8 and row 3 the value 2.
    rows[static_cast<std::size_t>(a)] |= bitB;
    rows[static_cast<std::size_t>(b)] |= bitA;
  } else {
    rows[static_cast<std::size_t>(a)] &= ~bitB;
    rows[static_cast<std::size_t>(b)] &= ~bitA;
  }
  // Comparing row a is enough, because row b mirrors the same pair. A call that changes nothing
  // leaves the version as it was.
  if (rows[static_cast<std::size_t>(a)] != oldA) State().matrixVersion++;
}

bool Physics::LayersCollide(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (Matrix()[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

// The version rises once per row that differed, so a single reset can add more than one.
void Physics::ResetLayerCollisions() {
  for (auto& row : Matrix()) {
    if (row != 0xffffffffu) {
      row = 0xffffffffu;
      State().matrixVersion++;
    }
  }
}

std::uint64_t Physics::LayerMatrixVersion() {
  return State().matrixVersion;
}

math::Vec3 Physics::Gravity() {
  return State().gravity;
}

void Physics::SetGravity(const math::Vec3& gravity) {
  State().gravity = gravity;
}

bool& Physics::QueriesHitTriggersSlot() {
  return State().queriesHitTriggers;
}

std::uint32_t Physics::LayerCollisionMask(int layer) {
  return ValidLayer(layer) ? Matrix()[static_cast<std::size_t>(layer)] : 0u;
}

bool Physics::Raycast(const math::Vec3& origin, const math::Vec3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask) {
  const float length = math::Magnitude(direction);
  // The negated comparisons also refuse NaN, which fails every ordered comparison. On this path
  // hit is left untouched.
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return false;
  detail::World* world = ActiveWorld();
  if (world == nullptr) return false;
  detail::World::RayQuery query;
  query.origin = origin;
  // The world gets a unit direction, whatever length the caller gave: (0, 0, 5) becomes (0, 0, 1).
  query.direction = direction / length;
  query.maxDistance = std::min(maxDistance, MAX_QUERY_DISTANCE);  // also catches infinity
  query.layerMask = layerMask;
  query.hitTriggers = queriesHitTriggers;
  return world->Raycast(query, hit);
}

int Physics::OverlapSphere(const math::Vec3& center, float radius,
                           std::vector<core::Ref<core::SceneObject>>& out, int layerMask) {
  // Cleared before the checks, so a call that returns 0 early leaves no old results in out.
  out.clear();
  if (!(radius >= 0.0f)) return 0;
  detail::World* world = ActiveWorld();
  if (world == nullptr) return 0;
  return world->OverlapSphere(center, std::min(radius, MAX_QUERY_DISTANCE), out, layerMask,
                              queriesHitTriggers);
}

}  // namespace pw::platform::physics
