// Tilt steering: turns the way the player holds the device into a named virtual axis.
// Each frame it measures the tilt angle around the chosen axis from the device's
// acceleration a (degrees, DeviceInput.hpp's directions):
//   around the forward axis (banking a phone held upright): atan2(a.x, -a.y)
//   around the sideways axis (tipping it towards or away):  atan2(a.z, -a.y)
// adds centreAngleOffset (a calibration makes the player's own way of holding it read 0),
// wraps the sum to (-180, 180], maps it linearly from -fullTiltAngle..fullTiltAngle onto
// -1..1 with clamping, and writes that into its axis.
//
// Neutral readings: a device without an accelerometer reports lying flat, (0, 0, -1),
// whose angle would be 180 degrees (a hard bank right from the start); it reads 0. So does
// a reading with nothing in the tilt plane (the zero vector, or lying exactly flat).
//
// The axis is registered while the component is enabled, if no other control holds it
// (then it is taken as soon as it is free); only an axis it registered is unregistered.
// A fullTiltAngle of 0 or less is refused when the scene loads. Main thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::input {

class DeviceInput;

enum class TiltAxis {
  /// Banking the device left and right, as a steering wheel.
  ForwardAxis,
  /// Tipping its top towards the player or away.
  SidewaysAxis,
};

class TiltInput : public core::Component {
  PW_COMPONENT(TiltInput)
 public:
  static constexpr float RADIANS_TO_DEGREES = 57.29578f;

  /// The virtual axis the tilt feeds.
  std::string axisName = "Roll";
  TiltAxis tiltAroundAxis = TiltAxis::ForwardAxis;
  /// Degrees of tilt from the centre that read as a full -1 or 1.
  float fullTiltAngle = 40;
  /// Degrees added to the measured angle; a calibration sets it to minus the angle the
  /// player holds the device at.
  float centreAngleOffset = 0;

  /// The tilt angle in degrees of acceleration a around the axis (no offset), 0 for a
  /// reading with nothing in the tilt plane.
  static float AngleOf(const math::Vec3& a, TiltAxis axis);
  /// The device's tilt angle around the axis now; 0 without an accelerometer.
  static float DeviceAngle(const DeviceInput& device, TiltAxis axis);
  /// An angle in degrees wrapped to (-180, 180].
  static float WrapDegrees(float degrees);

  /// The device's angle around this component's axis now.
  float MeasuredAngle() const;
  /// What the axis gets for the device's tilt now: -1..1.
  float Value() const;
  /// Whether this component holds its axis.
  bool HoldsAxis() const { return _registered; }

  static core::Result<void> CheckFullTiltAngle(const float& degrees);

  static void Describe(core::TypeBuilder<TiltInput>& t) {
    t.Field("axisName", &TiltInput::axisName)
        .Field("tiltAroundAxis", &TiltInput::tiltAroundAxis)
        .Field("fullTiltAngle", &TiltInput::fullTiltAngle, &TiltInput::CheckFullTiltAngle)
        .Field("centreAngleOffset", &TiltInput::centreAngleOffset);
  }

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void TakeAxis();
  bool _registered = false;
  bool _heldLogged = false;
};

}  // namespace pw::platform::input

namespace pw::platform::core {

/// Scene files name the tilt axis "ForwardAxis" or "SidewaysAxis".
template <>
struct FieldCodec<input::TiltAxis> {
  static Result<void> Read(const nlohmann::json& v, input::TiltAxis& out, FieldReader&) {
    if (v.is_string()) {
      const std::string name = v.get<std::string>();
      if (name == "ForwardAxis") {
        out = input::TiltAxis::ForwardAxis;
        return Ok();
      }
      if (name == "SidewaysAxis") {
        out = input::TiltAxis::SidewaysAxis;
        return Ok();
      }
      return Fail("expected ForwardAxis or SidewaysAxis, got \"" + name + "\"");
    }
    return Fail("expected ForwardAxis or SidewaysAxis, got " + JsonTypeName(v));
  }
  static void Remap(input::TiltAxis&, const RefRemap&) {}
};

}  // namespace pw::platform::core
