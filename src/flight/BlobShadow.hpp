// The aeroplane's shadow on the ground and the runway: a soft dark patch laid on the
// surface straight below it, larger and fainter the higher it flies, gone above
// maxHeight. On the aeroplane; the patch is a scene-set object (a "plane" mesh with a
// soft round texture), placed in the late per-frame call. It casts down past the
// aeroplane's own colliders. Hidden at the qualities whose renderer draws a shadow map
// (QualitySettings::ShadowMaps): the aeroplane's real shadow takes its place there.
#pragma once

#include "platform/core/TypeRegistry.hpp"

namespace pw::flight {

class BlobShadow : public platform::core::Component {
  PW_COMPONENT(BlobShadow)
 public:
  /// The patch; its MeshRenderer's colour alpha is driven.
  platform::core::Ref<platform::core::SceneObject> shadow;
  /// Metres across on the ground, and how much wider it spreads at maxHeight.
  float size = 8;
  float spread = 1.6f;
  /// The darkest alpha (on the ground), and the height where it has faded away.
  float darkness = 0.6f;
  float maxHeight = 80;
  /// Metres above the surface, so the patch does not flicker into it.
  float lift = 0.12f;

  /// The height above the surface the last placement found (negative: nothing below).
  float Height() const { return _height; }

  static void Describe(platform::core::TypeBuilder<BlobShadow>& t) {
    t.Field("shadow", &BlobShadow::shadow)
        .Field("size", &BlobShadow::size)
        .Field("spread", &BlobShadow::spread)
        .Field("darkness", &BlobShadow::darkness)
        .Field("maxHeight", &BlobShadow::maxHeight)
        .Field("lift", &BlobShadow::lift);
  }

 protected:
  void OnLateUpdate() override;

 private:
  float _height = -1;
};

}  // namespace pw::flight
