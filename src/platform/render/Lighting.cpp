// Lighting's registration; the light itself is the window back end's.
#include "platform/render/Lighting.hpp"

namespace pw::platform::render {

PW_DEFINE_COMPONENT(Lighting)

}  // namespace pw::platform::render
