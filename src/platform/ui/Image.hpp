// A drawn picture: a named texture or procedural shape (the renderer knows the names),
// tinted by the colour and optionally only partly filled, as the fuel gauge and the
// countdown ring are. It is drawn over its RectTransform's rectangle, so the object's
// transform scale scales it (a pulsing button). Main thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/NamedEnum.hpp"

namespace pw::platform::ui {

/// How fillAmount cuts the picture.
enum class FillMethod {
  /// Always whole.
  None,
  /// A strip from one side; fillOrigin 0 fills from the left, 1 from the right.
  Horizontal,
  /// A sweep round the centre; fillOrigin 0 starts at the bottom, 1 right, 2 top, 3 left.
  Radial360,
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::string_view, 3> NAMES{"None", "Horizontal", "Radial360"};
};

class Image : public Graphic {
  PW_COMPONENT(Image)
 public:
  /// The texture or procedural shape to draw; empty draws a plain rectangle.
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  /// Where the fill starts; see FillMethod.
  int fillOrigin = 0;
  /// Radial360 sweeps clockwise (false: anticlockwise).
  bool fillClockwise = true;
  /// Keeps the sprite's proportions inside the rectangle instead of stretching it.
  bool preserveAspect = false;

  /// 0..1 of the picture shown (a scene value outside the range reads clamped).
  float FillAmount() const;
  /// Clamped to 0..1; not a number becomes 0.
  void SetFillAmount(float amount);

  static void Describe(core::TypeBuilder<Image>& t) {
    DescribeGraphic(t);
    t.Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
  }

 private:
  float _fillAmount = 1.0f;
};

}  // namespace pw::platform::ui
