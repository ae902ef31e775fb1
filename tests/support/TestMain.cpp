// The main of the test programs: every component type is registered before the first
// test, as the program registers them before its first scene.
#include <gtest/gtest.h>

#include "platform/core/TypeRegistry.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "play/GameTypes.hpp"

int main(int argc, char** argv) {
  pw::play::RegisterGameTypes(pw::platform::core::TypeRegistry::Instance());
  pw::play::RegisterGameMeshes(pw::platform::render::MeshLibrary::Instance());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
