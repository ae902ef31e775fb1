// The flash, the shake and the line round a reset.
#include "ui/ResetFeedback.hpp"

#include <algorithm>

#include "flight/AeroplaneController.hpp"
#include "levelflow/LevelBroundsTracker.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/rigs/FollowCameraRig.hpp"
#include "platform/rigs/ObjectResetter.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextLabel.hpp"

namespace pw::ui {

using namespace platform::core;
using platform::rigs::FollowCameraRig;
using platform::rigs::ObjectResetter;

// Polls the aeroplane's resetter and bounds tracker every update and turns changes in their
// counters into a flash, a camera shake and a line of text. A pending crash or a new abandon calls
// Rise, which shakes the camera and lets the flash climb; a finished reset ends the climb, so the
// flash falls while the line runs down its own timer.
PW_DEFINE_COMPONENT(ResetFeedback)

void ResetFeedback::Describe(TypeBuilder<ResetFeedback>& t) {
  t.Field("flash", &ResetFeedback::flash)
      .Field("line", &ResetFeedback::line)
      .Field("crashWords", &ResetFeedback::crashWords)
      .Field("boundsWords", &ResetFeedback::boundsWords)
      .Field("lineSeconds", &ResetFeedback::lineSeconds)
      .Field("flashAlpha", &ResetFeedback::flashAlpha)
      .Field("flashOutSeconds", &ResetFeedback::flashOutSeconds)
      .Field("crashShake", &ResetFeedback::crashShake)
      .Field("boundsShake", &ResetFeedback::boundsShake)
      .Field("shakeSeconds", &ResetFeedback::shakeSeconds)
      .Method<&ResetFeedback::SetCrashWords>("SetCrashWords")
      .Method<&ResetFeedback::SetBoundsWords>("SetBoundsWords");
}

void ResetFeedback::OnStart() {
  if (auto* plane = GetScene().FindFirst<flight::AeroplaneController>()) {
    _resetter = plane->GetComponent<ObjectResetter>();
    _bounds = plane->GetComponent<levelflow::LevelBroundsTracker>();
  }
  _rig = GetScene().FindFirst<FollowCameraRig>();
  // The present counts are the starting point: resets and abandons from before this start must not
  // show as new ones.
  if (ObjectResetter* r = _resetter.Get()) _seenResets = r->ResetCount();
  if (levelflow::LevelBroundsTracker* b = _bounds.Get()) _seenAbandons = b->AbandonCount();
  if (platform::ui::Image* f = flash.Get()) {
    f->SetRenderAlpha(0);
    f->SetEnabled(false);
  }
  if (platform::ui::TextLabel* l = line.Get()) l->SetEnabled(false);
}

// A switched-off label keeps its last text, so the enabled flag decides whether there is a line to
// report.
std::string ResetFeedback::ShownLine() const {
  const platform::ui::TextLabel* l = line.Get();
  return l != nullptr && l->Enabled() ? l->Text() : std::string();
}

float ResetFeedback::FlashAlpha() const {
  return _alpha;
}

void ResetFeedback::Rise(float seconds, float shake) {
  _rising = true;
  // With flashAlpha 0.85 and 0.4 s the rate is 2.125 a second, so the peak falls together with the
  // reset. The floor of 0.05 s keeps the division away from zero.
  _riseRate = flashAlpha / std::max(seconds, 0.05f);
  if (FollowCameraRig* rig = _rig.Get(); rig != nullptr && rig->Enabled()) {
    rig->Shake(shake, shakeSeconds);
  }
}

void ResetFeedback::OnUpdate() {
  const float dt = Time::RealDeltaTime();
  ObjectResetter* resetter = _resetter.Get();
  // A crash asks for its reset 0.4 s ahead: the flash rises over that time.
  const bool crashPending =
      resetter != nullptr && resetter->PendingCount() > 0 && resetter->PendingReason() == "crash";
  // The crash stays pending over several frames; only the first of them starts the rise, or the
  // shake would restart on every frame.
  if (crashPending && !_crashSeen) Rise(0.4f, crashShake);
  _crashSeen = crashPending;
  if (levelflow::LevelBroundsTracker* b = _bounds.Get(); b != nullptr) {
    // Leaving the bounds flares the bloom for about 1.5 s before the reset.
    if (b->AbandonCount() != _seenAbandons) Rise(1.4f, boundsShake);
    _seenAbandons = b->AbandonCount();
  }
  if (resetter != nullptr && resetter->ResetCount() != _seenResets) {
    _seenResets = resetter->ResetCount();
    // Any reset ends the rise, whatever its reason; without this the flash would stay at its peak.
    _rising = false;
    const std::string& why = resetter->LastReason();
    // A reset for another reason leaves this null: no new line appears, and one already showing
    // runs out its time.
    const std::string* words = why == "crash"    ? &crashWords
                               : why == "bounds" ? &boundsWords
                                                 : nullptr;
    if (platform::ui::TextLabel* l = line.Get(); l != nullptr && words != nullptr) {
      l->SetText(*words);
      l->SetEnabled(true);
      l->SetRenderAlpha(1);
      _lineLeft = lineSeconds;
    }
  }

  if (_rising) {
    // Held at flashAlpha once reached, until a reset clears _rising.
    _alpha = std::min(_alpha + _riseRate * dt, flashAlpha);
  } else if (_alpha > 0) {
    // By default 0.85 over 0.5 s, that is 1.7 a second, stopping at exactly 0 so that the picture
    // below is switched off.
    _alpha = std::max(_alpha - flashAlpha / std::max(flashOutSeconds, 0.05f) * dt, 0.0f);
  }
  if (platform::ui::Image* f = flash.Get()) {
    f->SetEnabled(_alpha > 0);
    f->SetRenderAlpha(_alpha);
  }
  if (_lineLeft > 0) {
    // The last step may go below zero; the clamp then gives alpha 0 and the label is switched off
    // in the same frame. With 0.25 s left the alpha is 0.5.
    _lineLeft -= dt;
    if (platform::ui::TextLabel* l = line.Get()) {
      // The last half second fades it out.
      l->SetRenderAlpha(std::clamp(_lineLeft / 0.5f, 0.0f, 1.0f));
      if (_lineLeft <= 0) l->SetEnabled(false);
    }
  }
}

}  // namespace pw::ui
