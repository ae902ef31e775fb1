// The pixels of the game's textures, before they go to the GPU: the generators that
// textures.json names ("solid", "propeller", "propeller_blur", "radial_glow",
// "trail_gradient") and image files read with stb_image. Generated pixels are linear;
// files are taken as sRGB (the GPU turns them linear when sampling). Plain CPU data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/render/Textures.hpp"

namespace pw::platform::render::gl {

struct TextureImage {
  int width = 0;
  int height = 0;
  /// RGBA8, bottom row first (as GL takes it).
  std::vector<std::uint8_t> rgba;
  /// Stored as sRGB (an image file) rather than linear.
  bool srgb = false;
  /// Some pixel is neither fully opaque nor fully clear: drawn blended on cards.
  bool softAlpha = false;
};

/// Runs the entry's generator; the error line names the texture and the problem when the
/// generator is unknown.
core::Result<TextureImage> GenerateTexture(const TextureDesc& desc);
/// Reads an image file (PNG, JPEG, ...); the error line names the file.
core::Result<TextureImage> LoadTextureFile(const std::filesystem::path& path);

}  // namespace pw::platform::render::gl
