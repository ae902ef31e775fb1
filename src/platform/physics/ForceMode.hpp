// How RigidBody::AddForce and AddTorque read their vector.
#pragma once

namespace pw::platform::physics {

enum class ForceMode {
  /// Newtons (N m for a torque): integrated over the next physics step, so the velocity
  /// changes by F / m * stepSeconds (by I^-1 * torque * stepSeconds).
  Force,
  /// m/s^2 (rad/s^2): like Force, with the mass (the inertia) left out.
  Acceleration,
  /// N s (N m s): changes the velocity at once by F / m (by I^-1 * torque).
  Impulse,
  /// m/s (rad/s): added to the velocity at once, whatever the mass.
  VelocityChange,
};

}  // namespace pw::platform::physics
