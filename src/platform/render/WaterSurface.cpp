// WaterSurface: only its fields; the window's renderer draws it.
#include "platform/render/WaterSurface.hpp"

namespace pw::platform::render {

PW_DEFINE_COMPONENT(WaterSurface)

}  // namespace pw::platform::render
