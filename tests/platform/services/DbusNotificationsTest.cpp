// The session bus back end against a fake freedesktop notification service on a private
// bus (ctest runs this under dbus-run-session): Notify carries the app name, icon, title,
// body and urgency normal and its id comes back; CloseNotification closes that id; a due
// reminder of the schedule is shown and cleared from the tray. Skipped, with the reason,
// when there is no private bus.
#include <gtest/gtest.h>

#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/services/LocalNotifications.hpp"
#include "platform/services/WallClock.hpp"
#include "platform/services/dbus/SdBusNotifications.hpp"
#include "support/TempFolder.hpp"
#include "support/TestGame.hpp"

namespace pw::platform::services {
namespace {

/// org.freedesktop.Notifications on its own connection, recording what it is asked.
class FakeNotificationServer {
 public:
  struct Notified {
    std::string app, icon, summary, body;
    // Stays -1 when the call carries no urgency hint, which keeps that case apart from the levels
    // 0 (low), 1 (normal) and 2 (critical).
    int urgency = -1;
  };
  std::vector<Notified> notified;
  std::vector<std::uint32_t> closed;
  // A constructor has no result to return, so a failed start is left here as text. Tests check
  // that it is empty before they use the server.
  std::string problem;

  FakeNotificationServer() {
    int r = sd_bus_open_user(&_bus);
    if (r >= 0) {
      // Each step runs only if the one before succeeded, so r keeps the first error. The object is
      // added before the name is requested, so a client that finds the name also finds the object.
      // The bus keeps this pointer as userdata, so the server must stay at its address.
      r = sd_bus_add_object_vtable(_bus, &_slot, "/org/freedesktop/Notifications",
                                   "org.freedesktop.Notifications", VTABLE, this);
    }
    // With no flags the request neither queues nor replaces an owner: it fails if another
    // connection holds the name.
    if (r >= 0) r = sd_bus_request_name(_bus, "org.freedesktop.Notifications", 0);
    if (r < 0) problem = std::string("the fake service cannot start: ") + std::strerror(-r);
  }
  ~FakeNotificationServer() {
    // Both calls accept null, which covers a constructor that stopped early. The flush sends
    // replies that are still queued.
    sd_bus_slot_unref(_slot);
    sd_bus_flush_close_unref(_bus);
  }
  void Process() {
    // A positive result means that something was handled and more may wait; 0 means idle and a
    // negative value is an error. Either ends the loop without blocking.
    while (sd_bus_process(_bus, nullptr) > 0) {
    }
  }

