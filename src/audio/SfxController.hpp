// The game's one-shot sounds for the fuel warning, the empty tank and a revive, all on
// one audio source.
#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::audio {
class AudioSource;
}

namespace pw::audio {

class SfxController : public platform::core::Component {
  PW_COMPONENT(SfxController)
 public:
  platform::core::Ref<platform::audio::AudioSource> audioSource;
  platform::audio::AudioClipPtr lowFuelSound;
  /// Played when the tank runs empty.
  platform::audio::AudioClipPtr levelFailSound;
  platform::audio::AudioClipPtr userRevivedSound;

  static void Describe(platform::core::TypeBuilder<SfxController>& t) {
    t.Field("audioSource", &SfxController::audioSource)
        .Field("lowFuelSound", &SfxController::lowFuelSound)
        .Field("levelFailSound", &SfxController::levelFailSound)
        .Field("userRevivedSound", &SfxController::userRevivedSound);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleFuelLow();
  void HandleFuelEmpty();
  void HandleRevive();
  void PlayOnce(const platform::audio::AudioClipPtr& clip);
};

}  // namespace pw::audio
