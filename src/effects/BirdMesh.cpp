// The bird: a slim body and swept wings in a shallow V.
#include "effects/BirdMesh.hpp"

#include "platform/math/Types.hpp"
#include "platform/render/MeshBuilder.hpp"

namespace pw::effects {

namespace math = platform::math;
using platform::render::MeshBuilder;
using platform::render::MeshData;

MeshData BuildBird() {
  MeshBuilder b;
  // Body: a slim double pyramid, nose at +z.
  const math::Vec3 nose{0, 0, 0.26f}, tail{0, 0.01f, -0.2f};
  const math::Vec3 left{-0.06f, 0, 0.02f}, right{0.06f, 0, 0.02f};
  const math::Vec3 top{0, 0.06f, 0.02f}, belly{0, -0.05f, 0.02f};
  for (const math::Vec3& end : {nose, tail}) {
    b.FlatTriangle(end, left, top, math::Vec3{-1, 1, 0});
    b.FlatTriangle(end, top, right, math::Vec3{1, 1, 0});
    b.FlatTriangle(end, right, belly, math::Vec3{1, -1, 0});
    b.FlatTriangle(end, belly, left, math::Vec3{-1, -1, 0});
  }
  // Wings in a shallow V, each an inner and an outer panel swept back.
  for (float side : {-1.0f, 1.0f}) {
    const math::Vec3 rootFront{side * 0.04f, 0.02f, 0.09f}, rootBack{side * 0.04f, 0.02f, -0.06f};
    const math::Vec3 elbowFront{side * 0.3f, 0.1f, 0.06f}, elbowBack{side * 0.3f, 0.1f, -0.08f};
    const math::Vec3 tip{side * 0.56f, 0.06f, -0.12f};
    b.FlatQuad(rootFront, elbowFront, elbowBack, rootBack, math::UP);
    b.FlatTriangle(elbowFront, tip, elbowBack, math::UP);
  }
  b.FlatTriangle({0, 0.01f, -0.15f}, {-0.09f, 0.01f, -0.3f}, {0.09f, 0.01f, -0.3f}, math::UP);
  MeshData m = b.Finish();
  m.doubleSided = true;
  return m;
}

}  // namespace pw::effects
