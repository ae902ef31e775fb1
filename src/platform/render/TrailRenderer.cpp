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
      _points.push_back({position, now});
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
