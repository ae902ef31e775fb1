// The touch stick: a finger's drag as two named axes, and the images that follow it.
#include "flight/AirplaneTouchControl.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/DeviceInput.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pw::flight {

using namespace platform;
using input::VirtualInput;

// Turns one finger's drag into two axis values. A pointer press fixes the centre and the finger's
// id, each update looks that finger up and derives both the axis output and the handle position
// from its offset, and the matching lift or a disable ends the drag through EndDrag. The axes are
// claimed on enable, and the resulting flags decide later whether this stick may write or
// unregister them.
PW_DEFINE_COMPONENT(AirplaneTouchControl)

namespace {

/// Registers the axis for this stick if nothing else holds it; whether it now holds it.
bool Claim(const core::SceneObject& owner, const std::string& name) {
  if (VirtualInput::IsVirtualAxisRegistered(name)) {
    core::Log::Warning(owner.Path() + ": AirplaneTouchControl: the axis \"" + name +
                       "\" is held by another control; the stick leaves it alone");
    return false;
  }
  return VirtualInput::RegisterVirtualAxis(name);
}

void Place(ui::Image* image, math::Vec2 screen) {
  if (image == nullptr) return;
  if (auto* rect = image->GetComponent<ui::RectTransform>()) rect->PlacePivotAtScreenPoint(screen);
}

}  // namespace

void AirplaneTouchControl::CreateVirtualAxes() {
  m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
  m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
  // The flag test keeps an axis this stick already holds from being claimed again: Claim would
  // find the name registered, return false and so lose the ownership.
  if (m_UseX && !m_HorizontalVirtualAxis)
    m_HorizontalVirtualAxis = Claim(Owner(), horizontalAxisName);
  if (m_UseY && !m_VerticalVirtualAxis) m_VerticalVirtualAxis = Claim(Owner(), verticalAxisName);
}

void AirplaneTouchControl::OnEnable() {
  CreateVirtualAxes();
}

void AirplaneTouchControl::OnDisable() {
  // Comes before the unregistering and the clearing of the flags, because the zeros are written
  // only while the flags are still set.
  EndDrag();
  // Only what this stick registered: another control may hold a name it was given.
  if (m_HorizontalVirtualAxis && VirtualInput::IsVirtualAxisRegistered(horizontalAxisName)) {
    VirtualInput::UnregisterVirtualAxis(horizontalAxisName);
  }
  if (m_VerticalVirtualAxis && VirtualInput::IsVirtualAxisRegistered(verticalAxisName)) {
    VirtualInput::UnregisterVirtualAxis(verticalAxisName);
  }
  m_HorizontalVirtualAxis = m_VerticalVirtualAxis = false;
}

// The members keep the stick's own output even when the axis belongs to another control; only the
// write to the named axis depends on the claim.
void AirplaneTouchControl::UpdateVirtualAxes(float horizontal, float vertical) {
  _horizontal = m_UseX ? horizontal : 0.0f;
  _vertical = m_UseY ? vertical : 0.0f;
  if (m_UseX && m_HorizontalVirtualAxis)
    VirtualInput::SetVirtualAxis(horizontalAxisName, horizontal);
  if (m_UseY && m_VerticalVirtualAxis) VirtualInput::SetVirtualAxis(verticalAxisName, vertical);
}

void AirplaneTouchControl::ShowImages(bool shown) {
  // Each image on its own: a base without a handle still shows.
  if (ui::Image* base = baseImage.Get()) base->SetEnabled(shown);
  if (ui::Image* handle = handleImage.Get()) handle->SetEnabled(shown);
}

void AirplaneTouchControl::PlaceHandle(math::Vec2 offset) {
  Place(handleImage.Get(), Center() + offset);
}

void AirplaneTouchControl::OnPointerDown(const ui::PointerEvent& event) {
  if (m_Dragging) return;  // the steering finger keeps the stick
  m_Dragging = true;
  m_Id = event.pointerId;
  // Set before PlaceHandle, which adds its offset to Center().
  m_Center = math::Vec3{event.screenPosition.x, event.screenPosition.y, 0.0f};
  Place(baseImage.Get(), event.screenPosition);
  PlaceHandle({0.0f, 0.0f});
  ShowImages(true);
}

void AirplaneTouchControl::OnPointerUp(const ui::PointerEvent& event) {
  if (!m_Dragging || event.pointerId != m_Id) return;  // another finger's lift
  EndDrag();
}

void AirplaneTouchControl::EndDrag() {
  m_Dragging = false;
  m_Id = -1;
  UpdateVirtualAxes(0.0f, 0.0f);
  ShowImages(false);
}

math::Vec2 AirplaneTouchControl::OutputFor(math::Vec2 d) const {
  const float length = glm::length(d);
  // The added 0.01 keeps the divisor above zero when maxHandleDistance is 0. With 100, a drag of
  // 50 pixels gives about 0.5, and the cap is reached at 100.01. The sensitivities multiply after
  // the cap, so a sensitivity of 2 can give an output of 2.
  const float m = std::min(length / (maxHandleDistance + 0.01f), 1.0f);
  // A finger resting on the centre has no direction; the zero vector avoids dividing by a length
  // of 0.
  const math::Vec2 dir = length < 0.00001f ? math::Vec2{0.0f, 0.0f} : d / length;
  // With both sensitivities 1 and a travel of 100, d = (30, 40) has length 50 and direction (0.6,
  // 0.8), which gives about (0.3, -0.4).
  return {m * dir.x * Xsensitivity, -(m * dir.y * Ysensitivity)};
}

math::Vec2 AirplaneTouchControl::HandleOffsetFor(math::Vec2 d) const {
  const float length = glm::length(d);
  // Shortens the offset without turning it: with a travel of 100, (120, 160) of length 200 becomes
  // (60, 80).
  if (length > maxHandleDistance && length > 0.0f) return d * (maxHandleDistance / length);
  return d;
}

void AirplaneTouchControl::OnUpdate() {
  if (!m_Dragging) return;
  const input::TouchPoint* touch = input::DeviceInput::Current().FindTouch(m_Id);
  // The drag stays open and the axes keep their last values until the finger is found again or
  // EndDrag runs.
  if (touch == nullptr) return;  // not a finger this frame: hold still
  const math::Vec2 p = ui::Canvas::ScreenPointOfWindow(touch->position);
  const math::Vec2 d = p - Center();
  const math::Vec2 out = OutputFor(d);
  UpdateVirtualAxes(out.x, out.y);
  PlaceHandle(HandleOffsetFor(d));
}

}  // namespace pw::flight
