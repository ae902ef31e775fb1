// BloomEffect: on a camera's object, makes bright parts of its image glow. The game
// finds it with scene.FindFirst<BloomEffect>() and may write its values every frame.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::render {

class BloomEffect : public core::Component {
  PW_COMPONENT(BloomEffect)
 public:
  /// How strongly the glow is added (0 = none).
  float intensity = 1;
  /// Linear brightness above which a pixel glows (HDR emission goes above 1).
  float threshold = 1;

  static void Describe(core::TypeBuilder<BloomEffect>& t) {
    t.Field("intensity", &BloomEffect::intensity).Field("threshold", &BloomEffect::threshold);
  }
};

}  // namespace pw::platform::render
