// BloomEffect's registration; the effect itself is the window back end's.
#include "platform/render/BloomEffect.hpp"

namespace pw::platform::render {

PW_DEFINE_COMPONENT(BloomEffect)

}  // namespace pw::platform::render
