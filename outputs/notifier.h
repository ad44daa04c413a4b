// SPDX-License-Identifier: GPL-2.0-or-later
// Desktop notifications, shown by the notification module (outputs/notify) through the
// freedesktop notification service on the session bus, so that only --notify loads GLib and
// D-Bus, and only when there is a notice to send.
#pragma once

#include <string>

namespace orvanta::chart {

struct Notice {
  std::string summary;  // UTF-8
  std::string body;     // UTF-8, plain text
};

enum class NoticeResult {
  kShown,      // the service took it
  kNoBus,      // no session bus to reach
  kNoService,  // a bus, but no notification service on it
  kFailed,     // the service refused it
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Hands notice to the service as from the application app_name with the icon and the
  // desktop entry desktop_id; anything but kShown says why in problem. Blocks on the bus
  // (the service's answer).
  virtual NoticeResult Show(const Notice& notice, const std::string& app_name,
                            const std::string& desktop_id, std::string& problem) = 0;
};

// The notification module beside the programs, and its entry: a function that returns the
// module's Notifier (which lives as long as the process).
inline constexpr const char* kNotifyModuleFile = "orvanta-notify.so";
inline constexpr const char* kNotifyEntryName = "orvanta_notifier_v1";

}  // namespace orvanta::chart
