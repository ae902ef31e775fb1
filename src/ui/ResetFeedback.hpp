// What a crash or leaving the level's bounds feels like: the camera shakes and the screen
// flashes white before the aeroplane is put back on the runway, and then a line says why
// ("Crashed!", "Out of bounds: back to the runway") for two seconds. It watches the
// aeroplane's object resetter and bounds tracker; the resets themselves are theirs.
// Times are real seconds, so a slowed game does not hold the flash.
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class Image;
class TextLabel;
}  // namespace pw::platform::ui
namespace pw::platform::rigs {
class ObjectResetter;
class FollowCameraRig;
}  // namespace pw::platform::rigs
namespace pw::levelflow {
class LevelBroundsTracker;
}

namespace pw::ui {

class ResetFeedback : public platform::core::Component {
  PW_COMPONENT(ResetFeedback)
 public:
  /// A white picture over the whole view; its render alpha is driven.
  platform::core::Ref<platform::ui::Image> flash;
  /// The line after the reset.
  platform::core::Ref<platform::ui::TextLabel> line;
  std::string crashWords = "Crashed!";
  std::string boundsWords = "Out of bounds: back to the runway";
  /// The translated words (a WordsLanguage), for the next reset.
  void SetCrashWords(const std::string& text) { crashWords = text; }
  void SetBoundsWords(const std::string& text) { boundsWords = text; }
  float lineSeconds = 2;
  /// The flash's brightest alpha, and how long it fades out after the reset.
  float flashAlpha = 0.85f;
  float flashOutSeconds = 0.5f;
  /// The camera's shake at a crash and on leaving the bounds (metres, seconds).
  float crashShake = 0.6f;
  float boundsShake = 0.25f;
  float shakeSeconds = 0.5f;

  /// The line showing now ("" when none).
  std::string ShownLine() const;
  float FlashAlpha() const;

  static void Describe(platform::core::TypeBuilder<ResetFeedback>& t);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Rise(float seconds, float shake);

  platform::core::Ref<platform::rigs::ObjectResetter> _resetter;
  platform::core::Ref<levelflow::LevelBroundsTracker> _bounds;
  platform::core::Ref<platform::rigs::FollowCameraRig> _rig;
  int _seenResets = 0;
  int _seenAbandons = 0;
  bool _crashSeen = false;
  /// The flash: rising towards flashAlpha at _riseRate a second, or falling.
  float _alpha = 0;
  float _riseRate = 0;
  bool _rising = false;
  float _lineLeft = 0;
};

}  // namespace pw::ui
