// Shows or hides an object by the kind of build: when it starts, obj is switched on if
// the flag for this build is set and off if not. An iOS build reads ios; the Android
// build and a desktop (which plays like the Android build) read android. An empty obj is
// skipped. Main thread only.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::ui {

class AndrOrIOS : public platform::core::Component {
  PW_COMPONENT(AndrOrIOS)
 public:
  platform::core::Ref<platform::core::SceneObject> obj;
  bool android = false;
  bool ios = false;

  static void Describe(platform::core::TypeBuilder<AndrOrIOS>& t) {
    t.Field("obj", &AndrOrIOS::obj)
        .Field("android", &AndrOrIOS::android)
        .Field("ios", &AndrOrIOS::ios);
  }

 protected:
  void OnStart() override;
};

}  // namespace pw::ui
