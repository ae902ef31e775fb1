// The main of the render test programs. `--gl-es` runs every test on an OpenGL ES 3.0
// context (the phones' API) instead of OpenGL 3.3 core; ctest registers each program
// both ways. Mesa's software renderer gets a few threads per program, so that ctest's
// parallel runs do not starve each other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/TypeRegistry.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "play/GameTypes.hpp"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's llvmpipe leaks two small blocks from its generated shader code on the first draw
// call (seen with a bare triangle and a trivial shader; the stack ends in the JIT code,
// so no suppression can name it). Leak checking stays on for every other test program;
// here it is off, for this program and for the game it starts in a window.
extern "C" int __lsan_is_turned_off() {
  return 1;
}
#endif

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gl-es") == 0) setenv("PW_GL_ES", "1", 1);
  }
  setenv("LP_NUM_THREADS", "4", 0);
#if defined(__SANITIZE_ADDRESS__)
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string options = asan != nullptr ? std::string(asan) + ":" : std::string();
  setenv("ASAN_OPTIONS", (options + "detect_leaks=0").c_str(), 1);
#endif
  pw::play::RegisterGameTypes(pw::platform::core::TypeRegistry::Instance());
  pw::play::RegisterGameMeshes(pw::platform::render::MeshLibrary::Instance());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
