// SpriteAtlas: packing the atlas sprites in rows, sampling their distance functions, and
// the texture. The bake is the same every time, so a process does it once.
#include "platform/ui/draw/detail/SpriteAtlas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/draw/ProceduralSprites.hpp"
#include "platform/ui/draw/detail/SpriteShapes.hpp"

namespace pw::platform::ui::draw::detail {

namespace {

// Packs the atlas sprites into rows, samples each one's distance function into bytes and hands the
// result to GL. BakeAll does the work into a Baked, which Bake keeps for the whole process and
// copies into the object. Upload sends the object's texels and height, so Bake must run first.
struct Baked {
  std::vector<AtlasCell> cells;
  std::vector<std::uint8_t> texels;
  int height = 0;
};

Baked BakeAll() {
  constexpr int G = SpriteAtlas::GUTTER;
  constexpr int H = SpriteAtlas::CELL_HEIGHT;
  const auto sprites = ProceduralSprites();
  Baked baked;
  // One cell per sprite, packed or not, so cells share their index with ProceduralSprites().
  baked.cells.resize(sprites.size());

  struct Place {
    std::size_t index;
    int x, y, width;
  };
  // Places are settled first, because the texel buffer and the v coordinates both need the final
  // height.
  std::vector<Place> places;
  int x = 0;
  int y = 0;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    if (sprites[i].shape != SpriteShape::Atlas) continue;
    const int width = static_cast<int>(std::lround(sprites[i].aspect * H));
    // A square sprite takes 128 + 16 = 144 texels, so seven fill 1008 of 1024 and an eighth starts
    // a new row.
    if (x + width + 2 * G > SpriteAtlas::WIDTH) {
      x = 0;
      y += H + 2 * G;
    }
    places.push_back({i, x, y, width});
    x += width + 2 * G;
  }
  baked.height = y + H + 2 * G;
  baked.texels.assign(static_cast<std::size_t>(SpriteAtlas::WIDTH * baked.height), 0);

  const float unitsPerTexel = 2.0f / H;
  for (const Place& p : places) {
    const ProceduralSprite& sprite = sprites[p.index];
    const SpriteDistance distance = AtlasSpriteShape(sprite.name);
    for (int ty = 0; ty < H + 2 * G; ++ty) {
      for (int tx = 0; tx < p.width + 2 * G; ++tx) {
        // Samples at texel centres, gutter included, so the distance field carries on past the
        // frame.
        const math::Vec2 point{(static_cast<float>(tx - G) + 0.5f) * unitsPerTexel - sprite.aspect,
                               (static_cast<float>(ty - G) + 0.5f) * unitsPerTexel - 1.0f};
        // A name without a shape counts as far outside, which stores 0 throughout its cell.
        const float texels = distance != nullptr ? distance(point) / unitsPerTexel : 1e3f;
        // The edge gives 0.5, 4 texels inside gives 0.75 (stored as 191), and 8 or more outside
        // gives 0.
        const float value = std::clamp(0.5f - texels / (2.0f * SpriteAtlas::SPREAD), 0.0f, 1.0f);
        baked.texels[static_cast<std::size_t>((p.y + ty) * SpriteAtlas::WIDTH + p.x + tx)] =
            static_cast<std::uint8_t>(std::lround(value * 255.0f));
      }
    }
    const float w = SpriteAtlas::WIDTH;
    const auto h = static_cast<float>(baked.height);
    // The cell leaves out the gutter: a square sprite at x = 0 spans u from 8/1024 to 136/1024.
    baked.cells[p.index] =
        AtlasCell{static_cast<float>(p.x + G) / w, static_cast<float>(p.y + G) / h,
                  static_cast<float>(p.x + G + p.width) / w, static_cast<float>(p.y + G + H) / h};
  }
  return baked;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() {
  if (_texture != 0) glDeleteTextures(1, &_texture);
}

void SpriteAtlas::Bake() {
  static const Baked baked = BakeAll();
  _cells = baked.cells;
  _texels = baked.texels;
  _height = baked.height;
}

void SpriteAtlas::Upload() {
  // A repeated Upload refills the same texture.
  if (_texture == 0) glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, WIDTH, _height, 0, GL_RED, GL_UNSIGNED_BYTE,
               _texels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // There are no mipmaps, and GL's default minifying filter would need them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace pw::platform::ui::draw::detail
