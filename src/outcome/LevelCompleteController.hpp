// Decides what follows a completed level: the same level again, or a level chosen at
// random among build indices 1 to levelIndexLimit - 1.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::outcome {

class LevelCompleteController : public platform::core::Component {
  PW_COMPONENT(LevelCompleteController)
 public:
  bool restartCurrentScene = false;
  /// One above the highest level build index.
  int levelIndexLimit = 0;

  virtual void HandleLevelComplete();

  static void Describe(platform::core::TypeBuilder<LevelCompleteController>& t) {
    t.Field("restartCurrentScene", &LevelCompleteController::restartCurrentScene)
        .Field("levelIndexLimit", &LevelCompleteController::levelIndexLimit)
        .Method<&LevelCompleteController::HandleLevelComplete>("HandleLevelComplete");
  }
};

/// A random level build index in [1, levelIndexLimit); with a limit below 2, one warning
/// naming the caller and build index 1.
int ChooseRandomLevel(int levelIndexLimit, std::string_view who);

}  // namespace pw::outcome
