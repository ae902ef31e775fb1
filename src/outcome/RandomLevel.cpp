/*
 * Draws a build index once at start and keeps it, so repeated PlayGame calls load the same level.
 */
#include "outcome/RandomLevel.hpp"

#include "outcome/LevelCompleteController.hpp"
#include "platform/core/Engine.hpp"

namespace pw::outcome {

PW_DEFINE_COMPONENT(RandomLevel)

void RandomLevel::OnStart() {
  LevelNumber = ChooseRandomLevel(levelIndexLimit, "RandomLevel");
}

void RandomLevel::PlayGame() {
  platform::core::SceneManager::LoadScene(LevelNumber);
}

}  // namespace pw::outcome
