// TextFade: the pulse.
#include "ui/TextFade.hpp"

#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::ui {

using namespace platform::core;
using platform::ui::TextLabel;

// Finds the label once at start, then rewrites its alpha each physics step: a scaled time of 3 s
// gives 1. Without a label nothing happens.
PW_DEFINE_COMPONENT(TextFade)

void TextFade::OnStart() {
  txt = GetComponent<TextLabel>();
}

void TextFade::OnFixedUpdate() {
  if (TextLabel* label = txt.Get()) {
    label->color.w = platform::math::PingPong(Time::ScaledTime(), 2.0f);
  }
}

}  // namespace pw::ui
