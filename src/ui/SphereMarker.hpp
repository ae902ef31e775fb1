// Points the way to the nearest sphere not yet collected: a ring round it while it is in
// view, an arrow on the screen's edge towards it when it is not, and its distance from
// the aeroplane as a label ("240 m") beside either. It shows from take-off on, while the
// preferences key "SphereMarker" is not 0 (on when absent), and hides when no sphere is
// left. Drawn after the frame's camera moves: it places itself in the late per-frame call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::ui {
class Image;
class TextLabel;
}  // namespace pw::platform::ui

namespace pw::pickups {
class PickupSphere;
}

namespace pw::ui {

class SphereMarker : public platform::core::Component {
  PW_COMPONENT(SphereMarker)
 public:
  static constexpr const char* PREF_KEY_SPHERE_MARKER = "SphereMarker";

  /// Drawn round the sphere while it is in view; its RectTransform's anchored position
  /// is set in canvas units from the lower-left corner (anchor it there).
  platform::core::Ref<platform::ui::Image> ring;
  /// Drawn on the edge towards the sphere when it is out of view, turned to point at it
  /// (the picture points to the right unturned). Anchored like the ring.
  platform::core::Ref<platform::ui::Image> arrow;
  /// The distance, beside the ring or the arrow. Anchored like the ring.
  platform::core::Ref<platform::ui::TextLabel> distanceText;
  /// How far in from the screen's edges the arrow's centre stays (canvas units).
  float edgeMargin = 80;
  /// Where the label sits from the ring's centre (canvas units).
  platform::math::Vec2 labelOffset{0, -64};
  /// How far towards the screen's middle the label sits from the arrow.
  float arrowLabelDistance = 84;
  /// Show before the first take-off as well (a level that should point the way at once).
  bool showBeforeTakeOff = false;
  /// The distance's words, "{}" standing for the metres ("{} m"; "{} м" in Russian).
  std::string distanceWords = "{} m";
  /// The translated words (a WordsLanguage): shown from the next frame.
  void SetDistanceWords(const std::string& text) {
    distanceWords = text;
    _shownText.clear();
  }

  /// Where the marker goes for a point the camera sees at `viewport` (Camera's
  /// WorldToViewport) on a canvas of `canvasSize` units.
  struct Placement {
    /// In view: the ring at `position`; else the arrow at `position` turned by `angle`.
    bool inView = false;
    platform::math::Vec2 position{0, 0};
    /// Radians anticlockwise from pointing right.
    float angle = 0;
  };
  static Placement Place(const platform::math::Vec3& viewport,
                         const platform::math::Vec2& canvasSize, float margin);
  /// "240 m": whole metres, to the nearest ten from 100 m on, in `words` ("{}" is the
  /// number).
  static std::string DistanceText(float metres, const std::string& words = "{} m");

  /// Whether the marker is showing now, and the sphere it points at.
  bool IsShowing() const { return _showing; }
  const platform::core::SceneObject* Target() const { return _target.Get(); }

  static void Describe(platform::core::TypeBuilder<SphereMarker>& t);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  void HandleTakeOff();
  void Hide();

  bool _tookOff = false;
  bool _showing = false;
  platform::core::Ref<platform::core::SceneObject> _target;
  platform::core::Ref<platform::core::SceneObject> _aeroplane;
  std::string _shownText;
  std::vector<platform::core::Ref<pickups::PickupSphere>> _spheres;  // active or not
  std::optional<std::uint64_t> _spheresFound;  // the scene's Changes() when found
};

}  // namespace pw::ui
