// The window's context: it opens headless, and shaders build for the context's API.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <optional>
#include <string>

#include "platform/render/gl/GlProgram.hpp"
#include "support/GlTestWindow.hpp"

namespace pw::platform::render::gl {
namespace {

TEST(GlWindow, OpensAContextAndClearsItsFrame) {
  // Has to come first: the next line dereferences what Get() returns.
  PW_REQUIRE_GL_WINDOW();
  GlWindow& window = *test::GlTestWindow::Get();
  EXPECT_EQ(window.IsEs(), EsRequestedByEnvironment());
  // OpenGL ES contexts begin their version string with "OpenGL ES", which gives a check on IsEs()
  // that is independent of the window's own answer.
  std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_EQ(version.find("OpenGL ES") != std::string::npos, window.IsEs()) << version;
  // Framebuffer 0 is the window's own. Binding it and setting the viewport keeps the test from
  // depending on state left in the shared context.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, test::GlTestWindow::WIDTH, test::GlTestWindow::HEIGHT);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<std::uint8_t> pixels = test::ReadPixels(4, 4);
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[1], 0);
}

TEST(GlWindow, GivesTheSoftwareRendererHalfTheProcessorsUnlessThePlayerChose) {
  struct Case {
    const char* given;
    int cpus;
    std::optional<int> threads;
  };
  // With nothing given the result is half the processors, rounded down and held between 2 and 8:
  // 15 gives 7, 64 gives 8, 1 gives 2. A given value, even an empty one, yields no number, so the
  // player's choice stands.
  for (const Case& c : {Case{nullptr, 15, 7}, Case{nullptr, 16, 8}, Case{nullptr, 64, 8},
                        Case{nullptr, 2, 2}, Case{nullptr, 1, 2}, Case{"3", 15, std::nullopt},
                        Case{"32", 4, std::nullopt}, Case{"", 15, std::nullopt}}) {
    EXPECT_EQ(SoftwareRendererThreads(c.given, c.cpus), c.threads)
        << (c.given != nullptr ? c.given : "unset") << " on " << c.cpus << " processors";
  }
}

TEST(GlProgram, BuildsForTheContextAndNamesTheStageThatFails) {
  PW_REQUIRE_GL_WINDOW();
  bool es = test::GlTestWindow::Get()->IsEs();
  GlProgram program;
  auto built = program.Build("flat", es, "in vec2 p; void main() { gl_Position = vec4(p, 0, 1); }",
                             "out vec4 fragColor; void main() { fragColor = vec4(1); }", {"p"});
  EXPECT_TRUE(built.ok()) << built.Error();
  GlProgram broken;
  // The vertex stage is valid and only the fragment stage uses an undeclared name, so the error
  // must point at the fragment stage.
  built = broken.Build("broken", es, "void main() { gl_Position = vec4(0); }",
                       "out vec4 fragColor; void main() { fragColor = oops; }", {});
  ASSERT_FALSE(built.ok());
  EXPECT_NE(built.Error().find("shader 'broken': fragment stage:"), std::string::npos)
      << built.Error();
}

}  // namespace
}  // namespace pw::platform::render::gl
