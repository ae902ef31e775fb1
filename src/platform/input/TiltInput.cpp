// Measuring the device's tilt and feeding it into its axis.
#include "platform/input/TiltInput.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/VirtualInput.hpp"

namespace pw::platform::input {

PW_DEFINE_COMPONENT(TiltInput)

float TiltInput::AngleOf(const math::Vec3& a, TiltAxis axis) {
  const float across = axis == TiltAxis::ForwardAxis ? a.x : a.z;
  // Nothing in the plane: atan2 of (0, -0) would be 180 degrees.
  if (across == 0.0f && a.y == 0.0f) return 0.0f;
  // Negating y makes upright the zero: a = (0, -1, 0) gives atan2(0, 1) = 0 degrees. Around the
  // forward axis, a = (0.5, -0.866, 0) gives about 30.
  return std::atan2(across, -a.y) * RADIANS_TO_DEGREES;
}

float TiltInput::DeviceAngle(const DeviceInput& device, TiltAxis axis) {
  return device.HasAccelerometer() ? AngleOf(device.Acceleration(), axis) : 0.0f;
}

float TiltInput::WrapDegrees(float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  float wrapped = std::fmod(degrees, 360.0f);  // (-360, 360)
  if (wrapped > 180.0f) wrapped -= 360.0f;
  // The lower bound is excluded and the upper one kept, so -180 becomes 180. 190 becomes -170, and
  // 540 leaves 180 after fmod and stays there.
  if (wrapped <= -180.0f) wrapped += 360.0f;
  return wrapped;
}

core::Result<void> TiltInput::CheckFullTiltAngle(const float& degrees) {
  if (degrees > 0.0f && std::isfinite(degrees)) return core::Ok();
  return core::Fail("must be above 0 degrees, got " + std::to_string(degrees));
}

float TiltInput::MeasuredAngle() const {
  return DeviceAngle(DeviceInput::Current(), tiltAroundAxis);
}

float TiltInput::Value() const {
  // Written as a negated comparison so that NaN is caught along with 0 and negative angles, before
  // the division below.
  if (!(fullTiltAngle > 0.0f)) return 0.0f;  // set wrong from code: no steering at all
  // With fullTiltAngle 40, a measured 25 and an offset of -15 give 10 / 40 = 0.25. Wrapping comes
  // after the offset because the sum can leave the range: 170 + 30 is read as -160.
  const float angle = WrapDegrees(MeasuredAngle() + centreAngleOffset);
  return std::clamp(angle / fullTiltAngle, -1.0f, 1.0f);
}

// Called on enabling and again in each update, which is how an axis held elsewhere is picked up
// once it is free. _heldLogged keeps the retries to one warning per enabling.
void TiltInput::TakeAxis() {
  if (_registered) return;
  if (VirtualInput::IsVirtualAxisRegistered(axisName)) {
    if (!_heldLogged) {
      core::Log::Warning(Owner().Path() + ": TiltInput: the axis \"" + axisName +
                         "\" is held by another control; tilt takes it once it is free");
      _heldLogged = true;
    }
    return;
  }
  _registered = VirtualInput::RegisterVirtualAxis(axisName);
}

void TiltInput::OnEnable() {
  _heldLogged = false;
  TakeAxis();
}

void TiltInput::OnUpdate() {
  TakeAxis();
  if (_registered) VirtualInput::SetVirtualAxis(axisName, Value());
}

void TiltInput::OnDisable() {
  // The second test avoids the warning that unregistering an unregistered axis would log.
  if (_registered && VirtualInput::IsVirtualAxisRegistered(axisName)) {
    VirtualInput::UnregisterVirtualAxis(axisName);
  }
  _registered = false;
}

}  // namespace pw::platform::input
