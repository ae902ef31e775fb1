// The freedesktop notification service (org.freedesktop.Notifications) on the session bus,
// through sd-bus. Every call is sent asynchronously and its answer handled in Poll(), which
// processes what the bus has without waiting, so a frame never blocks on D-Bus.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Result.hpp"
#include "platform/services/LocalNotifications.hpp"

namespace pw::platform::services::dbus {

/// Connects to the session bus; the error line when there is none.
core::Result<std::unique_ptr<NotificationBus>> OpenSessionNotifications();

}  // namespace pw::platform::services::dbus
