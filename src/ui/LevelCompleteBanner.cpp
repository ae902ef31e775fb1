// The level-complete banner and the menu's best time.
#include "ui/LevelCompleteBanner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pickups/GameProgressTracker.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::ui {

using namespace platform::core;
using pickups::GameProgressTracker;
using platform::ui::TextLabel;

// The banner polls the tracker each frame, writes its texts once on completion and then only
// fades. BestTimeLabel formats its time with the banner's static helpers, so both show times
// alike.
PW_DEFINE_COMPONENT(LevelCompleteBanner)
PW_DEFINE_COMPONENT(BestTimeLabel)

void LevelCompleteBanner::Describe(TypeBuilder<LevelCompleteBanner>& t) {
  t.Field("panel", &LevelCompleteBanner::panel)
      .Field("timeText", &LevelCompleteBanner::timeText)
      .Field("spheresText", &LevelCompleteBanner::spheresText)
      .Field("bestText", &LevelCompleteBanner::bestText)
      .Field("fadeSeconds", &LevelCompleteBanner::fadeSeconds)
      .Field("timeWords", &LevelCompleteBanner::timeWords)
      .Field("spheresWords", &LevelCompleteBanner::spheresWords)
      .Field("bestWords", &LevelCompleteBanner::bestWords)
      .Field("newBestWords", &LevelCompleteBanner::newBestWords)
      .Method<&LevelCompleteBanner::SetTimeWords>("SetTimeWords")
      .Method<&LevelCompleteBanner::SetSpheresWords>("SetSpheresWords")
      .Method<&LevelCompleteBanner::SetBestWords>("SetBestWords")
      .Method<&LevelCompleteBanner::SetNewBestWords>("SetNewBestWords");
}

// Rounded to whole tenths before it is split, so a carry reaches the minutes: 59.96 s becomes 600
// tenths and reads 1:00.0, not 0:60.0. 65.27 s reads 1:05.3, and negative times read 0:00.0.
std::string LevelCompleteBanner::TimeText(float seconds) {
  const long tenths = std::lround(std::max(seconds, 0.0f) * 10.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

// Only the first {} is replaced. Words without one get the value after a space, and empty words
// give the value alone.
std::string LevelCompleteBanner::Fill(const std::string& words, const std::string& value) {
  const std::size_t at = words.find("{}");
  if (at == std::string::npos) return words.empty() ? value : words + " " + value;
  return words.substr(0, at) + value + words.substr(at + 2);
}

void LevelCompleteBanner::OnStart() {
  _progress = GetScene().FindFirst<GameProgressTracker>();
}

void LevelCompleteBanner::OnUpdate() {
  const GameProgressTracker* progress = _progress.Get();
  if (progress == nullptr || !progress->IsComplete()) return;
  platform::ui::CanvasGroup* group = panel.Get();
  if (!_shown) {
    // Set even when the panel or a label is missing, so the texts are not built again every frame.
    _shown = true;
    if (TextLabel* t = timeText.Get())
      t->SetText(Fill(timeWords, TimeText(progress->CompleteSeconds())));
    if (TextLabel* t = spheresText.Get()) {
      t->SetText(Fill(spheresWords, std::to_string(progress->Collected()) + " / " +
                                        std::to_string(progress->Total())));
    }
    if (TextLabel* t = bestText.Get()) {
      if (progress->IsNewBest()) {
        // Shown as it is, without Fill, so a {} in these words would appear literally.
        t->SetText(newBestWords);
      } else {
        t->SetText(Fill(bestWords, TimeText(progress->PreviousBestSeconds())));
      }
    }
    if (group != nullptr) {
      // Cleared before the panel is switched on, so it does not flash at its old alpha.
      group->SetAlpha(0);
      group->Owner().SetActive(true);
    }
  }
  if (group != nullptr && _alpha < 1) {
    // Real time, so the fade also runs with the time scale at 0. The floor of 0.01 s prevents a
    // division by zero, and the cap lands on exactly 1, after which the alpha is no longer
    // written.
    _alpha = std::min(_alpha + Time::RealDeltaTime() / std::max(fadeSeconds, 0.01f), 1.0f);
    group->SetAlpha(_alpha);
  }
}

void BestTimeLabel::SetWords(const std::string& text) {
  // Stored before Show, which reads it to build the text.
  words = text;
  Show();
}

void BestTimeLabel::Show() {
  TextLabel* label = GetComponent<TextLabel>();
  if (label == nullptr) return;
  const float best = GameProgressTracker::StoredBestSeconds(GetScene().Name());
  // A negative result counts as no best time for this scene: the label is emptied and disabled,
  // and a later call with a time enables it again.
  if (best < 0) {
    label->SetText("");
    label->SetEnabled(false);
    return;
  }
  label->SetText(LevelCompleteBanner::Fill(words, LevelCompleteBanner::TimeText(best)));
  label->SetEnabled(true);
}

}  // namespace pw::ui
