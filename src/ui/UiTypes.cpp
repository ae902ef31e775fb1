// Registering this folder's component types.
#include "ui/UiTypes.hpp"

#include "pickups/FuelController.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "ui/AndrOrIOS.hpp"
#include "ui/BackButton.hpp"
#include "ui/CompositeImage.hpp"
#include "ui/ControlsSetting.hpp"
#include "ui/CrossFadeCanvasGroups.hpp"
#include "ui/DynamicResolution.hpp"
#include "ui/FadeInOnStart.hpp"
#include "ui/FuelProgressBarCircle.hpp"
#include "ui/FuelProgressBarDial.hpp"
#include "ui/FuelProgressBarRect.hpp"
#include "ui/HideAfterDelay.hpp"
#include "ui/LevelCompleteBanner.hpp"
#include "ui/MainMenu.hpp"
#include "ui/MenuFadeInController.hpp"
#include "ui/MenuFadeOutController.hpp"
#include "ui/PanelStart.hpp"
#include "ui/PitchHint.hpp"
#include "ui/ResetFeedback.hpp"
#include "ui/SceneButtons.hpp"
#include "ui/ScreenshotToast.hpp"
#include "ui/SettingsScreen.hpp"
#include "ui/SliderFill.hpp"
#include "ui/SliderValueText.hpp"
#include "ui/SphereMarker.hpp"
#include "ui/TextFade.hpp"

namespace pw::ui {

namespace {
using Types = platform::core::TypeList<
    AndrOrIOS, BackButton, BestTimeLabel, CompositeImage, ControlsSetting, CrossFadeCanvasGroups,
    DynamicResolution, ExitApp, ExitButton, FadeInOnStart, FuelProgressBarCircle,
    FuelProgressBarDial, FuelProgressBarRect, HideAfterDelay, LevelCompleteBanner, LoadSceneButton,
    MainMenu, MenuFadeInController, MenuFadeOutController, panel_start, PitchHint, ResetFeedback,
    ScreenshotToast, SettingsScreen, SliderFill, SliderValueText, SphereMarker, TextFade>;
}

// Both functions hand the registry the same private type list, so what one adds the other removes,
// and the two cannot drift apart. A new component here has to join that list, with its header
// included above, before this call can register it. Compare against the list and not the includes:
// names such as `ExitApp`, `ExitButton` and `LoadSceneButton` have no header of their own.
void RegisterUiTypes(platform::core::TypeRegistry& registry) {
  registry.Add(Types{});
}

// Takes the registry that `RegisterUiTypes` filled; a type dropped from the list is neither added
// nor removed.
void UnregisterUiTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::ui