 private:
  static int Notify(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* self = static_cast<FakeNotificationServer*>(userdata);
    const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    std::uint32_t replaces = 0;
    Notified n;
    if (sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body) < 0)
      return -EINVAL;
    // The strings read belong to the message, so they are copied before it goes away.
    n.app = app;
    n.icon = icon;
    n.summary = summary;
    n.body = body;
    // Arguments are read strictly in order, so the actions array has to be passed over to reach
    // the hints.
    sd_bus_message_skip(m, "as");
    sd_bus_message_enter_container(m, 'a', "{sv}");
    while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
      const char* key = nullptr;
      sd_bus_message_read(m, "s", &key);
      if (std::string(key) == "urgency") {
        std::uint8_t u = 0;
        sd_bus_message_read(m, "v", "y", &u);
        n.urgency = u;
      } else {
        // An unread value would keep the entry's container from being closed.
        sd_bus_message_skip(m, "v");
      }
      sd_bus_message_exit_container(m);
    }
    sd_bus_message_exit_container(m);
    self->notified.push_back(n);
    // The entry is already stored, so the first id is 40 + 1 = 41. No id is 0, which the test
    // below uses for "no answer yet".
    return sd_bus_reply_method_return(m, "u",
                                      static_cast<std::uint32_t>(40 + self->notified.size()));
  }
  static int Close(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* self = static_cast<FakeNotificationServer*>(userdata);
    std::uint32_t id = 0;
    sd_bus_message_read(m, "u", &id);
    self->closed.push_back(id);
    return sd_bus_reply_method_return(m, "");
  }
  static constexpr sd_bus_vtable VTABLE[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", Notify, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("CloseNotification", "u", "", Close, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END};

  sd_bus* _bus = nullptr;
  sd_bus_slot* _slot = nullptr;
};

/// Pumps both ends until the condition holds or 5 s pass.
template <class Condition>
bool Pump(FakeNotificationServer& server, NotificationBus& bus, Condition done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < end) {
    // Both ends share this thread, so they take turns and neither may wait for the other.
    server.Process();
    bus.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

TEST(DbusNotifications, ReachTheDesktopServiceOnAPrivateBus) {
  // An ordinary desktop session has a bus address too, so the address alone does not show that the
  // bus is private.
  if (std::getenv("PW_PRIVATE_BUS") == nullptr ||
      std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
    GTEST_SKIP() << "no private session bus: ctest runs this under dbus-run-session (package dbus)";
  }
  FakeNotificationServer server;
  ASSERT_EQ(server.problem, "");
  auto opened = dbus::OpenSessionNotifications();
  ASSERT_TRUE(opened.ok()) << opened.Error();
  NotificationBus& bus = **opened;

  std::uint32_t id = 0;
  // The callback writes to id during the later pumping, so id has to outlive it.
  bus.Notify("Paperwing", "applications-games", "Paperwing", "Fly!",
             [&](std::uint32_t shown) { id = shown; });
  ASSERT_TRUE(Pump(server, bus, [&] { return id != 0; }));
  EXPECT_EQ(id, 41u);
  ASSERT_EQ(server.notified.size(), 1u);
  EXPECT_EQ(server.notified[0].app, "Paperwing");
  EXPECT_EQ(server.notified[0].icon, "applications-games");
  EXPECT_EQ(server.notified[0].summary, "Paperwing");
  EXPECT_EQ(server.notified[0].body, "Fly!");
  EXPECT_EQ(server.notified[0].urgency, 1) << "normal";

  bus.Close(id);
  ASSERT_TRUE(Pump(server, bus, [&] { return !server.closed.empty(); }));
  EXPECT_EQ(server.closed, (std::vector<std::uint32_t>{41}));
}

TEST(DbusNotifications, ADueReminderIsShownAndClearedFromTheTray) {
  if (std::getenv("PW_PRIVATE_BUS") == nullptr ||
      std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
    GTEST_SKIP() << "no private session bus: ctest runs this under dbus-run-session (package dbus)";
  }
  test::TestGame game;
  test::TempFolder data;
  FakeNotificationServer server;
  ASSERT_EQ(server.problem, "");
  auto opened = dbus::OpenSessionNotifications();
  ASSERT_TRUE(opened.ok()) << opened.Error();
  // The clock equals the reminder's fireTime, so it is due at the first poll.
  WallClock::SetUnixSeconds(5'000);
  LocalNotifications reminders(data.Path(), NotificationSettings{"Paperwing", "icon"},
                               std::move(*opened));
  LocalNotification n;
  n.title = "Paperwing";
  n.text = "Hey buddy, get behind the wheel and fly!";
  n.fireTime = 5'000;
  ASSERT_GT(reminders.Send(n, "channel_id"), 0);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Shown fills once the service's reply with the id arrives, so both sides are driven. Pump does
  // not fit, because the bus now belongs to reminders.
  while (reminders.Shown().empty() && std::chrono::steady_clock::now() < end) {
    reminders.Poll();
    server.Process();
  }
  ASSERT_EQ(reminders.Shown().size(), 1u);
  EXPECT_EQ(server.notified.at(0).body, n.text);
  reminders.CancelAllDisplayed();
  // Uses the same deadline as the first wait, so both together have 5 s.
  while (server.closed.empty() && std::chrono::steady_clock::now() < end) {
    reminders.Poll();
    server.Process();
  }
  EXPECT_EQ(server.closed, (std::vector<std::uint32_t>{41}));
}

}  // namespace
}  // namespace pw::platform::services
