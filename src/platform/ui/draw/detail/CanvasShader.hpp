// The canvas's one shader program: every quad's shape, sprite, text or picture, its
// fill cut and its premultiplied colour, picked per quad by the vertex's mode.
#pragma once

#include <string_view>

namespace pw::platform::ui::draw::detail {

/// Bodies for GlProgram::Build (the context's GLSL header goes in front).
extern const std::string_view CANVAS_VERTEX_BODY;
extern const std::string_view CANVAS_FRAGMENT_BODY;

}  // namespace pw::platform::ui::draw::detail
