// Finding the nearest sphere left, and placing the ring or the edge arrow.
#include "ui/SphereMarker.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "events/TakeOffPublisher.hpp"
#include "flight/AeroplaneController.hpp"
#include "pickups/PickupSphere.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Rotation.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextLabel.hpp"
#include "ui/LevelCompleteBanner.hpp"

namespace pw::ui {

using namespace platform::core;
using platform::math::Vec2;
using platform::math::Vec3;
using platform::ui::Canvas;
using platform::ui::Graphic;
using platform::ui::RectTransform;

// Each late update picks the nearest usable sphere, projects it through the main camera and hands
// the result to `Place`, which chooses between ring and arrow; the label then follows the chosen
// one. Distances run from the aeroplane found at start, or from the camera when there is none. The
// take-off event only sets a flag that later frames read. `Hide` clears the shown state, and the
// next frame that finds a target brings the marker back.
PW_DEFINE_COMPONENT(SphereMarker)

void SphereMarker::Describe(TypeBuilder<SphereMarker>& t) {
  t.Field("ring", &SphereMarker::ring)
      .Field("arrow", &SphereMarker::arrow)
      .Field("distanceText", &SphereMarker::distanceText)
      .Field("edgeMargin", &SphereMarker::edgeMargin)
      .Field("labelOffset", &SphereMarker::labelOffset)
      .Field("arrowLabelDistance", &SphereMarker::arrowLabelDistance)
      .Field("showBeforeTakeOff", &SphereMarker::showBeforeTakeOff)
      .Field("distanceWords", &SphereMarker::distanceWords)
      .Method<&SphereMarker::SetDistanceWords>("SetDistanceWords");
}

// Out of view, the line from the canvas centre to the point is scaled until it meets a rectangle
// set in by `margin`. On an 800 × 600 canvas with margin 80, viewport (1.5, 0.5) gives d = (800,
// 0) and half = (320, 220), so the factor is 0.4 and the arrow sits at (720, 300) with angle 0.
SphereMarker::Placement SphereMarker::Place(const Vec3& viewport, const Vec2& canvasSize,
                                            float margin) {
  Placement p;
  const Vec2 point{viewport.x * canvasSize.x, viewport.y * canvasSize.y};
  // A point with z of 0 or less counts as out of view even when its x and y lie within 0..1.
  if (viewport.z > 0 && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1) {
    p.inView = true;
    p.position = point;
    return p;
  }
  const Vec2 centre = canvasSize * 0.5f;
  Vec2 d = point - centre;
  // Straight behind: no side to prefer, so point down (turn round by diving or looping).
  if (std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f) d = {0, -1};
  // At least 1, so a margin wider than half the canvas cannot turn the rectangle inside out and
  // send the arrow to the opposite side.
  const Vec2 half{std::max(centre.x - margin, 1.0f), std::max(centre.y - margin, 1.0f)};
  const float inf = std::numeric_limits<float>::infinity();
  // Infinity lets the other axis decide and avoids dividing by zero. Both cannot be infinite,
  // since `d` is at least 1e-3 long on one axis by now.
  const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : inf;
  const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : inf;
  p.position = centre + d * std::min(tx, ty);
  p.angle = std::atan2(d.y, d.x);
  return p;
}

std::string SphereMarker::DistanceText(float metres, const std::string& words) {
  long m = std::lround(std::max(metres, 0.0f));
  // Integer division drops the last digit after the 5 is added: 104 stays at 100, 105 becomes 110.
  if (m >= 100) m = (m + 5) / 10 * 10;
  return LevelCompleteBanner::Fill(words, std::to_string(m));
}

void SphereMarker::OnStart() {
  events::TakeOffPublisher::OnTakeOffEvent.Subscribe(
      events::GameActions::SimpleAction::Of<&SphereMarker::HandleTakeOff>(this));
  if (auto* plane = GetScene().FindFirst<flight::AeroplaneController>())
    _aeroplane = &plane->Owner();
  // Graphics left enabled in the scene would otherwise show before a target is known.
  Hide();
}

// Names the same method and object as the subscription in `OnStart`, so the static event keeps no
// call into a destroyed marker.
void SphereMarker::OnDestroy() {
  events::TakeOffPublisher::OnTakeOffEvent.Unsubscribe(
      events::GameActions::SimpleAction::Of<&SphereMarker::HandleTakeOff>(this));
}

// The flag is never cleared, so landing does not hide the marker.
void SphereMarker::HandleTakeOff() {
  _tookOff = true;
}

// `_shownText` is kept because the label is only disabled and keeps its words.
void SphereMarker::Hide() {
  _showing = false;
  _target = nullptr;
  if (Graphic* g = ring.Get()) g->SetEnabled(false);
  if (Graphic* g = arrow.Get()) g->SetEnabled(false);
  if (Graphic* g = distanceText.Get()) g->SetEnabled(false);
}

namespace {
void MoveTo(Graphic* g, Vec2 position) {
  if (g == nullptr) return;
  if (auto* rect = g->GetComponent<RectTransform>()) rect->anchoredPosition = position;
}
}  // namespace

void SphereMarker::OnLateUpdate() {
  const platform::render::Camera* camera = platform::render::Camera::Main();
  const bool wanted =
      (_tookOff || showBeforeTakeOff) &&
      platform::prefs::PreferencesStore::Current().GetInt(PREF_KEY_SPHERE_MARKER, 1) != 0;
  if (!wanted || camera == nullptr) {
    // Once `Hide` has run both are clear, so an unwanted marker does not disable its graphics
    // again every frame.
    if (_showing || _target) Hide();
    return;
  }
  const Vec3 from =
      _aeroplane ? _aeroplane->GetTransform().Position() : camera->GetTransform().Position();
  // Found again only when objects came or went; each frame looks at the active ones.
  if (!_spheresFound || *_spheresFound != GetScene().Changes()) {
    _spheresFound = GetScene().Changes();
    std::vector<pickups::PickupSphere*> found;
    // Inactive spheres are gathered too, and the loop below tests for activity each frame.
    GetScene().FindAll(found, true);
    _spheres.assign(found.begin(), found.end());
  }
  const pickups::PickupSphere* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const Ref<pickups::PickupSphere>& ref : _spheres) {
    const pickups::PickupSphere* s = ref.Get();
    if (s == nullptr || s->IsActivated() || s->IsDestroying()) continue;
    if (s->Owner().IsDestroying() || !s->Owner().ActiveInHierarchy()) continue;
    const Vec3 d = s->GetTransform().Position() - from;
    const float d2 = glm::dot(d, d);
    // Squared distances are enough to compare; the root is taken once, for the label. On a tie the
    // sphere found first stays.
    if (d2 < best) {
      best = d2;
      nearest = s;
    }
  }
  if (nearest == nullptr) {
    if (_showing) Hide();
    return;
  }
  _target = &nearest->Owner();
  _showing = true;

