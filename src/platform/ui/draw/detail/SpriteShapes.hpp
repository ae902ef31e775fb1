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

}  // namespace pw::platform::ui::draw::detail
