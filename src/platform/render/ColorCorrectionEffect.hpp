// ColorCorrectionEffect: on a camera's object, changes the saturation of its image, from
// the colours as drawn to grey. The game may write it every frame.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::render {

class ColorCorrectionEffect : public core::Component {
  PW_COMPONENT(ColorCorrectionEffect)
 public:
  /// 1 = the colours as drawn, 0 = grey, above 1 = more vivid.
  float saturation = 1;

  static void Describe(core::TypeBuilder<ColorCorrectionEffect>& t) {
    t.Field("saturation", &ColorCorrectionEffect::saturation);
  }
};

}  // namespace pw::platform::render
