// The atlas sprites baked once into one single-channel texture of signed distances:
// 128 texels per sprite height, the distance to the edge stored in +-SPREAD texels
// round 0.5, with a gutter round each cell so filtering never reads a neighbour. The
// shader turns the distance into coverage one pixel wide at any scale, so edges stay
// sharp from icon size to full screen. Main thread, GL context current.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pw::platform::ui::draw::detail {

/// Texture coordinates of a sprite's frame (its whole picture), bottom-left to top-right.
struct AtlasCell {
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 0.0f;
  float v1 = 0.0f;
};

class SpriteAtlas {
 public:
  static constexpr int CELL_HEIGHT = 128;
  static constexpr int GUTTER = 8;
  /// Texels of distance either side of the edge that the 0..255 range holds.
  static constexpr float SPREAD = 8.0f;
  static constexpr int WIDTH = 1024;

  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  /// Bakes every atlas sprite of ProceduralSprites() into texels (no GL needed).
  void Bake();
  /// Uploads the baked texels into a texture.
  void Upload();

  /// The cell of ProceduralSprites()[index]; all zero for sprites not in the atlas.
  const AtlasCell& Cell(std::size_t spriteIndex) const { return _cells[spriteIndex]; }
  GLuint Texture() const { return _texture; }
  int Height() const { return _height; }
  /// WIDTH x Height() texels, bottom row first.
  const std::vector<std::uint8_t>& Texels() const { return _texels; }

 private:
  std::vector<AtlasCell> _cells;
  std::vector<std::uint8_t> _texels;
  int _height = 0;
  GLuint _texture = 0;
};

}  // namespace pw::platform::ui::draw::detail
