// The main of the benchmark programs: every component type is registered first, as the
// program does before its first scene.
#include <benchmark/benchmark.h>

#include "platform/core/TypeRegistry.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "play/GameTypes.hpp"

int main(int argc, char** argv) {
  pw::play::RegisterGameTypes(pw::platform::core::TypeRegistry::Instance());
  pw::play::RegisterGameMeshes(pw::platform::render::MeshLibrary::Instance());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
