#include "platform/app/PlatformServices.hpp"

#include "platform/app/SystemOrder.hpp"
#include "platform/ui/PointerRouter.hpp"

namespace pw::platform::app {

PlatformServices::PlatformServices(core::Engine& engine)
    : _engine(engine), _pointers(ui::PointerRouter::Main()), _physics(engine) {
  _engine.AddSystem(_input, SystemOrder::INPUT);
  _engine.AddSystem(_pointers, SystemOrder::POINTER_ROUTING);
  _engine.AddSystem(_audio, SystemOrder::AUDIO);
  _engine.AddSystem(_physics, SystemOrder::PHYSICS);
  _input.LoadBindings(engine.Loader().ContentDir());
}

PlatformServices::~PlatformServices() {
  _engine.UnloadActiveScene();
  _engine.RemoveSystem(_physics);
  _engine.RemoveSystem(_audio);
  _engine.RemoveSystem(_pointers);
  _engine.RemoveSystem(_input);
}

}  // namespace pw::platform::app
