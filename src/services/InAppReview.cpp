/*
 * Keeps a persistent count of starts and uses it to decide when to open the store page by itself.
 * That path and the menu's calls go through the link service, and in a run without one they log a
 * warning and open nothing.
 */
#include "services/InAppReview.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/PreferencesStore.hpp"
#include "platform/services/Services.hpp"

namespace pw::services {

using namespace platform::core;
using platform::services::Services;

PW_DEFINE_COMPONENT(InAppReview)

void InAppReview::OnStart() {
  auto& prefs = platform::prefs::PreferencesStore::Current();
  // A missing key reads as 0, so the first start is number 1.
  launchCount = prefs.GetInt(KEY, 0) + 1;
  prefs.SetInt(KEY, launchCount);
  // The new count is already stored, so a page that fails to open at 7 is not tried again at 8.
  if (launchCount == REVIEW_LAUNCH) {
    if (OpenStorePage()) {
      Log::Info("PlayReview Launched");
    } else {
      Log::Warning("InAppReview: the store page could not be opened");
    }
  }
}

bool InAppReview::OpenStorePage() {
  Services* s = Services::Current();
  if (s == nullptr) {
    Log::Warning("InAppReview: no link service in this run");
    return false;
  }
  return s->Link().OpenUrl(s->Config().StorePage());
}

void InAppReview::Rate() {
  OpenStorePage();
}

void InAppReview::FAQ() {
  Services* s = Services::Current();
  if (s == nullptr) {
    Log::Warning("InAppReview: no link service in this run");
    return;
  }
  s->Link().OpenUrl(s->Config().faqUrl);
}

}  // namespace pw::services
