// A glowing pickup sphere: a body and two spinning rings that may slowly grow. When the
// aeroplane flies through its trigger it is collected once: OnCollectEvent, a sound, a
// bloom flash, a shrink, its visuals destroyed a second later, and the player's lifetime
// count "Sphere" in the preferences goes up by one. Rates use scaled frame time.
#pragma once

#include <limits>

#include "platform/core/ProcessState.hpp"
#include "platform/core/StaticEvent.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::render {
class BloomEffect;
}

namespace pw::pickups {

class PickupSphere : public platform::core::Component {
  PW_COMPONENT(PickupSphere)
  static bool& GrowingSlot();

 public:
  using OnCollectAction = platform::core::EventHandler<struct OnCollectActionTag>;
  /// Raised once per collected sphere.
  static inline platform::core::StaticEvent<OnCollectAction, PickupSphere> OnCollectEvent{
      "OnCollectEvent"};
  /// Spheres grow while this is on; the level start turns it on for the rest of the run
  /// (the process state's: off with each new engine).
  static inline platform::core::StateValue<bool, &PickupSphere::GrowingSlot> growingEnabled;
  static constexpr const char* PREF_KEY_SPHERE = "Sphere";

  /// Local-scale units per second added to each axis while growing.
  float growthSpeed = 0.1f;
  /// Growth stops once the local scale's x is no longer below this.
  float maxScale = 40;
  /// Degrees per second, both rings.
  float ringRotationSpeed = 150;
  platform::core::Ref<platform::core::SceneObject> ring1;
  platform::core::Ref<platform::core::SceneObject> ring2;
  platform::core::Ref<platform::core::SceneObject> sphere;
  /// A burst of light shown when the sphere is collected: it swells and fades away over
  /// popSeconds (an inactive object with a MeshRenderer; optional). It is the visuals'
  /// only part that keeps its size while the sphere shrinks.
  platform::core::Ref<platform::core::SceneObject> pop;
  float popSeconds = 0.5f;
  /// How many times its own size the burst swells to.
  float popGrowth = 4;

  bool IsActivated() const { return _activated; }
  bool IsDestroyed() const { return _isDestroyed; }
  /// Sets the bloom's intensity, when the scene has a bloom.
  void TweenBloom(float value);

  static void Describe(platform::core::TypeBuilder<PickupSphere>& t) {
    t.Field("growthSpeed", &PickupSphere::growthSpeed)
        .Field("maxScale", &PickupSphere::maxScale)
        .Field("ringRotationSpeed", &PickupSphere::ringRotationSpeed)
        .Field("ring1", &PickupSphere::ring1)
        .Field("ring2", &PickupSphere::ring2)
        .Field("sphere", &PickupSphere::sphere)
        .Field("pop", &PickupSphere::pop)
        .Field("popSeconds", &PickupSphere::popSeconds)
        .Field("popGrowth", &PickupSphere::popGrowth)
        .Method<&PickupSphere::DestroyNow>("DestroyNow");
  }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(const platform::core::TriggerContact& contact) override;

 private:
  void DestroyNow();
  void StepPop(float dt);

  bool _activated = false;
  /// The rings' turn of a frame, about x and about y, for the frame's degrees (a frame
  /// usually turns them as far as the last did).
  float _turnDegrees = std::numeric_limits<float>::quiet_NaN();
  platform::math::Quat _turnX{1, 0, 0, 0};
  platform::math::Quat _turnY{1, 0, 0, 0};
  platform::core::Ref<platform::render::BloomEffect> _bloom;
  float _bloomInitValue = 0;
  bool _isTweeningOut = false;
  bool _isDestroyed = false;
  /// Seconds since the burst began; negative while there is none.
  float _popAge = -1;
  platform::math::Vec3 _popScale{1, 1, 1};
  float _popStartScale = 1;
  platform::math::Vec4 _popColor{1, 1, 1, 1};
  platform::math::Vec4 _popEmission{0, 0, 0, 0};
};

}  // namespace pw::pickups
