// The game's icon: the logo's white paper plane on an orange rounded square, drawn from
// the logo's own shape at any size. The window shows it, and the build writes it as
// the desktop's PNG icons and its scalable SVG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pw::platform::ui::draw {

/// size x size pixels, RGBA with straight alpha, the top row first.
std::vector<std::uint8_t> AppIconPixels(int size);
/// The same picture as an SVG document, 512 units square.
std::string AppIconSvg();

}  // namespace pw::platform::ui::draw
