// Links and sharing on a Linux desktop. An address (http:, https:, mailto:) goes to the
// desktop's opener, xdg-open, spawned directly (posix_spawnp, no shell, the address one
// argument); children are reaped at each frame's start and a failed one is logged. A
// market: address has no desktop handler: it becomes the store's web page from
// content/services.json. Sharing puts the text on the clipboard and shows a "copied" toast.
// Main thread only.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services/Links.hpp"

namespace pw::platform::services {

class DesktopLinks : public Links {
 public:
  /// Puts text on the clipboard; true when it took it.
  using Clipboard = std::function<bool(const std::string& text)>;

  /// storeWebPage: what "market://details?id=" becomes (the id is appended).
  DesktopLinks(std::string storeWebPage, Clipboard clipboard, std::string opener = "xdg-open");
  ~DesktopLinks() override;

  /// What the address becomes on the desktop ("" when it has no handler).
  std::string DesktopAddress(const std::string& url) const;
  /// Children not yet reaped.
  std::size_t Running() const { return _children.size(); }
  void Poll() override;

 protected:
  bool DoOpenUrl(const std::string& url) override;
  bool DoShare(const std::string& text, const std::string& subject,
               const std::string& title) override;

 private:
  struct Child {
    pid_t pid;
    std::string url;
  };
  std::string _storeWebPage;
  Clipboard _clipboard;
  std::string _opener;
  std::vector<Child> _children;
};

}  // namespace pw::platform::services
