// The physics service of the frame loop: one Bullet world per loaded scene, stepped once
// per physics step after the components' fixed-step calls, and the contact calls of that
// step delivered right after it. Main thread only.
//
//   core::Engine engine(content);
//   physics::PhysicsSystem physics(engine);
//   engine.AddSystem(physics);                // the runner gives it its place in the frame
//
// Per step, in this order: poses that game code moved (and kinematic moves) go in, wheels
// push, Bullet makes exactly one internal step of the step length, our damping is applied,
// poses come out to the transforms, triggers are tested, and the collision and trigger
// calls gathered in the step are delivered.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.hpp"

namespace pw::platform::physics {

namespace detail {
class World;
}

class PhysicsSystem final : public core::EngineSystem {
 public:
  /// Becomes the current physics system of the engine; whoever made it adds it to the
  /// engine (it takes itself out again when it goes, if the engine is still there).
  explicit PhysicsSystem(core::Engine& engine);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The physics system of the running engine, or nullptr (physics components then stay
  /// inert, with one warning).
  static PhysicsSystem* Current() { return _current; }

  void FixedStep(core::Scene& scene, float stepSeconds) override;
  void SceneLoaded(core::Scene& scene) override;
  void SceneUnloading(core::Scene& scene) override;

  /// How far the frame is between the last physics step and the next one, [0, 1): the
  /// fraction to draw bodies at (RigidBody::InterpolatedPose). Read it after the fixed
  /// steps of a frame.
  float StepFraction() const;
  /// Internal Bullet steps made so far, in every world (one per FixedStep).
  std::int64_t StepCount() const { return _stepCount; }
  /// The floor the benchmarks measure a frame against: one internal step of Bullet's world
  /// of the scene and nothing else (no poses in or out, no wheels, contacts or triggers).
  void StepBulletAlone(core::Scene& scene, float stepSeconds);

 private:
  friend class RigidBody;
  friend class Collider;
  friend class WheelCollider;
  friend class Physics;
  friend class detail::World;

  /// The world of a scene, made when first asked for.
  detail::World& WorldFor(core::Scene& scene);
  detail::World* FindWorld(const core::Scene& scene) const;

  static inline PhysicsSystem* _current = nullptr;
  core::Engine* _engine;
  std::vector<std::pair<const core::Scene*, std::unique_ptr<detail::World>>> _worlds;
  std::int64_t _stepCount = 0;
};

}  // namespace pw::platform::physics
