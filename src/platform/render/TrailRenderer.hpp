// TrailRenderer: a ribbon left behind a moving object (the aeroplane's wing tips). In the
// late per-frame call, while emitting, it adds the object's world position as a point
// once the object has moved more than minVertexDistance from the last point it added;
// points older than `time` seconds of scaled time are dropped, emitting or not (so a
// paused game, at time scale 0, keeps its trails). The renderer draws the points oldest
// first, from endWidth at the oldest to startWidth at the newest, fading with age; each
// point keeps the `strength` the trail had when it was added (thinner and fainter where
// it was weak, not drawn where it was 0), and the ribbon fades out within nearFade metres
// of the eye, so it never runs past the camera to the picture's edge.
#pragma once

#include <span>
#include <vector>

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::render {

struct TrailPoint {
  math::Vec3 position;
  /// Scaled seconds since start-up when the point was added.
  float time;
  /// The trail's strength then (0..1).
  float strength = 1;
};

class TrailRenderer : public core::Component {
  PW_COMPONENT(TrailRenderer)
 public:
  /// Scaled seconds a point lives.
  float time = 5;
  /// Widths in metres at the newest and at the oldest point.
  float startWidth = 1;
  float endWidth = 0;
  /// Linear RGBA (the "trail" texture is drawn with it).
  math::Vec4 color{1, 1, 1, 1};
  /// While false no point is added; those there still age and go.
  bool emitting = true;
  /// Metres the object moves before another point is added.
  float minVertexDistance = 0.1f;
  /// How thick the trail is where it is added now, 0..1 (the game sets it: the
  /// aeroplane's vapour shows in turns and at speed). Scales the points' alpha and, by
  /// up to half, their width.
  float strength = 1;
  /// Metres from the eye within which the ribbon fades out (0: not at all).
  float nearFade = 0;

  /// The alpha and the width of point `i` of a trail of `count` points (0 the oldest) as
  /// they are drawn `age` seconds after it was added, `distance` metres from the eye. The
  /// renderer's rule, kept here where the game and its tests can see it.
  struct Look {
    float alpha;
    float width;
  };
  Look LookOf(const TrailPoint& point, std::size_t i, std::size_t count, float age,
              float distance) const;

  /// Oldest first. Valid until the next late per-frame call or Clear().
  std::span<const TrailPoint> Points() const { return _points; }
  int PointCount() const { return static_cast<int>(_points.size()); }
  /// Removes every point; the next point is added where the object is then (after a reset
  /// that moves the object, no ribbon joins the old place to the new).
  void Clear();

  static void Describe(core::TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("color", &TrailRenderer::color)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("strength", &TrailRenderer::strength)
        .Field("nearFade", &TrailRenderer::nearFade);
  }

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  /// Oldest first. Expired points are erased from the front in place, so once the vector
  /// has grown to the steady-state count no frame allocates.
  std::vector<TrailPoint> _points;
  math::Vec3 _lastAdded{0, 0, 0};
  bool _hasLastAdded = false;
};

}  // namespace pw::platform::render
