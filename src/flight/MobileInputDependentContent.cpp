// Switching content on and off by the running input configuration.
#include "flight/MobileInputDependentContent.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/InputConfiguration.hpp"

namespace pw::flight {

using namespace platform::core;

PW_DEFINE_COMPONENT(MobileInputDependentContent)

void MobileInputDependentContent::OnEnable() {
  CheckEnableContent();
}

void MobileInputDependentContent::CheckEnableContent() {
  const InputMode running =
      platform::input::IsMobileInput() ? InputMode::MobileInput : InputMode::StandaloneInput;
  EnableContent(_inputMode == running);
}

void MobileInputDependentContent::EnableContent(bool on) {
  for (const Ref<SceneObject>& ref : _content) {
    if (SceneObject* o = ref.Get()) o->SetActive(on);
  }
  if (_childrenOfThisObject) {
    // A copy: activating a child may change the hierarchy under the loop.
    const std::vector<Transform*> children = GetTransform().Children();
    for (Transform* child : children) child->Owner().SetActive(on);
  }
  for (const Ref<Component>& ref : _components) {
    if (Component* c = ref.Get()) c->SetEnabled(on);
  }
}

}  // namespace pw::flight
