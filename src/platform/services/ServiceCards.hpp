// What the desktop services put on the canvas: the stand-in ad's full-screen card, the
// local leaderboard's card and the short toast. Each is a prefab (content/prefabs) placed on
// top of the scene's canvas by Services::ShowOnCanvas, so scripts click their buttons by
// name like any other. The two cards take the pointer (a full-screen picture under them)
// and the pause key (the named button "Pause": Escape) while they show; their timing is
// real time, so they run on at time scale 0. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::platform::services {

/// Counts itself among the cards that take the pause key while it is enabled.
class ModalCard : public core::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// The pause key went down this frame.
  static bool PauseKeyPressed();
};

/// The stand-in ad: a title, a countdown, a body that counts as a click on the ad and a
/// close button that unlocks when the countdown ends; closing it then earns the reward.
class AdCard : public ModalCard {
  PW_COMPONENT(AdCard)
 public:
  static constexpr const char* PREFAB = "AdCard";

  core::Ref<ui::TextLabel> countdownText;
  core::Ref<ui::Button> body;
  core::Ref<ui::Button> closeButton;
  core::Ref<ui::TextLabel> closeCaption;

  struct Hooks {
    std::function<void()> clicked;
    /// rewarded: the countdown had ended.
    std::function<void(bool rewarded)> closed;
  };
  /// Starts the countdown; the hooks hear the clicks and the end.
  void Begin(float seconds, Hooks hooks);

  /// The close button: closes once the countdown has ended, else nothing.
  void Close();
  /// The body: a click on the ad.
  void ClickBody();
  bool Unlocked() const { return _remaining <= 0; }
  float Remaining() const { return _remaining; }

  static void Describe(core::TypeBuilder<AdCard>& t) {
    t.Field("countdownText", &AdCard::countdownText)
        .Field("body", &AdCard::body)
        .Field("closeButton", &AdCard::closeButton)
        .Field("closeCaption", &AdCard::closeCaption)
        .Method<&AdCard::Close>("Close")
        .Method<&AdCard::ClickBody>("ClickBody");
  }

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ShowRemaining();
  void Finish(bool rewarded);
  Hooks _hooks;
  float _remaining = 5;
  int _shownSeconds = -1;
  bool _finished = false;
};

/// The local leaderboard: the player and the best scores with their dates.
class LeaderboardCard : public ModalCard {
  PW_COMPONENT(LeaderboardCard)
 public:
  static constexpr const char* PREFAB = "LeaderboardCard";

  core::Ref<ui::TextLabel> playerText;
  /// One line per score.
  core::Ref<ui::TextLabel> rowsText;
  core::Ref<ui::Button> closeButton;

  void SetContents(const std::string& player, const std::vector<std::string>& rows);
  void Close();

  static void Describe(core::TypeBuilder<LeaderboardCard>& t) {
    t.Field("playerText", &LeaderboardCard::playerText)
        .Field("rowsText", &LeaderboardCard::rowsText)
        .Field("closeButton", &LeaderboardCard::closeButton)
        .Method<&LeaderboardCard::Close>("Close");
  }

 protected:
  void OnUpdate() override;
};

/// A one-line message that shows for `seconds` of real time, fades and goes.
class Toast : public core::Component {
  PW_COMPONENT(Toast)
 public:
  static constexpr const char* PREFAB = "Toast";

  core::Ref<ui::TextLabel> messageText;
  float seconds = 2.5f;
  float fadeSeconds = 0.5f;

  void SetMessage(const std::string& text);
  const std::string& Message() const { return _message; }

  static void Describe(core::TypeBuilder<Toast>& t) {
    t.Field("messageText", &Toast::messageText)
        .Field("seconds", &Toast::seconds)
        .Field("fadeSeconds", &Toast::fadeSeconds);
  }

 protected:
  void OnUpdate() override;

 private:
  std::string _message;
  float _age = 0;
};

void RegisterServicesTypes(core::TypeRegistry& registry);
void UnregisterServicesTypes(core::TypeRegistry& registry);

}  // namespace pw::platform::services
