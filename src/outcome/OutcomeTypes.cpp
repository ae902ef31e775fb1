// Registering this folder's component types.
#include "outcome/OutcomeTypes.hpp"

#include "outcome/LevelCompleteController.hpp"
#include "outcome/LevelFailController.hpp"
#include "outcome/RandomLevel.hpp"
#include "outcome/RevivePermissionProvider.hpp"
#include "outcome/ZentraAdsProvider.hpp"
#include "outcome/ZentraAdsRewarded.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::outcome {

namespace {
using Types =
    platform::core::TypeList<LevelCompleteController, LevelFailController, RandomLevel,
                             RevivePermissionProvider, ZentraAdsProvider, ZentraAdsRewarded>;
}

// The empty Types value carries the component types as template arguments. A new component of this
// folder has to join that list before scenes can name it.
void RegisterOutcomeTypes(platform::core::TypeRegistry& registry) {
  registry.Add(Types{});
}

// Uses the same list as the registration, so what was added and what is removed cannot drift
// apart.
void UnregisterOutcomeTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::outcome
