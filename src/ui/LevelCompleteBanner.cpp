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

PW_DEFINE_COMPONENT(LevelCompleteBanner)
PW_DEFINE_COMPONENT(BestTimeLabel)

void LevelCompleteBanner::Describe(TypeBuilder<LevelCompleteBanner>& t) {
  t.Field("panel", &LevelCompleteBanner::panel)
      .Field("timeText", &LevelCompleteBanner::timeText)
      .Field("spheresText", &LevelCompleteBanner::spheresText)
      .Field("bestText", &LevelCompleteBanner::bestText)
      .Field("fadeSeconds", &LevelCompleteBanner::fadeSeconds);
}

std::string LevelCompleteBanner::TimeText(float seconds) {
  const long tenths = std::lround(std::max(seconds, 0.0f) * 10.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

void LevelCompleteBanner::OnStart() {
  _progress = GetScene().FindFirst<GameProgressTracker>();
}

void LevelCompleteBanner::OnUpdate() {
  const GameProgressTracker* progress = _progress.Get();
  if (progress == nullptr || !progress->IsComplete()) return;
  platform::ui::CanvasGroup* group = panel.Get();
  if (!_shown) {
    _shown = true;
    if (TextLabel* t = timeText.Get()) t->SetText("Time " + TimeText(progress->CompleteSeconds()));
    if (TextLabel* t = spheresText.Get()) {
      t->SetText("Spheres " + std::to_string(progress->Collected()) + " / " +
                 std::to_string(progress->Total()));
    }
    if (TextLabel* t = bestText.Get()) {
      if (progress->IsNewBest()) {
        t->SetText("New best time!");
      } else {
        t->SetText("Best " + TimeText(progress->PreviousBestSeconds()));
      }
    }
    if (group != nullptr) {
      group->SetAlpha(0);
      group->Owner().SetActive(true);
    }
  }
  if (group != nullptr && _alpha < 1) {
    _alpha = std::min(_alpha + Time::RealDeltaTime() / std::max(fadeSeconds, 0.01f), 1.0f);
    group->SetAlpha(_alpha);
  }
}

void BestTimeLabel::OnStart() {
  TextLabel* label = GetComponent<TextLabel>();
  if (label == nullptr) return;
  const float best = GameProgressTracker::StoredBestSeconds(GetScene().Name());
  if (best < 0) {
    label->SetText("");
    label->SetEnabled(false);
    return;
  }
  label->SetText(words + " " + LevelCompleteBanner::TimeText(best));
  label->SetEnabled(true);
}

}  // namespace pw::ui
