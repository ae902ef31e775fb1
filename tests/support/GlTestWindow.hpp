// The render tests' window: one hidden window with a GL context for the whole test
// program (opening and closing contexts per test is slow under a software renderer).
// With no display it uses SDL's offscreen driver; PW_GL_ES=1 makes it an ES 3.0 context.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/GlWindow.hpp"

namespace pw::test {

class GlTestWindow {
 public:
  static constexpr int WIDTH = 320;
  static constexpr int HEIGHT = 180;

  /// The process's window, opened on first use; nullptr (with Error()) when no context
  /// could be made.
  static platform::render::gl::GlWindow* Get();
  static const std::string& Error();
};

/// RGBA8 pixels of the bound read framebuffer, bottom row first.
std::vector<std::uint8_t> ReadPixels(int width, int height);
/// Mean of (r + g + b) / 3 over the pixels, 0..255.
double MeanBrightness(const std::vector<std::uint8_t>& rgba);
/// Mean over the pixels of max(r, g, b) - min(r, g, b): 0 for a grey image.
double MeanChroma(const std::vector<std::uint8_t>& rgba);
/// Writes a PNG (for looking at a failing test's frame); false when it cannot.
bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace pw::test

/// Opens (once) the test window and makes its context current, or fails the test.
#define PW_REQUIRE_GL_WINDOW()                                          \
  do {                                                                  \
    if (::pw::test::GlTestWindow::Get() == nullptr)                     \
      FAIL() << "no GL context: " << ::pw::test::GlTestWindow::Error(); \
  } while (false)
