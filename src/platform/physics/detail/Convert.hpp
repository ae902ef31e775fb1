// Conversions between the game's vectors and rotations and Bullet's. Both use the same
// numbers for the same axes, so nothing is mirrored.
#pragma once

#include "platform/math/Types.hpp"
#include "platform/physics/detail/Bullet.hpp"

namespace pw::platform::physics::detail {

inline btVector3 ToBullet(const math::Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(const math::Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline math::Vec3 FromBullet(const btVector3& v) {
  return math::Vec3(v.x(), v.y(), v.z());
}
inline math::Quat FromBullet(const btQuaternion& q) {
  return math::Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBullet(const math::Vec3& position, const math::Quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace pw::platform::physics::detail
