// Test fixture for physics: a headless game with the physics system, a static floor whose
// top is at y = 0, helpers that make box bodies and run whole physics steps, and a
// component that lists the contact calls its object hears.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/TestGame.hpp"

namespace pw::test {

/// Lists the contact calls of its object in order, with the partner's names and the step.
class ContactRecorder : public platform::core::Component {
 public:
  struct Entry {
    std::string call;   // "begin", "end", "enter", "leave"
    std::string other;  // Collision::other or TriggerContact::other
    std::string part;   // Collision::otherCollider or TriggerContact::otherBody
    float impulse;
    std::int64_t step;  // PhysicsSystem::StepCount() when heard
  };
  std::vector<Entry> entries;

  /// Only the entries of this call, in order.
  std::vector<Entry> Of(const std::string& call) const {
    std::vector<Entry> out;
    for (const Entry& e : entries) {
      if (e.call == call) out.push_back(e);
    }
    return out;
  }
  /// "call:other" for every entry, in order.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.call + ":" + e.other);
    return out;
  }

 protected:
  void OnCollisionBegin(const platform::core::Collision& c) override {
    Add("begin", c.other, c.otherCollider, c.impulse);
  }
  void OnCollisionEnd(const platform::core::Collision& c) override {
    Add("end", c.other, c.otherCollider, c.impulse);
  }
  void OnTriggerEnter(const platform::core::TriggerContact& c) override {
    Add("enter", c.other, c.otherBody, 0);
  }
  void OnTriggerLeave(const platform::core::TriggerContact& c) override {
    Add("leave", c.other, c.otherBody, 0);
  }

 private:
  static std::string NameOf(const platform::core::Ref<platform::core::SceneObject>& ref) {
    return ref ? ref->Name() : std::string("(none)");
  }
  void Add(const char* call, const platform::core::Ref<platform::core::SceneObject>& other,
           const platform::core::Ref<platform::core::SceneObject>& part, float impulse) {
    auto* physics = platform::physics::PhysicsSystem::Current();
    entries.push_back(
        Entry{call, NameOf(other), NameOf(part), impulse, physics ? physics->StepCount() : -1});
  }
};

/// A scene with the physics system and a floor. Steps are 0.02 s unless a test changes
/// Time::SetFixedDeltaTime; Steps and Simulate run one physics step per frame.
class PhysicsWorldFixture {
 public:
  PhysicsWorldFixture()
      : scene((game.engine.AddSystem(physics), game.NewScene("Physics"))), floor(MakeFloor()) {}

  /// Runs n frames of exactly one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) game.engine.RunFrame(platform::core::Time::FixedDeltaTime());
  }
  /// Runs the whole physics steps that fit in this many seconds.
  void Simulate(double seconds) {
    Steps(static_cast<int>(
        std::lround(seconds / static_cast<double>(platform::core::Time::FixedDeltaTime()))));
  }

  /// A dynamic box body of full extents size and mass kg, its object's origin at position.
  platform::physics::RigidBody& MakeBox(const platform::math::Vec3& position,
                                        const platform::math::Vec3& size = {1, 1, 1},
                                        float mass = 1, const std::string& name = "Box") {
    platform::core::SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<platform::physics::BoxCollider>().size = size;
    auto& body = o.AddComponent<platform::physics::RigidBody>();
    body.SetMass(mass);
    return body;
  }

  /// A static box whose top face is at y = 0, 200 m across.
  platform::core::SceneObject& MakeFloor() {
    platform::core::SceneObject& o = scene.CreateObject("Floor");
    o.GetTransform().SetPosition({0, -1, 0});
    o.AddComponent<platform::physics::BoxCollider>().size = {200, 2, 200};
    return o;
  }

  TestGame game;
  platform::physics::PhysicsSystem physics{game.engine};
  platform::core::Scene& scene;
  platform::core::SceneObject& floor;
};

}  // namespace pw::test
