// Spins the propeller with the throttle and, above a throttle threshold, swaps the solid
// propeller model for a blurred disc whose texture gets stronger with the throttle.
// Blur states: 0 shows the solid model; state n > 0 shows the disc with blur texture n,
// so the first texture of the list is never shown on the disc. Purely visual.
#pragma once

#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/render/TextureRef.hpp"

namespace pw::platform::render {
class MeshRenderer;
}

namespace pw::flight {

class AeroplaneController;

class AeroplanePropellerAnimator : public platform::core::Component {
  PW_COMPONENT(AeroplanePropellerAnimator)
 public:
  /// The solid propeller; its MeshRenderer is the model renderer.
  platform::core::Ref<platform::core::SceneObject> m_PropellerModel;
  /// The blurred disc; made a child of the model when created, so it turns with it.
  platform::core::Ref<platform::core::SceneObject> m_PropellerBlur;
  /// Blur textures from weak to strong; at least one.
  std::vector<platform::render::TextureRef> m_PropellerBlurTextures;
  /// Throttle (0 to 1) above which the blur disc replaces the model.
  float m_ThrottleBlurStart = 0.25f;
  /// Throttle (0 to 1) at which the strongest blur texture is reached.
  float m_ThrottleBlurEnd = 0.5f;
  /// Rotation rate at full throttle; degrees per second = m_MaxRpm × throttle × k_RpmToDps.
  float m_MaxRpm = 2000;
  /// Spin about the model's local x axis instead of its local y axis.
  bool rotateAroundX = false;

  /// The game's propeller rate factor: 60, not the 6 that turns rpm into degrees per second.
  static constexpr float k_RpmToDps = 60;

  static void Describe(platform::core::TypeBuilder<AeroplanePropellerAnimator>& t);

  /// The blur state shown now; -1 until the first frame.
  int PropellorBlurState() const { return m_PropellorBlurState; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  int BlurStateFor(float throttle) const;
  void ApplyBlurState(int state);

  platform::core::Ref<AeroplaneController> m_Plane;
  int m_PropellorBlurState = -1;
  platform::core::Ref<platform::render::MeshRenderer> m_PropellorModelRenderer;
  platform::core::Ref<platform::render::MeshRenderer> m_PropellorBlurRenderer;
};

}  // namespace pw::flight
