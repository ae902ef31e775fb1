// The floating touch stick of the phone's controls, on a touch area of the screen canvas.
// A finger going down anywhere on the area makes that point the stick's centre, and the
// base and handle images appear under it; dragging moves the handle with the finger, up
// to maxHandleDistance screen pixels, and writes the two-axis output into named virtual
// axes ("Roll" and "Pitch" in the levels); lifting the finger zeroes them and hides the
// images. The output points from the centre towards the finger, of length
// min(distance / (maxHandleDistance + 0.01), 1) before the sensitivities; dragging up
// gives a negative vertical value.
//
// One finger steers: a second finger going down while the first drags, and the lift of any
// finger but the steering one, are ignored. Disabling the stick ends a drag (axes 0,
// images hidden) and unregisters only the axes it registered itself. A finger is followed
// through the device's touches (under --touch the mouse's left button is one); in a frame
// without it the stick holds still. Main thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NamedEnum.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace pw::flight {

enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

}  // namespace pw::flight

template <>
struct pw::platform::ui::EnumNames<pw::flight::AxisOption> {
  static constexpr std::array<std::string_view, 3> NAMES{"Both", "OnlyHorizontal", "OnlyVertical"};
};

namespace pw::flight {

class AirplaneTouchControl : public platform::core::Component, public platform::ui::PointerHandler {
  PW_COMPONENT(AirplaneTouchControl)
 public:
  AxisOption axesToUse = AxisOption::Both;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  float Xsensitivity = 1;
  float Ysensitivity = 1;
  platform::core::Ref<platform::ui::Image> baseImage;
  platform::core::Ref<platform::ui::Image> handleImage;
  /// Screen pixels of full deflection, and the handle's travel.
  float maxHandleDistance = 100;

  void OnPointerDown(const platform::ui::PointerEvent& event) override;
  void OnPointerUp(const platform::ui::PointerEvent& event) override;

  bool IsDragging() const { return m_Dragging; }
  /// The pointer id of the steering finger; -1 when none.
  int PointerId() const { return m_Id; }
  /// The centre, screen pixels from the lower left.
  platform::math::Vec2 Center() const { return {m_Center.x, m_Center.y}; }
  float Horizontal() const { return _horizontal; }
  float Vertical() const { return _vertical; }

  /// The output for a drag of d screen pixels (y up) from the centre: (horizontal,
  /// vertical) before any axis choice.
  platform::math::Vec2 OutputFor(platform::math::Vec2 d) const;
  /// The handle's offset from the centre for that drag: d, no longer than the travel.
  platform::math::Vec2 HandleOffsetFor(platform::math::Vec2 d) const;

  static void Describe(platform::core::TypeBuilder<AirplaneTouchControl>& t) {
    t.Field("axesToUse", &AirplaneTouchControl::axesToUse)
        .Field("horizontalAxisName", &AirplaneTouchControl::horizontalAxisName)
        .Field("verticalAxisName", &AirplaneTouchControl::verticalAxisName)
        .Field("Xsensitivity", &AirplaneTouchControl::Xsensitivity)
        .Field("Ysensitivity", &AirplaneTouchControl::Ysensitivity)
        .Field("baseImage", &AirplaneTouchControl::baseImage)
        .Field("handleImage", &AirplaneTouchControl::handleImage)
        .Field("maxHandleDistance", &AirplaneTouchControl::maxHandleDistance);
  }

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void CreateVirtualAxes();
  void UpdateVirtualAxes(float horizontal, float vertical);
  /// Back to idle: not dragging, the used axes at 0, the images hidden.
  void EndDrag();
  void ShowImages(bool shown);
  void PlaceHandle(platform::math::Vec2 offset);

  bool m_UseX = false;
  bool m_UseY = false;
  /// Whether this stick registered the axis (and so may set and unregister it).
  bool m_HorizontalVirtualAxis = false;
  bool m_VerticalVirtualAxis = false;
  bool m_Dragging = false;
  int m_Id = -1;
  platform::math::Vec3 m_Center{0.0f, 0.0f, 0.0f};
  float _horizontal = 0;
  float _vertical = 0;
};

}  // namespace pw::flight
