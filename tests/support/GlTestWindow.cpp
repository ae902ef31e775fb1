// The render tests' shared window and pixel helpers.
#include "support/GlTestWindow.hpp"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

namespace pw::test {

namespace {
// Outcome of the one attempt to open the window: afterwards either window is set or error holds
// the reason, and tried stops later tests from repeating a failed attempt.
struct State {
  std::unique_ptr<platform::render::gl::GlWindow> window;
  std::string error;
  bool tried = false;
};
State& TheState() {
  // Built on the first call and kept until exit, so Get and Error share one attempt.
  static State state;
  return state;
}
}  // namespace

platform::render::gl::GlWindow* GlTestWindow::Get() {
  State& s = TheState();
  if (!s.tried) {
    s.tried = true;
    platform::render::gl::WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    auto opened = platform::render::gl::GlWindow::Create(options);
    if (opened.ok()) {
      s.window = std::move(*opened);
    } else {
      s.error = opened.Error();
    }
  }
  return s.window.get();
}

const std::string& GlTestWindow::Error() {
  return TheState().error;
}

std::vector<std::uint8_t> ReadPixels(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
  // Rows get no padding, matching the buffer's size; an alignment of 8 would pad rows of odd width
  // past its end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

double MeanBrightness(const std::vector<std::uint8_t>& rgba) {
  double sum = 0;
  // Alpha is left out, and the bound skips an incomplete last pixel.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
    sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
  return rgba.empty() ? 0 : sum / static_cast<double>(rgba.size() / 4);
}

double MeanChroma(const std::vector<std::uint8_t>& rgba) {
  double sum = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    // For example, (200, 50, 80) adds 200 - 50 = 150.
    auto [lo, hi] = std::minmax({rgba[i], rgba[i + 1], rgba[i + 2]});
    sum += hi - lo;
  }
  return rgba.empty() ? 0 : sum / static_cast<double>(rgba.size() / 4);
}

bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
             int height) {
  // ReadPixels gives the bottom row first, while PNG stores the top first. The setting is global
  // to stb and stays on.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace pw::test
