// TrailRenderer: adding and ageing points.
#include "platform/render/TrailRenderer.hpp"

#include <algorithm>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace pw::platform::render {

PW_DEFINE_COMPONENT(TrailRenderer)

namespace {
/// Room for a few seconds of points at 60 frames a second before the first growth.
constexpr std::size_t INITIAL_CAPACITY = 256;
}  // namespace

void TrailRenderer::OnCreate() {
  _points.reserve(INITIAL_CAPACITY);
}

TrailRenderer::Look TrailRenderer::LookOf(const TrailPoint& point, std::size_t i, std::size_t count,
                                          float age, float distance) const {
  const float span = count > 1 ? static_cast<float>(count - 1) : 1.0f;
  const float along = static_cast<float>(i) / span;  // 0 oldest, 1 newest
  const float fresh = 1.0f - std::clamp(time > 0 ? age / time : 1.0f, 0.0f, 1.0f);
  float alpha = color.w * point.strength * fresh * fresh;
  if (nearFade > 0) {
    // Gone by 40% of nearFade, so a ribbon running past the camera ends well before it.
    const float t = std::clamp((distance / nearFade - 0.4f) / 0.6f, 0.0f, 1.0f);
    alpha *= t * t * (3 - 2 * t);
  }
  const float width = (endWidth + (startWidth - endWidth) * along) * (0.5f + 0.5f * point.strength);
  return {alpha, width};
}

void TrailRenderer::Clear() {
  _points.clear();
  _hasLastAdded = false;
}

void TrailRenderer::OnLateUpdate() {
  const float now = core::Time::ScaledTime();
  if (emitting) {
    math::Vec3 position = GetTransform().Position();
    float minDistance = std::max(minVertexDistance, 0.0f);
    if (!_hasLastAdded || glm::distance(position, _lastAdded) > minDistance) {
      _points.push_back({position, now, std::clamp(strength, 0.0f, 1.0f)});
      _lastAdded = position;
      _hasLastAdded = true;
    }
  }
  // A point lives `time` seconds: it goes once its age reaches that.
  auto firstAlive = std::find_if(_points.begin(), _points.end(),
                                 [&](const TrailPoint& p) { return now - p.time < time; });
  _points.erase(_points.begin(), firstAlive);
}

}  // namespace pw::platform::render
