// The first-start panel: each time this component starts (across scene loads and runs)
// it counts the start in "UserInt" and shows Panel only when the count is 1, that is the
// very first time and again after the saved data was wiped. WipeSavedData deletes every
// stored key (controls, language, quality, sound, spheres, counters) and saves the empty
// store at once, forgets the control choices already loaded, and loads the scene afresh,
// so every menu shows what is stored now. Main thread only.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::ui {

class panel_start : public platform::core::Component {
  PW_COMPONENT(panel_start)
 public:
  static constexpr const char* PREF_KEY_USER_INT = "UserInt";

  /// The welcome panel.
  platform::core::Ref<platform::core::SceneObject> Panel;
  /// The start's number, counted when the component started.
  int count = 0;

  void WipeSavedData();
  /// Switches Panel off (its button).
  void ClosePanel();

  static void Describe(platform::core::TypeBuilder<panel_start>& t) {
    t.Field("Panel", &panel_start::Panel)
        .Method<&panel_start::WipeSavedData>("WipeSavedData")
        .Method<&panel_start::ClosePanel>("ClosePanel");
  }

 protected:
  void OnStart() override;
};

}  // namespace pw::ui
