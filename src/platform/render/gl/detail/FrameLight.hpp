// What one Draw of the SceneRenderer works out first and every part of it reads: the
// view, the light, the fog and how far and how finely the ground is drawn. Only the
// renderer's own files include this.
#pragma once

#include "platform/render/gl/Frustum.hpp"
#include "platform/render/gl/SceneRenderer.hpp"

namespace pw::platform::render::gl {

struct SceneRenderer::FrameLight {
  math::Mat4 viewProj{1};
  math::Vec3 cameraPos{0, 0, 0};
  /// The camera's axes, right and up scaled to the edges of the view (for the sky).
  math::Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  Frustum frustum{math::Mat4(1)};
  /// tan of half the vertical field of view.
  float tanHalfFov = 1;

  math::Vec3 sunDir{0, 1, 0};
  math::Vec3 sunColor{1, 1, 1};
  math::Vec3 ambientSky{0, 0, 0};
  math::Vec3 ambientGround{0, 0, 0};
  math::Vec3 zenith{0, 0, 0};
  math::Vec3 horizon{0, 0, 0};
  float sunGlow = 1;
  math::Vec3 fogColor{0, 0, 0};
  float fogStart = 0;
  float fogEnd = 1;
  /// Metres from the eye past which the ground's fine grain is gone.
  float detailFade = 1;

  /// Nothing further than this is drawn (metres; the fog is complete there).
  float drawDistance = 1;
  /// The ground's finest detail level, and the distance at which each chunk drops one.
  int baseLod = 0;
  float lodDistance = 1;
  /// Scaled seconds now, for the trails' ages.
  float now = 0;

  /// Whether this frame draws and reads the shadow map; the sun's view of its square
  /// (world to the map's clip space), and that view alone (world to the sun's frame:
  /// x and y across the map, z towards the ground).
  bool shadows = false;
  math::Mat4 lightViewProj{1};
  math::Mat4 lightView{1};
  /// The square's middle in the sun's frame (x, y), and half its side (metres).
  math::Vec2 shadowMiddle{0, 0};
  float shadowHalf = 1;
};

/// The object's local frame to the world (position, rotation and scale of every parent).
math::Mat4 WorldMatrix(const core::Transform& t);
/// A box's bounds after a transform.
void TransformBounds(const math::Mat4& m, const math::Vec3& lo, const math::Vec3& hi,
                     math::Vec3& outLo, math::Vec3& outHi);
void Store(InstanceData& out, const math::Mat4& model, const math::Vec4& tint,
           const math::Vec4& emission);

}  // namespace pw::platform::render::gl
