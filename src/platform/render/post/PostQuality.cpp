// The post-effect work of each quality preset.
#include "platform/render/post/PostQuality.hpp"

#include "platform/render/QualitySettings.hpp"

namespace pw::platform::render::post {

PostQuality PostQuality::ForLevel(int level) {
  if (level >= QualitySettings::HIGH || level == 4 || level == 5) return {4, 5};
  return {8, 4};  // LOW and the presets below it
}

}  // namespace pw::platform::render::post
