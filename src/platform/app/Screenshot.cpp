// Reading the frame back and writing it with stb_image_write.
#include "platform/app/Screenshot.hpp"

#include "platform/app/StampedPath.hpp"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace pw::platform::app {

// Copies the window's back buffer into memory, turns it into top-down RGB rows and writes them as
// a PNG. It needs a current GL context and must run after drawing but before the buffers are
// swapped, as the back buffer's content is undefined afterwards. The read framebuffer, read buffer
// and pack alignment stay as set here.
core::Result<void> SaveFramePng(const std::filesystem::path& file, int width, int height) {
  if (width < 1 || height < 1) {
    return core::Fail(file.string() + ": cannot save a screenshot of " + std::to_string(width) +
                      "x" + std::to_string(height) + " pixels");
  }
  std::error_code ec;
  // A bare file name has no parent folder to make, and ec then stays clear.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec)
    return core::Fail(file.string() + ": cannot make the screenshot's folder: " + ec.message());
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgba(w * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows start at the bottom, a PNG's at the top; the alpha of the screen means
  // nothing to a picture.
  std::vector<std::uint8_t> rgb(w * h * 3);
  for (std::size_t y = 0; y < h; ++y) {
    // With h = 3, picture row 0 takes GL row 2.
    const std::uint8_t* from = rgba.data() + (h - 1 - y) * w * 4;
    std::uint8_t* to = rgb.data() + y * w * 3;
    for (std::size_t x = 0; x < w; ++x) {
      to[x * 3] = from[x * 4];
      to[x * 3 + 1] = from[x * 4 + 1];
      to[x * 3 + 2] = from[x * 4 + 2];
    }
  }
  // Rows are packed without padding, so the stride is width * 3; a result of 0 means failure.
  if (stbi_write_png(file.string().c_str(), width, height, 3, rgb.data(), width * 3) == 0)
    return core::Fail(file.string() + ": cannot write the screenshot");
  return core::Ok();
}

std::filesystem::path NewScreenshotPath(const std::filesystem::path& dataDir, std::time_t now) {
  return NewStampedPath(dataDir / "screenshots", "paperwing", ".png", now);
}

}  // namespace pw::platform::app
