/*
 * Builds the engine's input, pointer, audio, physics and service systems and takes them down
 * again. The constructor adds the first four, then reads the service configuration from the
 * engine's content folder, chooses back ends from it and the setup, and hands both to the Services
 * object, which joins last. The destructor unloads the scene, then removes the systems in the
 * reverse of that order.
 */
#include "platform/app/PlatformServices.hpp"

#include <SDL.h>

#include "platform/app/SystemOrder.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/DesktopLinks.hpp"
#include "platform/services/LocalAds.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/services/LocalNotifications.hpp"
#include "platform/services/dbus/SdBusNotifications.hpp"
#include "platform/ui/PointerRouter.hpp"

namespace pw::platform::app {

namespace {

// With an empty dataDir no back end is set. With a dataDir but desktop false, ads, games and
// notifications are set and links stays null.
services::ServiceBackends BackendsFor(const ServicesSetup& setup,
                                      const services::ServicesConfig& config) {
  services::ServiceBackends b;
  if (setup.dataDir.empty()) return b;  // the recording fakes
  b.ads = std::make_unique<services::LocalAds>(config.ads);
  b.games = std::make_unique<services::LocalGamesService>(setup.dataDir, config.leaderboardId);
  // Held by its concrete type so that OpenBusLater can still be called before ownership passes to
  // b.
  auto notifications =
      std::make_unique<services::LocalNotifications>(setup.dataDir, config.notifications, nullptr);
  if (setup.desktop) {
    b.links =
        std::make_unique<services::DesktopLinks>(config.storeWebPage, [](const std::string& text) {
          if (SDL_SetClipboardText(text.c_str()) == 0) return true;
          core::Log::Warning(std::string("services: the clipboard refused the text: ") +
                             SDL_GetError());
          return false;
        });
    // Failing to open the session bus does not stop the run: the callback logs it and returns
    // null.
    notifications->OpenBusLater([]() -> std::unique_ptr<services::NotificationBus> {
      auto opened = services::dbus::OpenSessionNotifications();
      if (opened.ok()) return std::move(*opened);
      core::Log::Info("services: notifications: " + opened.Error() +
                      ": reminders are kept in notifications.json only");
      return nullptr;
    });
  }
  b.notifications = std::move(notifications);
  return b;
}

// A failed load costs only a warning; the caller then gets a default-constructed configuration.
services::ServicesConfig ConfigFor(core::Engine& engine) {
  auto config = services::LoadServicesConfig(engine.Loader().ContentDir());
  if (config.ok()) return *config;
  core::Log::Warning(config.Error() + " (the services use their defaults)");
  return {};
}

}  // namespace

PlatformServices::PlatformServices(core::Engine& engine, const ServicesSetup& setup)
    : _engine(engine), _pointers(ui::PointerRouter::Main()), _physics(engine) {
  _engine.AddSystem(_input, SystemOrder::INPUT);
  _engine.AddSystem(_pointers, SystemOrder::POINTER_ROUTING);
  _engine.AddSystem(_audio, SystemOrder::AUDIO);
  _engine.AddSystem(_physics, SystemOrder::PHYSICS);
  _input.LoadBindings(engine.Loader().ContentDir());
  services::ServicesConfig config = ConfigFor(engine);
  // Must precede the construction below, which moves from config.
  services::ServiceBackends backends = BackendsFor(setup, config);
  _services = std::make_unique<services::Services>(engine, std::move(config), std::move(backends));
  _engine.AddSystem(*_services, SystemOrder::SERVICES);
}

PlatformServices::~PlatformServices() {
  _engine.UnloadActiveScene();
  // The engine must let go of the object before reset destroys it.
  _engine.RemoveSystem(*_services);
  _services.reset();
  _engine.RemoveSystem(_physics);
  _engine.RemoveSystem(_audio);
  _engine.RemoveSystem(_pointers);
  _engine.RemoveSystem(_input);
}

}  // namespace pw::platform::app
