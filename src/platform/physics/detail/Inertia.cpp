// Inertia of compound bodies.
#include "platform/physics/detail/Inertia.hpp"

namespace pw::platform::physics::detail {

// Turns the part's own moments into the body's axes as R * I * R^T, then adds the parallel-axis
// term. It accumulates, so the caller starts from a zero tensor.
void AddPartInertia(btMatrix3x3& tensor, const btVector3& principal, btScalar mass,
                    const btTransform& local) {
  const btMatrix3x3& r = local.getBasis();
  btMatrix3x3 own(principal.x(), 0, 0, 0, principal.y(), 0, 0, 0, principal.z());
  btMatrix3x3 rotated = r * own * r.transpose();
  const btVector3& d = local.getOrigin();
  const btScalar dd = d.dot(d);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // A 2 kg part at (3, 0, 0) adds 0 to xx and 18 to yy and zz.
      btScalar shift = mass * ((i == j ? dd : btScalar(0)) - d[i] * d[j]);
      tensor[i][j] += rotated[i][j] + shift;
    }
  }
}

}  // namespace pw::platform::physics::detail
