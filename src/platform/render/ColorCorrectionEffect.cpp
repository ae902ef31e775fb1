// ColorCorrectionEffect's registration; the effect itself is the window back end's.
#include "platform/render/ColorCorrectionEffect.hpp"

namespace pw::platform::render {

PW_DEFINE_COMPONENT(ColorCorrectionEffect)

}  // namespace pw::platform::render
