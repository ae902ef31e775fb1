// Camera: where the 3D view is drawn from. Its object's transform is the eye (looking
// along +z); the post-effect components on the same object apply to its image.
#pragma once

#include <cstdint>

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::render {

class Camera : public core::Component {
  PW_COMPONENT(Camera)
 public:
  Camera();
  ~Camera() override;

  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  /// Distances from the eye in metres.
  float nearClip = 0.3f;
  float farClip = 2000;
  /// The colour behind everything (linear RGBA).
  math::Vec4 clearColor{0.45f, 0.65f, 0.85f, 1};
  /// A main camera is the one Main() can return.
  bool isMain = true;

  /// The first enabled main camera of the active scene, in creation order, or nullptr.
  /// Looked up on each call among the enabled cameras, so it is never a destroyed one.
  static Camera* Main();

  /// Where a world point is seen from this camera in a view of this width-to-height
  /// ratio: x and y from 0 to 1 across the view from its lower-left corner (outside
  /// that range: off the view), z its distance in front of the eye along the view
  /// direction in metres (0 or less: beside or behind the eye, where x and y are no place
  /// in the view but keep the point's side: right of 0.5 for a point right of the eye).
  math::Vec3 WorldToViewport(const math::Vec3& point, float aspect) const;

  static void Describe(core::TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("clearColor", &Camera::clearColor)
        .Field("isMain", &Camera::isMain);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unlist();
  std::uint64_t _creationOrder;
};

}  // namespace pw::platform::render
