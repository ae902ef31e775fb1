// One single-channel texture that holds every label's rasterised text, packed in
// shelves, so all text draws in the same batch as the shapes. Space a label gives up is
// only reclaimed when the atlas is cleared and repacked (by its owner, from the labels'
// own copies of their bitmaps). Main thread, GL context current.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace pw::platform::ui::draw::detail {

/// A rectangle of the atlas, in texels; width and height are the room reserved (a
/// label's bitmap may be smaller and reuse it when it changes).
struct AtlasSlot {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Fits(int w, int h) const { return w <= width && h <= height; }
};

class TextAtlas {
 public:
  static constexpr int START_SIZE = 1024;
  static constexpr int MAX_SIZE = 4096;

  TextAtlas() = default;
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  /// Makes the texture, START_SIZE square and empty.
  void Init();
  /// Reserves room for a w x h bitmap (with a little slack for a text that grows by a
  /// character); false when the atlas is full.
  bool Allocate(int w, int h, AtlasSlot& out);
  /// Writes a w x h bitmap (top row first) into the slot's top-left corner.
  void Upload(const AtlasSlot& slot, int w, int h, const std::uint8_t* pixels);
  /// Forgets every slot; a size above the current one grows the texture (up to MAX_SIZE).
  void Clear(int size);

  int Size() const { return _size; }
  GLuint Texture() const { return _texture; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };
  std::vector<Shelf> _shelves;
  /// Zeros for clearing a slot, kept to spare an allocation per upload.
  std::vector<std::uint8_t> _zeros;
  int _size = 0;
  GLuint _texture = 0;
};

}  // namespace pw::platform::ui::draw::detail
