// A picture made of parts (the logo with its title, the instructions panel with its key
// caps and lines): the graphics below this object are drawn at the render alpha of the
// Image on this object, and not at all while that Image is disabled, so a fade or a hide
// that acts on the Image acts on the whole picture. It copies the alpha in the late
// per-frame call, after the frame's fades have stepped and before drawing.
#pragma once

#include <vector>

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class Graphic;
}

namespace pw::ui {

class CompositeImage : public platform::core::Component {
  PW_COMPONENT(CompositeImage)
 protected:
  void OnLateUpdate() override;

 private:
  std::vector<platform::ui::Graphic*> _parts;  // reused every frame
};

}  // namespace pw::ui
