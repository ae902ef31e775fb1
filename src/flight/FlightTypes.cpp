// Registering this folder's component types and meshes.
#include "flight/FlightTypes.hpp"

#include "flight/AeroplaneController.hpp"
#include "flight/AeroplaneMeshes.hpp"
#include "flight/AeroplanePropellerAnimator.hpp"
#include "flight/AirplaneTouchControl.hpp"
#include "flight/AirplaneTrails.hpp"
#include "flight/AirplaneUserControl.hpp"
#include "flight/BlobShadow.hpp"
#include "flight/CrashController.hpp"
#include "flight/EngineSound.hpp"
#include "flight/FOVController.hpp"
#include "flight/KeyButton.hpp"
#include "flight/MobileInputDependentContent.hpp"
#include "flight/MobileInputUIActivator.hpp"
#include "flight/SimplePropellerAnimator.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/render/MeshLibrary.hpp"

namespace pw::flight {

namespace {
using Types =
    platform::core::TypeList<AeroplaneController, AeroplanePropellerAnimator, AirplaneTouchControl,
                             AirplaneTrails, AirplaneUserControl, BlobShadow, CrashController,
                             EngineSound, FOVController, KeyButton, MobileInputDependentContent,
                             MobileInputUIActivator, SimplePropellerAnimator>;

// Holds one list of component types and one table of named mesh builders, and passes each to its
// registry or library. Adding and removing use the same list, so a new entry is covered in both
// directions. The table pairs a name with a build function rather than with a finished mesh.
constexpr platform::render::MeshLibrary::Named MESHES[] = {
    {"aeroplane_body", BuildAeroplaneBody},
    {"propeller", BuildPropeller},
    {"propeller_blur", BuildPropellerBlur},
};
}  // namespace

// The list travels as an empty value whose type carries the components; one left out of it is not
// registered here.
void RegisterFlightTypes(platform::core::TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterFlightTypes(platform::core::TypeRegistry& registry) {
  registry.Remove(Types{});
}

// The whole table goes in at once, so a new mesh needs only a row there.
void RegisterFlightMeshes(platform::render::MeshLibrary& library) {
  library.Add(MESHES);
}

void UnregisterFlightMeshes(platform::render::MeshLibrary& library) {
  library.Remove(MESHES);
}

}  // namespace pw::flight
