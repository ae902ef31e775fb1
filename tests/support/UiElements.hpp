// Building UI elements in code for tests: an element placed by its lower-left corner in
// its parent's rectangle, in reference units.
#pragma once

#include <string>

#include "platform/core/Scene.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pw::test {

/// A child of `parent` with a RectTransform pinned by its lower-left corner to the
/// parent's lower-left corner at (x, y), w by h.
inline platform::core::SceneObject& AddRectElement(platform::core::Scene& scene,
                                                   platform::core::SceneObject& parent,
                                                   const std::string& name, float x, float y,
                                                   float w, float h) {
  platform::core::SceneObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.AddComponent<platform::ui::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
  rect.anchoredPosition = {x, y};
  rect.sizeDelta = {w, h};
  return o;
}

}  // namespace pw::test
