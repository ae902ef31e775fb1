// The end of a level: while the game slows down after the last sphere, a banner says
// "Level complete" with the time taken (scaled seconds from the first take-off), the
// spheres, and the level's best time ("New best time!" when this run set it). It watches
// the level progress; the time and the stored best are the progress tracker's.
// BestTimeLabel shows a level's stored best time on its menu ("Best time 1:23.4"), and
// nothing when there is none yet. Their words are fields, "{}" standing for the time or
// the count; the translated words come through their setters (a WordsLanguage).
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"

namespace pw::platform::ui {
class CanvasGroup;
class TextLabel;
}  // namespace pw::platform::ui
namespace pw::pickups {
class GameProgressTracker;
}

namespace pw::ui {

class LevelCompleteBanner : public platform::core::Component {
  PW_COMPONENT(LevelCompleteBanner)
 public:
  /// The banner's panel, inactive until the level is complete; it fades in.
  platform::core::Ref<platform::ui::CanvasGroup> panel;
  platform::core::Ref<platform::ui::TextLabel> timeText;
  platform::core::Ref<platform::ui::TextLabel> spheresText;
  platform::core::Ref<platform::ui::TextLabel> bestText;
  /// Real seconds the banner takes to fade in (the game is slowing down meanwhile).
  float fadeSeconds = 0.6f;
  std::string timeWords = "Time {}";
  std::string spheresWords = "Spheres {}";
  std::string bestWords = "Best {}";
  std::string newBestWords = "New best time!";

  void SetTimeWords(const std::string& text) { timeWords = text; }
  void SetSpheresWords(const std::string& text) { spheresWords = text; }
  void SetBestWords(const std::string& text) { bestWords = text; }
  void SetNewBestWords(const std::string& text) { newBestWords = text; }
  /// `words` with its "{}" replaced by `value` ("Time {}" and "1:23.4": "Time 1:23.4"); words
  /// without one get the value after a space.
  static std::string Fill(const std::string& words, const std::string& value);

  /// "1:23.4": minutes, seconds and tenths.
  static std::string TimeText(float seconds);
  bool IsShown() const { return _shown; }

  static void Describe(platform::core::TypeBuilder<LevelCompleteBanner>& t);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  platform::core::Ref<pickups::GameProgressTracker> _progress;
  bool _shown = false;
  float _alpha = 0;
};

class BestTimeLabel : public platform::core::Component {
  PW_COMPONENT(BestTimeLabel)
 public:
  std::string words = "Best time {}";
  /// The translated words: shown at once.
  void SetWords(const std::string& text);

  static void Describe(platform::core::TypeBuilder<BestTimeLabel>& t) {
    t.Field("words", &BestTimeLabel::words).Method<&BestTimeLabel::SetWords>("SetWords");
  }

 protected:
  void OnStart() override { Show(); }

 private:
  void Show();
};

}  // namespace pw::ui
