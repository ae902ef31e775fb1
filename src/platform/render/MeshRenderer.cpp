// MeshRenderer's registration; the drawing is the window back end's.
#include "platform/render/MeshRenderer.hpp"

namespace pw::platform::render {

PW_DEFINE_COMPONENT(MeshRenderer)

}  // namespace pw::platform::render
