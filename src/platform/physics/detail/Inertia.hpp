// A body's inertia from its parts: each part's own moments moved to the body's centre of
// mass (rotated into the body's axes, plus the parallel-axis term).
#pragma once

#include "platform/physics/detail/Bullet.hpp"

namespace pw::platform::physics::detail {

/// Adds a part of mass m whose principal moments (kg m^2, about its own centre along its
/// own axes) are principal, and whose pose in the body frame is local, to tensor (about
/// the body frame's origin).
void AddPartInertia(btMatrix3x3& tensor, const btVector3& principal, btScalar mass,
                    const btTransform& local);

/// A point mass's share when a body has no solid shape: as a sphere of this radius.
inline constexpr btScalar SHAPELESS_RADIUS = 0.5f;

}  // namespace pw::platform::physics::detail
