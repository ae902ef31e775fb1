// The menu's total score: the lifetime number of spheres the player has collected
// ("Sphere") after a prefix in the stored language ("TOTAL SCORE: 42", "合計ポイント: 42").
// The score and the language are read once, when the component starts (a new score or
// language shows from the next scene load on); the label is written then and once per
// physics step. A code outside the twelve leaves the label as it is.
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class TextLabel;
}

namespace pw::localization {

class TotalSpheres : public platform::core::Component {
  PW_COMPONENT(TotalSpheres)
 public:
  /// The score label; scene-set.
  platform::core::Ref<platform::ui::TextLabel> text;
  /// "Sphere" when the component started.
  int highScore = 0;
  /// "Language" when the component started.
  std::string language;

  static void Describe(platform::core::TypeBuilder<TotalSpheres>& t);

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  void Show();
};

}  // namespace pw::localization
