// The share button: a click shares an invitation with the link to the game ("Get this game
// from this link: " and the link, the subject "Join me in Paperwing!", the title "Share
// your score"); on the desktop it goes to the clipboard with a toast. One share at a time:
// clicks are ignored from the click until the game has the focus again. The focus starts
// from the engine's (HasFocus), so the first share on a desktop does not wait forever.
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"

namespace pw::services {

class ShareButton : public platform::core::Component {
  PW_COMPONENT(ShareButton)
 public:
  static constexpr const char* MESSAGE = "Get this game from this link: ";
  static constexpr const char* SUBJECT = "Join me in Paperwing!";
  static constexpr const char* TITLE = "Share your score";

  /// The button that starts a share.
  platform::core::Ref<platform::ui::Button> shareButton;
  bool isFocus = false;
  bool isProcessing = false;
  /// Appended to the message; empty: shareLink of content/services.json.
  std::string link;

  /// One share, from building the message until the focus is back.
  platform::core::Routine ShareTextInAnroid();

  static void Describe(platform::core::TypeBuilder<ShareButton>& t) {
    t.Field("shareButton", &ShareButton::shareButton).Field("link", &ShareButton::link);
  }

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnFocusChanged(bool focused) override { isFocus = focused; }

 private:
  void ShareText();
  int _listener = 0;
};

}  // namespace pw::services
