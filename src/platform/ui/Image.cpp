// Image: the fill amount.
#include "platform/ui/Image.hpp"

#include "platform/ui/UnitRange.hpp"

namespace pw::platform::ui {

PW_DEFINE_COMPONENT(Image)

float Image::FillAmount() const {
  return ClampUnit(_fillAmount);
}

void Image::SetFillAmount(float amount) {
  _fillAmount = ClampUnit(amount);
}

}  // namespace pw::platform::ui
