// Registering this folder's component types.
#include "localization/LocalizationTypes.hpp"

#include "localization/LanguageButton.hpp"
#include "localization/LocalizationManager.hpp"
#include "localization/PanelWordsLanguage.hpp"
#include "localization/TextLanguage.hpp"
#include "localization/TotalSpheres.hpp"
#include "localization/WordsLanguage.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::localization {

namespace {
using Types =
    platform::core::TypeList<LanguageButton, LocalizationManager, PanelWord, PanelWordsLanguage,
                             TextLanguage, TotalSpheres, WordsLanguage>;
}

// Adds and removes work from the one Types list, so a component added to it is covered by both
// calls.
void RegisterLocalizationTypes(platform::core::TypeRegistry& registry) {
  registry.Add(Types{});
}

// Takes the same registry that was given to RegisterLocalizationTypes, and undoes that call for
// the whole list.
void UnregisterLocalizationTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::localization
