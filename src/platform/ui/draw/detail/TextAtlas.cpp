// TextAtlas: shelf packing and uploads.
#include "platform/ui/draw/detail/TextAtlas.hpp"

#include <algorithm>

namespace pw::platform::ui::draw::detail {

namespace {
// Empty texels between slots, so linear filtering of a turned label never reads its
// neighbour.
constexpr int GAP = 2;

int RoundUp(int v, int step) {
  return (v + step - 1) / step * step;
}
}  // namespace

TextAtlas::~TextAtlas() {
  if (_texture != 0) glDeleteTextures(1, &_texture);
}

void TextAtlas::Init() {
  _size = 0;
  Clear(START_SIZE);
}

void TextAtlas::Clear(int size) {
  _shelves.clear();
  size = std::clamp(size, START_SIZE, MAX_SIZE);
  if (size == _size && _texture != 0) return;
  _size = size;
  if (_texture == 0) glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  // Cleared to zero so the gaps between slots read as empty.
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(_size) * _size, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _size, _size, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool TextAtlas::Allocate(int w, int h, AtlasSlot& out) {
  const int roomW = RoundUp(w + w / 8 + 4, 4);
  const int roomH = RoundUp(h, 8);
  if (roomW + GAP > _size || roomH + GAP > _size) return false;
  for (Shelf& s : _shelves) {
    if (s.height >= roomH && s.height <= roomH + roomH / 3 + 8 && s.used + roomW + GAP <= _size) {
      out = AtlasSlot{s.used, s.y, roomW, s.height};
      s.used += roomW + GAP;
      return true;
    }
  }
  const int y = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height + GAP;
  if (y + roomH > _size) return false;
  _shelves.push_back(Shelf{y, roomH, roomW + GAP});
  out = AtlasSlot{0, y, roomW, roomH};
  return true;
}

void TextAtlas::Upload(const AtlasSlot& slot, int w, int h, const std::uint8_t* pixels) {
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Clear the whole slot first: a shorter text must not leave the end of a longer one.
  if (w < slot.width || h < slot.height) {
    _zeros.resize(std::max(_zeros.size(), static_cast<std::size_t>(slot.width) * slot.height));
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, slot.width, slot.height, GL_RED,
                    GL_UNSIGNED_BYTE, _zeros.data());
  }
  if (w > 0 && h > 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, w, h, GL_RED, GL_UNSIGNED_BYTE, pixels);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace pw::platform::ui::draw::detail
