// Registering the platform's component types, lowest layer first, and its meshes.
#include "platform/app/PlatformTypes.hpp"

#include "platform/audio/AudioTypes.hpp"
#include "platform/input/InputTypes.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/rigs/RigsTypes.hpp"
#include "platform/services/ServiceCards.hpp"
#include "platform/ui/UiTypes.hpp"

namespace pw::platform::app {

// Each call here has its counterpart in UnregisterPlatformTypes, at the mirrored position; a new
// layer needs an entry in both.
void RegisterPlatformTypes(core::TypeRegistry& registry) {
  input::RegisterInputTypes(registry);
  physics::RegisterPhysicsTypes(registry);
  ui::RegisterUiTypes(registry);
  render::RegisterRenderTypes(registry);
  audio::RegisterAudioTypes(registry);
  rigs::RegisterRigsTypes(registry);
  services::RegisterServicesTypes(registry);
}

// Runs the registration order backwards, services first and input last, so a higher layer's types
// leave while those of the layers below are still registered.
void UnregisterPlatformTypes(core::TypeRegistry& registry) {
  services::UnregisterServicesTypes(registry);
  rigs::UnregisterRigsTypes(registry);
  audio::UnregisterAudioTypes(registry);
  render::UnregisterRenderTypes(registry);
  ui::UnregisterUiTypes(registry);
  physics::UnregisterPhysicsTypes(registry);
  input::UnregisterInputTypes(registry);
}

// Meshes go into a library separate from the type registry, so this is a call of its own; only the
// render layer contributes here.
void RegisterPlatformMeshes(render::MeshLibrary& library) {
  render::RegisterRenderMeshes(library);
}

void UnregisterPlatformMeshes(render::MeshLibrary& library) {
  render::UnregisterRenderMeshes(library);
}

}  // namespace pw::platform::app
