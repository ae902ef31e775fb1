// Picks a random level when it starts, and loads it when PlayGame is called (the boot
// scene and the game-completed screen use it).
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::outcome {

class RandomLevel : public platform::core::Component {
  PW_COMPONENT(RandomLevel)
 public:
  /// Build index that PlayGame loads; chosen when the component starts.
  int LevelNumber = 0;
  /// One above the highest level build index.
  int levelIndexLimit = 0;

  void PlayGame();

  static void Describe(platform::core::TypeBuilder<RandomLevel>& t) {
    t.Field("levelIndexLimit", &RandomLevel::levelIndexLimit)
        .Method<&RandomLevel::PlayGame>("PlayGame");
  }

 protected:
  void OnStart() override;
};

}  // namespace pw::outcome
