// TerrainPalette's registration; the painting is the window back end's.
#include "platform/render/TerrainPalette.hpp"

namespace pw::platform::render {

PW_DEFINE_COMPONENT(TerrainPalette)

}  // namespace pw::platform::render
