// AndrOrIOS: the object per build.
#include "ui/AndrOrIOS.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/SceneObject.hpp"

namespace pw::ui {

using namespace platform::core;

PW_DEFINE_COMPONENT(AndrOrIOS)

void AndrOrIOS::OnStart() {
  SceneObject* target = obj.Get();
  if (target == nullptr) return;
  // Only iOS is tested for, so with ios true and android false the object is hidden on every other
  // platform.
  target->SetActive(Application::Platform() == RuntimePlatform::IOS ? ios : android);
}

}  // namespace pw::ui
