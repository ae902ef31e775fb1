/*
 * Turns an address into a child process and follows that process until it ends. DoOpenUrl rewrites
 * market addresses, checks the result and spawns the opener; each child then waits in _children
 * until Poll collects its exit status. A true result from DoOpenUrl therefore means only that the
 * opener started, and a later failure shows up in the log alone. Sharing starts no process and
 * relies on the clipboard function given at construction.
 */
#include "platform/services/DesktopLinks.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.hpp"
#include "platform/prefs/Utf8.hpp"
#include "platform/services/Services.hpp"

extern char** environ;

namespace pw::platform::services {

using core::Log;
using prefs::QuotedForLog;

namespace {
constexpr std::string_view MARKET_DETAILS = "market://details?id=";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

/// Letters, digits, '.' and '_': what an application id is made of.
bool IsApplicationId(std::string_view id) {
  // The loop below would accept an empty id, and the result would be the bare store page.
  if (id.empty()) return false;
  for (char c : id) {
    // "com.a_b1" passes; "com.a&x=1" stops at the '&', so an id cannot add parameters to the store
    // page's address.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

DesktopLinks::DesktopLinks(std::string storeWebPage, Clipboard clipboard, std::string opener)
    : _storeWebPage(std::move(storeWebPage)),
      _clipboard(std::move(clipboard)),
      _opener(std::move(opener)) {}

DesktopLinks::~DesktopLinks() {
  // The openers hand the address to a browser and end; those still running are left to
  // finish, and reaped here if they already have.
  for (const Child& c : _children) waitpid(c.pid, nullptr, WNOHANG);
}

std::string DesktopLinks::DesktopAddress(const std::string& url) const {
  if (!StartsWith(url, "market:")) return url;
  // An empty result is the signal for DoOpenUrl to log and refuse.
  if (!StartsWith(url, MARKET_DETAILS)) return "";
  const std::string id = url.substr(MARKET_DETAILS.size());
  if (!IsApplicationId(id) || _storeWebPage.empty()) return "";
  return _storeWebPage + id;
}

bool DesktopLinks::DoOpenUrl(const std::string& url) {
  const std::string address = DesktopAddress(url);
  // The check runs on the rewritten address, so the configured store page has to pass it too.
  if (address.empty() || !IsAllowedAddress(address)) {
    Log::Warning("services: links: no desktop handler for " + QuotedForLog(url));
    return false;
  }
  // The address is one argument of the opener; no shell sees it.
  std::vector<char*> argv{_opener.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself and does not report through errno, hence
  // strerror(error) below.
  const int error = posix_spawnp(&pid, _opener.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Warning("services: links: cannot start " + _opener + " for " + QuotedForLog(address) +
                 ": " + std::strerror(error) + " (install xdg-utils)");
    return false;
  }
  // The address is kept for the messages Poll writes if this child fails.
  _children.push_back({pid, address});
  return true;
}

void DesktopLinks::Poll() {
  std::erase_if(_children, [this](const Child& c) {
    int status = 0;
    // WNOHANG keeps the frame from waiting: 0 means the child has not ended, and a collected child
    // leaves no zombie.
    const pid_t done = waitpid(c.pid, &status, WNOHANG);
    if (done == 0) return false;  // still running
    if (done < 0) return true;    // not ours any more
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    // 127 is the customary exit status for a command that could not be executed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
      Log::Warning("services: links: " + _opener + " could not be run for " + QuotedForLog(c.url) +
                   " (install xdg-utils)");
    } else if (WIFEXITED(status)) {
      Log::Warning("services: links: " + _opener + " could not open " + QuotedForLog(c.url) +
                   " (exit status " + std::to_string(WEXITSTATUS(status)) +
                   "; is a web browser set up?)");
    } else {
      Log::Warning("services: links: " + _opener + " ended by signal " +
                   std::to_string(WTERMSIG(status)) + " while opening " + QuotedForLog(c.url));
    }
    return true;
  });
}

bool DesktopLinks::DoShare(const std::string& text, const std::string& /*subject*/,
                           const std::string& /*title*/) {
  // An empty std::function throws when called, so it is tested first.
  if (!_clipboard || !_clipboard(text)) {
    Log::Warning("services: links: the invitation could not be put on the clipboard");
    return false;
  }
  if (Services* s = Services::Current()) s->ShowToast("Invitation copied to the clipboard");
  return true;
}

}  // namespace pw::platform::services
