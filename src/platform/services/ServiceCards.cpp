/*
 * Runs the countdown, closing and fading of the ad card, the leaderboard card and the toast.
 * AdCard::Begin() stores the hooks and starts the countdown, OnUpdate() runs it down, and every
 * way out meets in Finish(), which reports the end once. The other two are filled by SetContents()
 * or SetMessage() and destroy their own object when closed or expired. Label and button references
 * are tested before use, so a prefab may lack them.
 */
#include "platform/services/ServiceCards.hpp"

#include <cmath>
#include <sstream>

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/VirtualInput.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/PanelWords.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::platform::services {

using namespace platform::core;

PW_DEFINE_COMPONENT(AdCard)
PW_DEFINE_COMPONENT(LeaderboardCard)
PW_DEFINE_COMPONENT(Toast)

namespace {
/// The named button the pause key is bound to (content/input/bindings.json).
constexpr const char* PAUSE_BUTTON = "Pause";
}  // namespace

// Must stay paired with OnDisable(): the count of open cards is kept in Services, and one missed
// call would leave it wrong.
void ModalCard::OnEnable() {
  Services::ModalCardOpened();
}

void ModalCard::OnDisable() {
  Services::ModalCardClosed();
}

bool ModalCard::PauseKeyPressed() {
  return input::VirtualInput::GetButtonDown(PAUSE_BUTTON);
}

// --- AdCard ---------------------------------------------------------------------------------

void AdCard::Begin(float seconds, Hooks hooks) {
  // Call once per card: a second call would add the listeners again, and one click would then
  // count twice.
  _hooks = std::move(hooks);
  _remaining = std::max(0.0f, seconds);
  // No real countdown value is -1, so the first ShowRemaining() writes the labels even when it
  // starts at 0.
  _shownSeconds = -1;
  if (body) {
    // The listener holds a Ref and not `this`, so a click that comes after the card is gone finds
    // nothing and does nothing.
    Ref<AdCard> self(this);
    body->AddListener([self] {
      if (AdCard* card = self.Get()) card->ClickBody();
    });
  }
  if (closeButton) {
    Ref<AdCard> self(this);
    closeButton->AddListener([self] {
      if (AdCard* card = self.Get()) card->Close();
    });
  }
  ShowRemaining();
}

void AdCard::OnUpdate() {
  if (_finished) return;
  if (_remaining > 0) {
    _remaining = std::max(0.0f, _remaining - Time::RealDeltaTime());
    ShowRemaining();
  }
  // Goes through Close(), so the key does nothing before the countdown ends. As the time was
  // lowered first, a press in the very frame it ends already closes.
  if (PauseKeyPressed()) Close();
}

void AdCard::ShowRemaining() {
  // Rounded up, so 4.2 shows 5 and 0.1 still shows 1; 0 appears just when Unlocked() turns true.
  const int whole = static_cast<int>(std::ceil(_remaining));
  if (whole == _shownSeconds) return;
  _shownSeconds = whole;
  if (countdownText) {
    if (whole > 0) {
      ui::ShowPanelWords(*countdownText, "Reward in {} s", std::to_string(whole));
    } else {
      ui::ShowPanelWords(*countdownText, "Reward earned!");
    }
  }
  if (closeButton) closeButton->interactable = whole <= 0;
  if (closeCaption) {
    if (whole > 0) {
      closeCaption->SetText(std::to_string(whole));
    } else {
      ui::ShowPanelWords(*closeCaption, "CLOSE");
    }
  }
}

void AdCard::ClickBody() {
  if (_finished) return;
  if (_hooks.clicked) _hooks.clicked();
}

void AdCard::Close() {
  if (_finished || !Unlocked()) return;
  // Must come before Destroy(): it sets _finished, without which OnDestroy() would report the ad
  // as unrewarded.
  Finish(true);
  GetScene().Destroy(Owner());
}

void AdCard::Finish(bool rewarded) {
  // Set before the hook runs, so a hook that calls Close() or ClickBody() gets no further.
  // Emptying _hooks afterwards releases what the callbacks had captured.
  _finished = true;
  if (auto closed = std::move(_hooks.closed)) closed(rewarded);
  _hooks = {};
}

void AdCard::OnDestroy() {
  // The scene unloads, or something else removed the card: the ad closes unrewarded.
  if (!_finished) Finish(false);
}

// --- LeaderboardCard ------------------------------------------------------------------------

void LeaderboardCard::SetContents(const std::string& player, const std::vector<std::string>& rows) {
  if (playerText) playerText->SetText(player);
  if (rowsText) {
    std::string text;
    for (const std::string& row : rows) text += (text.empty() ? "" : "\n") + row;
    if (text.empty()) {
      ui::ShowPanelWords(*rowsText, "No scores yet: collect some spheres!");
    } else {
      rowsText->SetText(text);
    }
  }
  // Each call adds a listener; the IsDestroying() test in Close() lets a repeated close pass
  // without a second Destroy().
  if (closeButton) {
    Ref<LeaderboardCard> self(this);
    closeButton->AddListener([self] {
      if (LeaderboardCard* card = self.Get()) card->Close();
    });
  }
}

void LeaderboardCard::Close() {
  if (!Owner().IsDestroying()) GetScene().Destroy(Owner());
}

void LeaderboardCard::OnUpdate() {
  if (PauseKeyPressed()) Close();
}

// --- Toast ----------------------------------------------------------------------------------

void Toast::SetMessage(const std::string& text) {
  _message = text;
  if (messageText) ui::ShowPanelWords(*messageText, text);
}

void Toast::OnUpdate() {
  _age += Time::RealDeltaTime();
  if (ui::CanvasGroup* group = GetComponent<ui::CanvasGroup>()) {
    // With 2.5 and 0.5 the fade starts at 2.0, and at 2.25 the alpha is 1 - 0.25 / 0.5 = 0.5. The
    // lower bound on the divisor avoids dividing by a fadeSeconds of 0.
    const float fadeStart = seconds - fadeSeconds;
    group->SetAlpha(_age <= fadeStart ? 1.0f
                                      : 1.0f - (_age - fadeStart) / std::max(fadeSeconds, 1e-3f));
  }
  if (_age >= seconds && !Owner().IsDestroying()) GetScene().Destroy(Owner());
}

// --- registration ---------------------------------------------------------------------------

namespace {
using Types = TypeList<AdCard, LeaderboardCard, Toast>;
}

// Uses the same Types list as the removal, so a new component added there is covered by both.
void RegisterServicesTypes(TypeRegistry& registry) {
  registry.Add(Types{});
}

void UnregisterServicesTypes(TypeRegistry& registry) {
  registry.Remove(Types{});
}

}  // namespace pw::platform::services
