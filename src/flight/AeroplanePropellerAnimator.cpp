// The propeller's spin and its blur states. The state only changes when the throttle
// crosses a texture boundary; starting at -1, the first frame always applies one.
#include "flight/AeroplanePropellerAnimator.hpp"

#include <algorithm>
#include <cmath>

#include "flight/AeroplaneController.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Scalar.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace pw::flight {

using namespace platform::core;
using platform::render::MeshRenderer;

PW_DEFINE_COMPONENT(AeroplanePropellerAnimator)

void AeroplanePropellerAnimator::Describe(TypeBuilder<AeroplanePropellerAnimator>& t) {
  using A = AeroplanePropellerAnimator;
  t.Field("m_PropellerModel", &A::m_PropellerModel)
      .Field("m_PropellerBlur", &A::m_PropellerBlur)
      .Field("m_PropellerBlurTextures", &A::m_PropellerBlurTextures)
      .Field("m_ThrottleBlurStart", &A::m_ThrottleBlurStart)
      .Field("m_ThrottleBlurEnd", &A::m_ThrottleBlurEnd)
      .Field("m_MaxRpm", &A::m_MaxRpm)
      .Field("rotateAroundX", &A::rotateAroundX);
}

void AeroplanePropellerAnimator::OnCreate() {
  m_Plane = GetComponent<AeroplaneController>();
  SceneObject* model = m_PropellerModel.Get();
  SceneObject* blur = m_PropellerBlur.Get();
  if (model != nullptr) m_PropellorModelRenderer = model->GetComponent<MeshRenderer>();
  if (blur != nullptr) m_PropellorBlurRenderer = blur->GetComponent<MeshRenderer>();
  if (model != nullptr && blur != nullptr) {
    // As a child of the model the blur object turns with it, so OnUpdate rotates the model alone.
    blur->GetTransform().SetParent(&model->GetTransform());
  }
}

void AeroplanePropellerAnimator::OnUpdate() {
  AeroplaneController* plane = m_Plane.Get();
  SceneObject* model = m_PropellerModel.Get();
  if (plane == nullptr || model == nullptr) return;

  // Scaling by the frame time keeps the spin rate independent of the frame rate; at zero throttle
  // the propeller stands still.
  const float degrees = m_MaxRpm * plane->Throttle() * Time::DeltaTime() * k_RpmToDps;
  model->GetTransform().Rotate(rotateAroundX ? Vec3{degrees, 0, 0} : Vec3{0, degrees, 0});

  const int state = BlurStateFor(plane->Throttle());
  if (state != m_PropellorBlurState) {
    m_PropellorBlurState = state;
    ApplyBlurState(state);
  }
}

// Maps the throttle to an index into the blur textures, 0 meaning the solid propeller. With four
// textures, start 0.25 and end 0.5, a throttle of 0.4 gives a blend of 0.6, then 0.6 * 3 = 1.8,
// floored to state 1. The strongest state is reached only at the end value.
int AeroplanePropellerAnimator::BlurStateFor(float throttle) const {
  if (throttle <= m_ThrottleBlurStart) return 0;
  const float span = m_ThrottleBlurEnd - m_ThrottleBlurStart;
  // Equal start and end jump straight to the strongest blur above the start.
  const float blend =
      span != 0 ? platform::math::Clamp01((throttle - m_ThrottleBlurStart) / span) : 1.0f;
  // The size becomes an int before 1 is subtracted, so an empty list gives -1 and then 0 instead
  // of wrapping round. With no texture or just one, the state therefore stays 0.
  const int strongest = std::max(static_cast<int>(m_PropellerBlurTextures.size()) - 1, 0);
  return static_cast<int>(std::floor(blend * static_cast<float>(strongest)));
}

void AeroplanePropellerAnimator::ApplyBlurState(int state) {
  MeshRenderer* modelRenderer = m_PropellorModelRenderer.Get();
  MeshRenderer* blurRenderer = m_PropellorBlurRenderer.Get();
  // Exactly one of the two is shown: the model in state 0, the blur in the others. Each renderer
  // is optional and handled separately.
  if (modelRenderer != nullptr) modelRenderer->SetEnabled(state == 0);
  if (blurRenderer == nullptr) return;
  blurRenderer->SetEnabled(state != 0);
  // A non-zero state comes from BlurStateFor in the same frame and is at most the last index, so
  // the lookup stays in range. The texture at index 0 is not shown, as state 0 hides the blur.
  if (state != 0) {
    blurRenderer->GetMaterial().mainTexture =
        m_PropellerBlurTextures[static_cast<std::size_t>(state)];
  }
}

}  // namespace pw::flight
