// The UI test probe: its registration and its Bump operation.
#include "UiProbe.hpp"

namespace pw::test {

PW_DEFINE_COMPONENT(UiProbe)

void UiProbe::Bump() {
  bumps++;
  if (toggle) {
    seen.push_back(toggle->IsOn() ? 1.0f : 0.0f);
  } else if (slider) {
    seen.push_back(slider->Value());
  }
}

}  // namespace pw::test
