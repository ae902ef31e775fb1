// The physics system's worlds and its place in the frame.
#include "platform/physics/PhysicsSystem.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/detail/World.hpp"

namespace pw::platform::physics {

// Keeps one world per scene and passes the engine's calls on to it. SceneLoaded makes the world
// through WorldFor, the step calls look it up and do nothing when there is none, and
// SceneUnloading destroys it. A newly constructed system becomes the current one even if another
// already was.
PhysicsSystem::PhysicsSystem(core::Engine& engine) : _engine(&engine) {
  if (_current != nullptr) {
    core::Log::Warning("a second physics system replaces the first as the current one");
  }
  _current = this;
}

PhysicsSystem::~PhysicsSystem() {
  // An engine that went first has already unloaded its scene and forgotten its systems.
  if (core::Engine::Current() == _engine) _engine->RemoveSystem(*this);
  _worlds.clear();  // whatever is still in a world becomes inert
  // A later system may have taken over as current, and it must stay so when this one goes.
  if (_current == this) _current = nullptr;
}

void PhysicsSystem::FixedStep(core::Scene& scene, float stepSeconds) {
  if (detail::World* world = FindWorld(scene)) world->Step(stepSeconds);
}

void PhysicsSystem::StepBulletAlone(core::Scene& scene, float stepSeconds) {
  if (detail::World* world = FindWorld(scene)) world->StepBulletAlone(stepSeconds);
}

float PhysicsSystem::StepFraction() const {
  // With a step of 0.02 s and 0.005 s accumulated, the fraction is 0.25. The clamp holds it at 1
  // when more than a step has piled up.
  const double step = static_cast<double>(core::Time::FixedDeltaTime());
  return static_cast<float>(std::clamp(core::Time::FixedStepAccumulator() / step, 0.0, 1.0));
}

void PhysicsSystem::SceneLoaded(core::Scene& scene) {
  WorldFor(scene);
}

void PhysicsSystem::SceneUnloading(core::Scene& scene) {
  std::erase_if(_worlds, [&scene](const auto& entry) { return entry.first == &scene; });
}

detail::World& PhysicsSystem::WorldFor(core::Scene& scene) {
  if (detail::World* world = FindWorld(scene)) return *world;
  // The world is held by pointer, so references handed out earlier stay valid when the vector
  // grows.
  _worlds.emplace_back(&scene, std::make_unique<detail::World>(scene, *this));
  return *_worlds.back().second;
}

detail::World* PhysicsSystem::FindWorld(const core::Scene& scene) const {
  for (const auto& [s, world] : _worlds) {
    if (s == &scene) return world.get();
  }
  return nullptr;
}

}  // namespace pw::platform::physics
