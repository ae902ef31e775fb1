/*
 * A click on the button reaches ShareText, which starts the share routine unless one is in
 * progress. The routine hands over the message and keeps isProcessing set until isFocus is true, a
 * flag that OnFocusChanged updates.
 */
#include "services/ShareButton.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/services/Services.hpp"

namespace pw::services {

using namespace platform::core;
using platform::services::Services;

PW_DEFINE_COMPONENT(ShareButton)

void ShareButton::OnStart() {
  isFocus = SceneManager::HasFocus();
  if (!shareButton) {
    Log::Error("ShareButton on " + Owner().Name() + ": shareButton is not set; sharing is off");
    SetEnabled(false);
    return;
  }
  // The callback holds a Ref instead of this, so a click after the component is gone does nothing.
  Ref<ShareButton> self(this);
  _listener = shareButton->AddListener([self] {
    if (ShareButton* me = self.Get()) me->ShareText();
  });
}

void ShareButton::OnDestroy() {
  // _listener stays 0 when OnStart returned early, and then there is nothing to remove.
  if (shareButton && _listener != 0) shareButton->RemoveListener(_listener);
}

void ShareButton::ShareText() {
  if (!isProcessing && IsActiveAndEnabled()) StartRoutine(ShareTextInAnroid());
}

Routine ShareButton::ShareTextInAnroid() {
  Services* services = Services::Current();
  std::string message = MESSAGE;
  // The && binds tighter than ?:, so an empty link without services appends the empty link itself.
  message += link.empty() && services ? services->Config().shareLink : link;
  isProcessing = true;
  if (services != nullptr) {
    services->Link().Share(message, SUBJECT, TITLE);
  } else {
    Log::Warning("ShareButton: no share service in this run");
  }
  co_await WaitUntil{[this] { return isFocus; }};
  isProcessing = false;
}

}  // namespace pw::services
