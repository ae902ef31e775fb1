// ProceduralSprites: the table of sprite names and how each is drawn.
#include "platform/ui/draw/ProceduralSprites.hpp"

#include <array>

namespace pw::platform::ui::draw {

namespace {

// Ties each sprite name to the shape that draws it and to its picture's aspect, in one
// compile-time table that the functions below hand out or search. The list of names is derived
// from the table, so a new row shows up in both. The row count is written by hand: more rows than
// the count do not compile, while a count that is too high leaves nameless Rect entries at the
// end.
constexpr std::array<ProceduralSprite, 31> SPRITES{{
    {"", SpriteShape::Rect, 0.0f},
    {"rounded", SpriteShape::Rounded, 0.0f},
    {"pill", SpriteShape::Pill, 0.0f},
    {"soft_shadow", SpriteShape::SoftShadow, 0.0f},
    {"key_cap", SpriteShape::KeyCap, 0.0f},
    {"circle", SpriteShape::Atlas, 1.0f},
    {"ring", SpriteShape::Atlas, 1.0f},
    {"ring_thin", SpriteShape::Atlas, 1.0f},
    // The dial face is the upper half of a disc: twice as wide as it is tall.
    {"arc_dial", SpriteShape::Atlas, 2.0f},
    {"needle", SpriteShape::Atlas, 0.25f},
    {"logo", SpriteShape::Atlas, 1.0f},
    {"icon_play", SpriteShape::Atlas, 1.0f},
    {"icon_pause", SpriteShape::Atlas, 1.0f},
    {"icon_back", SpriteShape::Atlas, 1.0f},
    {"icon_controls", SpriteShape::Atlas, 1.0f},
    {"icon_more", SpriteShape::Atlas, 1.0f},
    {"icon_leaderboard", SpriteShape::Atlas, 1.0f},
    {"icon_exit", SpriteShape::Atlas, 1.0f},
    {"icon_faq", SpriteShape::Atlas, 1.0f},
    {"icon_share", SpriteShape::Atlas, 1.0f},
    {"icon_restart", SpriteShape::Atlas, 1.0f},
    {"icon_sphere", SpriteShape::Atlas, 1.0f},
    {"icon_fuel", SpriteShape::Atlas, 1.0f},
    {"icon_warning", SpriteShape::Atlas, 1.0f},
    {"icon_close", SpriteShape::Atlas, 1.0f},
    {"icon_check", SpriteShape::Atlas, 1.0f},
    {"icon_save", SpriteShape::Atlas, 1.0f},
    {"icon_sound", SpriteShape::Atlas, 1.0f},
    {"icon_mute", SpriteShape::Atlas, 1.0f},
    {"icon_settings", SpriteShape::Atlas, 1.0f},
    {"icon_star", SpriteShape::Atlas, 1.0f},
}};

// Filled at compile time, so index i means the same sprite here and in SPRITES. The views point at
// string literals and stay valid for the whole run.
constexpr std::array<std::string_view, SPRITES.size()> NAMES = [] {
  std::array<std::string_view, SPRITES.size()> names{};
  for (std::size_t i = 0; i < SPRITES.size(); ++i) names[i] = SPRITES[i].name;
  return names;
}();

}  // namespace

std::span<const ProceduralSprite> ProceduralSprites() {
  return SPRITES;
}

std::span<const std::string_view> KnownSpriteNames() {
  return NAMES;
}

// Scans the table in order with an exact, case-sensitive match. The result points into static
// storage, so callers may keep it and must not free it.
const ProceduralSprite* FindProceduralSprite(std::string_view name) {
  for (const ProceduralSprite& s : SPRITES) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace pw::platform::ui::draw
