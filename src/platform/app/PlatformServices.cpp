#include "platform/app/PlatformServices.hpp"

#include "platform/ui/PointerRouter.hpp"

namespace pw::platform::app {

PlatformServices::PlatformServices(core::Engine& engine)
    : _engine(engine), _pointers(ui::PointerRouter::Main()), _physics(engine) {
  // Input first in the frame: devices and named axes are ready before anything reads them.
  _engine.RemoveSystem(_physics);
  _engine.AddSystem(_input);
  _engine.AddSystem(_pointers);  // UI pointer routing: right after input
  _engine.AddSystem(_audio);
  _engine.AddSystem(_physics);
  _input.LoadBindings(engine.Loader().ContentDir());
}

PlatformServices::~PlatformServices() {
  _engine.UnloadActiveScene();
  _engine.RemoveSystem(_input);
  _engine.RemoveSystem(_pointers);
  _engine.RemoveSystem(_audio);
}

}  // namespace pw::platform::app
