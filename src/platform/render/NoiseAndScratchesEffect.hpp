// NoiseAndScratchesEffect: on a camera's object, an old-film look of grain and
// scratches over its image. The game switches it with the component's enabled flag.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::render {

class NoiseAndScratchesEffect : public core::Component {
  PW_COMPONENT(NoiseAndScratchesEffect)
 public:
  /// 0 = none, 1 = strong.
  float grainIntensity = 0.5f;
  float scratchIntensity = 0.5f;

  static void Describe(core::TypeBuilder<NoiseAndScratchesEffect>& t) {
    t.Field("grainIntensity", &NoiseAndScratchesEffect::grainIntensity)
        .Field("scratchIntensity", &NoiseAndScratchesEffect::scratchIntensity);
  }
};

}  // namespace pw::platform::render
