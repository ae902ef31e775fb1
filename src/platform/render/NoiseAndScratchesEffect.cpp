// NoiseAndScratchesEffect's registration; the effect itself is the window back end's.
#include "platform/render/NoiseAndScratchesEffect.hpp"

namespace pw::platform::render {

PW_DEFINE_COMPONENT(NoiseAndScratchesEffect)

}  // namespace pw::platform::render
