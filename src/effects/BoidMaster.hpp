// A flock of birds circling as scenery: the master creates its birds around itself when it
// starts and holds the settings every bird of the flock steers by. The birds read the
// settings each frame, so a change (the pickup sphere widening the neighbourhood) shows at
// once. Distances in metres, times in scaled seconds. Main thread only.
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::effects {

class BoidMaster : public platform::core::Component {
  PW_COMPONENT(BoidMaster)
 public:
  /// The bird prefab (prefabs/NAME.json) each bird is a copy of; it carries a BoidUnit and a
  /// collider on a layer of searchLayer. The master keeps one inactive copy of it as its
  /// child and copies that.
  std::string boidTemplate;
  /// Birds created when the master starts.
  int spawnCount = 10;
  /// Radius of the ball around the master in which birds are placed, metres.
  float spawnRadius = 100;
  /// Radius of a bird's neighbourhood, metres.
  float neighborDistance = 10;
  /// Mean flying speed, metres per second.
  float speed = 10;
  /// Relative speed variation by noise: at 1 a bird's speed runs from 0 to twice speed.
  float speedVariation = 1;
  /// How fast a bird turns towards its wanted heading, per second: each frame it covers
  /// the share 1 - e^(-rotationCoefficient * frame time) of the turn.
  float rotationCoefficient = 5;
  /// Physics layers searched for neighbours, a bit per layer (1 << 8 for layer 8).
  int searchLayer = 0;

  /// Creates one bird at a random point of the spawn ball and returns it; nullptr (with a
  /// logged line) when the prefab cannot be made.
  platform::core::SceneObject* Spawn();
  /// Creates one bird at a world position, turned a quarter of the way from the master's
  /// rotation towards a random one, as a sibling of the master (at the scene root when the
  /// master has no parent), and returns it; nullptr when the prefab cannot be made.
  platform::core::SceneObject* Spawn(const platform::math::Vec3& position);

  static void Describe(platform::core::TypeBuilder<BoidMaster>& t) {
    t.Field("boidTemplate", &BoidMaster::boidTemplate)
        .Field("spawnCount", &BoidMaster::spawnCount)
        .Limit(platform::core::limits::FLOCK_SIZE)
        .Field("spawnRadius", &BoidMaster::spawnRadius)
        .Limit(platform::core::limits::EXTENT)
        .Field("neighborDistance", &BoidMaster::neighborDistance)
        .Limit(platform::core::limits::EXTENT)
        .Field("speed", &BoidMaster::speed)
        .Field("speedVariation", &BoidMaster::speedVariation)
        .Field("rotationCoefficient", &BoidMaster::rotationCoefficient)
        .Field("searchLayer", &BoidMaster::searchLayer);
  }

 protected:
  void OnStart() override;

 private:
  /// The copy to make birds from: built from the prefab once and kept inactive under the
  /// master, since copying an object costs about a third of building one from the prefab.
  platform::core::SceneObject* Template();

  platform::core::Ref<platform::core::SceneObject> _template;
  std::string _templateName;  // the prefab _template was built from
};

}  // namespace pw::effects
