// CompositeImage: the parts follow the picture's render alpha.
#include "ui/CompositeImage.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"

namespace pw::ui {

using platform::ui::Graphic;
using platform::ui::Image;

PW_DEFINE_COMPONENT(CompositeImage)

void CompositeImage::OnLateUpdate() {
  const auto* picture = GetComponent<Image>();
  // A missing Image counts like a disabled one and gives alpha 0.
  const float alpha = picture != nullptr && picture->Enabled() ? picture->RenderAlpha() : 0.0f;
  _parts.clear();
  Owner().GetComponentsInChildren(_parts);
  for (Graphic* part : _parts) {
    // Graphics on this object are skipped, because its Image is the source of the alpha and not
    // one of the parts.
    if (&part->Owner() != &Owner()) part->SetRenderAlpha(alpha);
  }
}

}  // namespace pw::ui
