// A level built in code, without physics: an aeroplane tagged "Player" with its take-off
// detector, a runway, the fuel model, the revive provider and a few pickup spheres. Tests
// land, leave the runway and collect spheres by making the contact calls the physics
// would make.
#pragma once

#include <vector>

#include "events/TakeOffPublisher.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "pickups/FuelController.hpp"
#include "pickups/PickupSphere.hpp"
#include "support/TestGame.hpp"

namespace pw::test {

class MiniLevel {
 public:
  explicit MiniLevel(TestGame& game, int spheres = 3) : _game(game) {
    using namespace platform::core;
    Scene& scene = game.NewScene("MiniLevel");
    aeroplane = &scene.CreateObject("Aeroplane");
    aeroplane->SetTag("Player");
    takeOff = &aeroplane->AddComponent<events::TakeOffPublisher>();
    runway = &scene.CreateObject("Runway");
    runway->SetTag("TakeOffPlatform");
    SceneObject& gameObject = scene.CreateObject("Game");
    fuel = &gameObject.AddComponent<pickups::FuelController>();
    revive = &gameObject.AddComponent<outcome::RevivePermissionProvider>();
    revive->bypassAdsProvider = true;
    for (int i = 0; i < spheres; ++i) {
      SceneObject& s = scene.CreateObject("Sphere" + std::to_string(i));
      sphereObjects.push_back(&s);
      pickups.push_back(&s.AddComponent<pickups::PickupSphere>());
      pickups.back()->sphere = &scene.CreateObject("Body", &s);
    }
  }

  void Land() { platform::core::ComponentCalls::CollisionBegin(*takeOff, ContactWithRunway()); }
  void Leave() { platform::core::ComponentCalls::CollisionEnd(*takeOff, ContactWithRunway()); }
  /// On the runway from the first frame, off it after a second and a half.
  void TakeOff() {
    _game.Frames(1);
    Land();
    _game.Seconds(1.5);
    Leave();
  }
  /// The aeroplane flies into sphere i.
  void Collect(int i) {
    platform::core::TriggerContact contact;
    contact.other = aeroplane;
    contact.otherBody = aeroplane;
    platform::core::ComponentCalls::TriggerEnter(*pickups[static_cast<std::size_t>(i)], contact);
  }

  platform::core::SceneObject* aeroplane = nullptr;
  platform::core::SceneObject* runway = nullptr;
  events::TakeOffPublisher* takeOff = nullptr;
  pickups::FuelController* fuel = nullptr;
  outcome::RevivePermissionProvider* revive = nullptr;
  std::vector<platform::core::SceneObject*> sphereObjects;
  std::vector<pickups::PickupSphere*> pickups;

 private:
  platform::core::Collision ContactWithRunway() const {
    platform::core::Collision c;
    c.other = runway;
    c.otherCollider = runway;
    c.impulse = 1;
    return c;
  }
  TestGame& _game;
};

}  // namespace pw::test
