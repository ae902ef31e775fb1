// A component that scene calls can reach: it counts its Bump calls and notes what the
// toggle or slider it points at reads at that moment.
#pragma once

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"

namespace pw::test {

class UiProbe : public platform::core::Component {
  PW_COMPONENT(UiProbe)
 public:
  platform::core::Ref<platform::ui::Toggle> toggle;
  platform::core::Ref<platform::ui::Slider> slider;
  int bumps = 0;
  /// At each bump: the toggle's value (1 or 0), else the slider's value.
  std::vector<float> seen;

  void Bump();
  /// What the value-taking operations were handed, in order.
  std::vector<platform::core::CallValue> values;
  void TakeBool(bool v) { values.emplace_back(v); }
  void TakeFloat(float v) { values.emplace_back(v); }
  void TakeInt(int v) { values.emplace_back(v); }
  void TakeText(const std::string& v) { values.emplace_back(v); }

  /// A scene call of Bump on this probe.
  platform::core::SceneCall BumpCall() {
    return {platform::core::Ref<platform::core::Component>(this), StaticType().FindMethod("Bump")};
  }

  static void Describe(platform::core::TypeBuilder<UiProbe>& t) {
    t.Field("toggle", &UiProbe::toggle)
        .Field("slider", &UiProbe::slider)
        .Method<&UiProbe::Bump>("Bump")
        .Method<&UiProbe::TakeBool>("TakeBool")
        .Method<&UiProbe::TakeFloat>("TakeFloat")
        .Method<&UiProbe::TakeInt>("TakeInt")
        .Method<&UiProbe::TakeText>("TakeText");
  }
};

}  // namespace pw::test
