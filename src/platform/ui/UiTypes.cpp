// Registering this folder's component types.
#include "platform/ui/UiTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextLabel.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"

namespace pw::platform::ui {

namespace {
using Types = core::TypeList<Button, Canvas, CanvasGroup, Image, RectTransform, Slider, TextLabel,
                             Toggle, ToggleGroup>;
}

// Adds the whole Types list in one call. Unregistering uses the same list, so a component type
// added there is covered both ways.
void RegisterUiTypes(core::TypeRegistry& registry) {
  registry.Add(Types{});
}

// Passes the registry the same list as RegisterUiTypes, so the two cannot drift apart.
void UnregisterUiTypes(core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::platform::ui
