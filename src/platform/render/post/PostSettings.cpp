// Reading the post-effect components of a camera's object.
#include "platform/render/post/PostSettings.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ColorCorrectionEffect.hpp"
#include "platform/render/NoiseAndScratchesEffect.hpp"
#include "platform/render/QualitySettings.hpp"

namespace pw::platform::render::post {

// Starts from the struct's defaults, in which every effect is off, and copies a component's values
// only when it exists on the camera's object and is active and enabled. Bloom and noise also need
// the player's setting to allow them, while colour correction depends on its component alone.
PostSettings PostSettings::FromCamera(const Camera& camera) {
  PostSettings s;
  const core::SceneObject& object = camera.Owner();
  if (const auto* bloom = object.GetComponent<BloomEffect>();
      bloom && bloom->IsActiveAndEnabled() && QualitySettings::BloomAllowed()) {
    s.bloomEnabled = true;
    s.bloomIntensity = bloom->intensity;
    s.bloomThreshold = bloom->threshold;
  }
  if (const auto* color = object.GetComponent<ColorCorrectionEffect>();
      color && color->IsActiveAndEnabled()) {
    s.colorCorrectionEnabled = true;
    s.saturation = color->saturation;
  }
  // The film grain setting gates the scratches as well, since both intensities are copied under
  // the one flag.
  if (const auto* noise = object.GetComponent<NoiseAndScratchesEffect>();
      noise && noise->IsActiveAndEnabled() && QualitySettings::FilmGrainAllowed()) {
    s.noiseEnabled = true;
    s.grainIntensity = noise->grainIntensity;
    s.scratchIntensity = noise->scratchIntensity;
  }
  // Set even when no effect is on.
  s.timeSeconds = core::Time::RealTimeExact();
  return s;
}

}  // namespace pw::platform::render::post
