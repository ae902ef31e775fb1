// Scene content that belongs to one input configuration: marked MobileInput (the phone's
// controls) it is switched on when the game runs in the mobile configuration (a phone, or
// --touch) and off otherwise; marked StandaloneInput (keyboard and mouse help) the other
// way round. It compares with the running configuration when enabled: the listed
// objects are activated or deactivated, and (if chosen) every direct child of this object,
// and the listed components enabled or disabled. Unset entries are skipped. Main thread
// only.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/NamedEnum.hpp"

namespace pw::flight {

enum class InputMode { StandaloneInput, MobileInput };

}  // namespace pw::flight

template <>
struct pw::platform::ui::EnumNames<pw::flight::InputMode> {
  static constexpr std::array<std::string_view, 2> NAMES{"StandaloneInput", "MobileInput"};
};

namespace pw::flight {

class MobileInputDependentContent : public platform::core::Component {
  PW_COMPONENT(MobileInputDependentContent)
 public:
  static void Describe(platform::core::TypeBuilder<MobileInputDependentContent>& t) {
    t.Field("_inputMode", &MobileInputDependentContent::_inputMode)
        .Field("_content", &MobileInputDependentContent::_content)
        .Field("_components", &MobileInputDependentContent::_components)
        .Field("_childrenOfThisObject", &MobileInputDependentContent::_childrenOfThisObject);
  }

 protected:
  void OnEnable() override;

 private:
  void CheckEnableContent();
  void EnableContent(bool on);

  InputMode _inputMode = InputMode::StandaloneInput;
  std::vector<platform::core::Ref<platform::core::SceneObject>> _content;
  std::vector<platform::core::Ref<platform::core::Component>> _components;
  bool _childrenOfThisObject = false;
};

}  // namespace pw::flight
