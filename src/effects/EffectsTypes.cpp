// Registering this folder's component types.
#include "effects/EffectsTypes.hpp"

#include "effects/BoidMaster.hpp"
#include "effects/BoidUnit.hpp"
#include "effects/SaturationController.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::effects {

namespace {
using Types = platform::core::TypeList<BoidMaster, BoidUnit, SaturationController>;
}

void RegisterEffectsTypes(platform::core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterEffectsTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::effects