  const Canvas* canvas = nullptr;
  // The ring's canvas sets the units, or the arrow's without a ring; with neither, screen size
  // stands in.
  if (Graphic* g = ring ? static_cast<Graphic*>(ring.Get()) : arrow.Get())
    canvas = Canvas::RootOf(g->Owner());
  const Vec2 size = canvas != nullptr ? canvas->Size() : Canvas::ScreenSize();
  const Vec2 screen = Canvas::ScreenSize();
  const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
  const Placement p =
      Place(camera->WorldToViewport(nearest->GetTransform().Position(), aspect), size, edgeMargin);

  platform::ui::Image* r = ring.Get();
  platform::ui::Image* a = arrow.Get();
  if (r != nullptr) r->SetEnabled(p.inView);
  if (a != nullptr) a->SetEnabled(!p.inView);
  Vec2 labelAt = p.position + labelOffset;
  if (p.inView) {
    MoveTo(r, p.position);
  } else {
    MoveTo(a, p.position);
    if (a != nullptr) {
      // A turn about the forward axis turns the picture anticlockwise on the screen.
      a->Owner().GetTransform().SetLocalRotation(
          platform::math::AngleAxis(p.angle * platform::math::RAD_TO_DEG, platform::math::FORWARD));
    }
    // Steps back from the arrow towards the centre: an arrow at (720, 300) with angle 0 and
    // distance 84 puts the label at (636, 300).
    labelAt = p.position - Vec2{std::cos(p.angle), std::sin(p.angle)} * arrowLabelDistance;
  }
  if (platform::ui::TextLabel* label = distanceText.Get()) {
    label->SetEnabled(true);
    MoveTo(label, labelAt);
    std::string words = DistanceText(std::sqrt(best), distanceWords);
    // The text is set only when the words change; `SetDistanceWords` empties `_shownText` to force
    // it.
    if (words != _shownText) {
      _shownText = words;
      label->SetText(std::move(words));
    }
  }
}

}  // namespace pw::ui
