// The graphics quality the player picked: Low and High store the choice ("Quality" 1 or
// 2 in the preferences) and select the low or high preset at once; when the scene starts
// the stored choice is selected again (any other stored value, or none, leaves the
// quality as the platform started it). Main thread only.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::ui {

class MainMenu : public platform::core::Component {
  PW_COMPONENT(MainMenu)
 public:
  static constexpr const char* PREF_KEY_QUALITY = "Quality";
  static constexpr int QUALITY_LOW = 1;
  static constexpr int QUALITY_HIGH = 2;

  /// Stores "Quality" 1, selects the low preset, logs (info) "Changed Quality, low".
  void Low();
  /// Stores "Quality" 2, selects the high preset, logs (info) "Changed Quality, high".
  void High();

  static void Describe(platform::core::TypeBuilder<MainMenu>& t) {
    t.Method<&MainMenu::Low>("Low").Method<&MainMenu::High>("High");
  }

 protected:
  void OnStart() override;
};

}  // namespace pw::ui
