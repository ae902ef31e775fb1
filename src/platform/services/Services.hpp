// The platform services the game reaches beyond the engine: the ad mediation service, the
// games service (sign-in, leaderboard, scores), links and sharing, and local notifications.
// Owned by the runner's platform services like the audio system and reached the same way
// (Services::Current()). Results of the back ends are handed over at a frame boundary:
// Post() queues them and the frame's start (BeforeFrame) runs them on the main thread;
// whoever posts a call into a component holds a Ref to it, which reads empty once the
// component is gone. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/services/AdMediation.hpp"
#include "platform/services/GamesService.hpp"
#include "platform/services/Links.hpp"
#include "platform/services/Notifications.hpp"
#include "platform/services/ServicesConfig.hpp"

namespace pw::platform::services {

/// What each service is backed by; an empty one is filled with its recording fake.
struct ServiceBackends {
  std::unique_ptr<AdMediation> ads;
  std::unique_ptr<GamesService> games;
  std::unique_ptr<Links> links;
  std::unique_ptr<Notifications> notifications;
};

class Services final : public core::EngineSystem {
 public:
  Services(core::Engine& engine, ServicesConfig config, ServiceBackends backends);
  ~Services() override;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  /// The services of this process, or nullptr.
  static Services* Current() { return _current; }

  const ServicesConfig& Config() const { return _config; }
  AdMediation& Ads() { return *_backends.ads; }
  GamesService& Games() { return *_backends.games; }
  Links& Link() { return *_backends.links; }
  Notifications& Reminders() { return *_backends.notifications; }

  /// Where score reports go: the games service the game activated last, else the
  /// engine's default platform, which on the desktop is the same local service.
  GamesService& SocialPlatform() { return _social ? *_social : *_backends.games; }
  void SetSocialPlatform(GamesService& service) { _social = &service; }

  /// Runs the call at the start of the next frame (posted while results are handed over:
  /// the frame after).
  void Post(std::function<void()> call);
  /// Calls posted and not yet run.
  std::size_t PendingCount() const { return _posted.size(); }

  /// Puts a prefab (a card, a toast) on top of the active scene's first canvas; nullptr
  /// and one warning when there is no scene or canvas, or the prefab is bad.
  core::SceneObject* ShowOnCanvas(std::string_view prefab);
  /// A short message at the bottom of the canvas that fades by itself (the Toast prefab).
  void ShowToast(const std::string& text);

  /// Whether a card that takes the pause key is showing (the ad, the leaderboard).
  static bool ModalCardShowing();
  static void ModalCardOpened();
  static void ModalCardClosed();

  void BeforeFrame(core::Scene& scene) override;

 private:
  static inline Services* _current = nullptr;
  core::Engine& _engine;
  ServicesConfig _config;
  ServiceBackends _backends;
  GamesService* _social = nullptr;
  std::vector<std::function<void()>> _posted;
};

}  // namespace pw::platform::services
