// The sprites the canvas draws without any picture file: white shapes, tinted by the
// graphic's colour, crisp at any size. Rectangle-like shapes ("", "rounded", "pill",
// "soft_shadow", "key_cap") are worked out per pixel from the rectangle's size, so their
// corners stay round on any aspect; the others (circles, rings, the dial, the needle,
// the logo, the icons) are signed-distance pictures baked once into an atlas. Content
// checks use KnownSpriteNames() to tell a typo from a real sprite.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pw::platform::ui::draw {

/// How a sprite is drawn.
enum class SpriteShape : std::uint8_t {
  Rect,
  /// Corner radius 0.25 of the shorter side.
  Rounded,
  /// Fully round ends (radius half the shorter side).
  Pill,
  /// A blurred rounded rectangle fading out at the rectangle's edge.
  SoftShadow,
  /// A keyboard key: a rounded outline with a fainter rounded face inside.
  KeyCap,
  /// A signed-distance picture from the sprite atlas.
  Atlas,
};

struct ProceduralSprite {
  std::string_view name;
  SpriteShape shape;
  /// Width over height of the sprite's own picture, kept by Image::preserveAspect; 0 for
  /// shapes that fit any rectangle.
  float aspect;
};

/// Every procedural sprite, the plain rectangle ("") first.
std::span<const ProceduralSprite> ProceduralSprites();
/// The names of ProceduralSprites(), in the same order.
std::span<const std::string_view> KnownSpriteNames();
/// The sprite of this name, or nullptr.
const ProceduralSprite* FindProceduralSprite(std::string_view name);

}  // namespace pw::platform::ui::draw
