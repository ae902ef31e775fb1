// The pictures of the atlas sprites as signed-distance functions, baked once into the
// sprite atlas at start-up.
#pragma once

#include <string_view>

#include "platform/math/Types.hpp"

namespace pw::platform::ui::draw::detail {

/// The signed distance (negative inside) from p to a sprite's shape. p is in the
/// sprite's own frame: y from -1 (bottom) to 1 (top), x from -aspect to aspect, so one
/// unit is half the sprite's height.
using SpriteDistance = float (*)(math::Vec2 p);

/// The shape of the atlas sprite of this name, or nullptr.
SpriteDistance AtlasSpriteShape(std::string_view name);

/// The logo's paper plane, in the sprite's frame: two wing facets (tip, back, fold) and
/// (tip, fold, tail) split by a crease from the fold towards the tip. The game's icon is
/// drawn from the same points.
struct LogoGeometry {
  math::Vec2 tip, back, fold, tail;
  /// The crease runs from fold to fold + (tip - fold) * creaseReach.
  float creaseReach;
  float creaseHalfWidth;
};
const LogoGeometry& Logo();
/// The logo's signed distance (the "logo" sprite).
float LogoDistance(math::Vec2 p);

}  // namespace pw::platform::ui::draw::detail
