/*
 * Sends desktop notifications over sd-bus without waiting for answers. Notify() and Close() build
 * a message and pass it to Send(), which starts the call and keeps a Call record in _calls. Poll()
 * lets sd-bus deliver the answer to Reply(), which removes the record and hands the id to the
 * shown callback. That callback gets 0 when building, sending or the call itself fails. Poll() has
 * to be called regularly for answers to arrive.
 */
#include "platform/services/dbus/SdBusNotifications.hpp"

#include <systemd/sd-bus.h>

#include <cstring>
#include <vector>

#include "platform/core/Log.hpp"

namespace pw::platform::services::dbus {

using core::Log;

namespace {

constexpr const char* DESTINATION = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";
/// The freedesktop urgency levels: 0 low, 1 normal, 2 critical.
constexpr std::uint8_t URGENCY_NORMAL = 1;

std::string ErrorText(int negativeErrno) {
  return std::strerror(-negativeErrno);
}

class SdBusNotifications final : public NotificationBus {
 public:
  explicit SdBusNotifications(sd_bus* bus) : _bus(bus) {}
  ~SdBusNotifications() override {
    // Dropping the slots first cancels the pending replies, so none can reach a freed Call while
    // the bus is flushed and closed. Their shown callbacks are not run.
    for (Call* c : _calls) {
      sd_bus_slot_unref(c->slot);
      delete c;
    }
    sd_bus_flush_close_unref(_bus);
  }

  void Notify(const std::string& appName, const std::string& icon, const std::string& title,
              const std::string& body, std::function<void(std::uint32_t)> shown) override {
    sd_bus_message* m = nullptr;
    int r = sd_bus_message_new_method_call(_bus, &m, DESTINATION, PATH, INTERFACE, "Notify");
    if (r >= 0) {
      // The arguments are variadic and not converted to the signature's types, so each must
      // already have the type its letter names. The 0 means no earlier notification is replaced.
      r = sd_bus_message_append(m, "susss", appName.c_str(), std::uint32_t{0}, icon.c_str(),
                                title.c_str(), body.c_str());
    }
    if (r >= 0) r = sd_bus_message_append(m, "as", 0);
    if (r >= 0) r = sd_bus_message_open_container(m, 'a', "{sv}");
    if (r >= 0) r = sd_bus_message_append(m, "{sv}", "urgency", "y", URGENCY_NORMAL);
    if (r >= 0) r = sd_bus_message_close_container(m);
    // An expiry of -1 leaves the display time to the notification server.
    if (r >= 0) r = sd_bus_message_append(m, "i", std::int32_t{-1});
    Send(m, r, "Notify", std::move(shown));
  }

  void Close(std::uint32_t id) override {
    sd_bus_message* m = nullptr;
    int r =
        sd_bus_message_new_method_call(_bus, &m, DESTINATION, PATH, INTERFACE, "CloseNotification");
    if (r >= 0) r = sd_bus_message_append(m, "u", id);
    Send(m, r, "CloseNotification", nullptr);
  }

  void Poll() override {
    // Only what has arrived: sd_bus_process never waits.
    for (int i = 0; i < 64; ++i) {
      // A positive result means progress was made and more may wait; after 64 rounds the rest is
      // left for the next Poll(), so a busy bus cannot hold the frame here indefinitely.
      const int r = sd_bus_process(_bus, nullptr);
      if (r < 0) {
        if (!_lost)
          Log::Warning("services: notifications: the session bus is lost: " + ErrorText(r));
        _lost = true;
        return;
      }
      if (r == 0) return;
    }
  }

 private:
  // Its address is the userdata sd-bus passes to Reply(), so it is heap-allocated and stays put
  // while _calls grows.
  struct Call {
    SdBusNotifications* owner = nullptr;
    sd_bus_slot* slot = nullptr;
    std::string method;
    std::function<void(std::uint32_t)> shown;
  };

  // Takes over the caller's message reference, also when built is negative; in that case nothing
  // is sent and shown gets 0 before Send() returns.
  void Send(sd_bus_message* m, int built, const char* method,
            std::function<void(std::uint32_t)> shown) {
    auto* call = new Call{this, nullptr, method, std::move(shown)};
    int r = built;
    if (r >= 0) r = sd_bus_call_async(_bus, &call->slot, m, &SdBusNotifications::Reply, call, 0);
    sd_bus_message_unref(m);
    if (r < 0) {
      Log::Warning(std::string("services: notifications: cannot send ") + method + ": " +
                   ErrorText(r));
      if (call->shown) call->shown(0);
      delete call;
      return;
    }
    _calls.push_back(call);
  }

  static int Reply(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    auto* call = static_cast<Call*>(userdata);
    std::uint32_t id = 0;
    if (sd_bus_message_is_method_error(m, nullptr)) {
      const sd_bus_error* e = sd_bus_message_get_error(m);
      Log::Warning("services: notifications: " + call->method + " failed: " +
                   std::string(e && e->message ? e->message : (e && e->name ? e->name : "?")));
    } else if (call->method == "Notify") {
      if (sd_bus_message_read(m, "u", &id) < 0) id = 0;
    }
    // Take the call off the list first: the callback may send again.
    SdBusNotifications* owner = call->owner;
    std::erase(owner->_calls, call);
    // Moved out because call is deleted before the callback runs.
    auto shown = std::move(call->shown);
    sd_bus_slot_unref(call->slot);
    delete call;
    if (shown) shown(id);
    return 0;
  }

  sd_bus* _bus;
  std::vector<Call*> _calls;
  bool _lost = false;
};

}  // namespace

core::Result<std::unique_ptr<NotificationBus>> OpenSessionNotifications() {
  sd_bus* bus = nullptr;
  const int r = sd_bus_open_user(&bus);
  if (r < 0) return core::Failure{"no session bus (" + ErrorText(r) + ")"};
  // The object takes over the bus reference and releases it in its destructor.
  return std::unique_ptr<NotificationBus>(std::make_unique<SdBusNotifications>(bus));
}

}  // namespace pw::platform::services::dbus
