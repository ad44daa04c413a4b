// SPDX-License-Identifier: GPL-2.0-or-later
// The notification module: notices through libnotify to the freedesktop notification
// service on the session bus, and the module's entry that orvant25 --notify loads.
#include <libnotify/notify.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "outputs/markup_text.h"
#include "outputs/notifier.h"

namespace orvanta::chart {
namespace {

struct ErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorDeleter>;

struct ObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// GLib's warnings would be lines on the error stream besides the program's own one.
void DropLogLine(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Whether the session bus has an address to reach. Without one GLib would try to start a bus
// of its own (dbus-launch, with an X display): a reminder must never leave a daemon behind.
bool SessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat socket_status {};
  const std::string socket_path = std::string(runtime) + "/bus";
  return stat(socket_path.c_str(), &socket_status) == 0 && S_ISSOCK(socket_status.st_mode);
}

class LibnotifyNotifier final : public Notifier {
 public:
  NoticeResult Show(const Notice& notice, const std::string& app_name,
                    const std::string& desktop_id, std::string& problem) override {
    if (!SessionBusNamed()) {
      problem = "DBUS_SESSION_BUS_ADDRESS is not set";
      return NoticeResult::kNoBus;
    }
    GError* raw_error = nullptr;
    std::unique_ptr<GDBusConnection, ObjectDeleter> bus(
        g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error));
    if (!bus) {
      problem = Error(raw_error)->message;
      return NoticeResult::kNoBus;
    }
    if (!notify_is_initted()) {
      g_log_set_default_handler(DropLogLine, nullptr);
      notify_init(app_name.c_str());
    }
    if (!markup_known_) {
      // No service: no list of its capabilities either.
      GList* caps = notify_get_server_caps();
      if (caps == nullptr) {
        problem = "org.freedesktop.Notifications does not answer";
        return NoticeResult::kNoService;
      }
      for (GList* cap = caps; cap != nullptr; cap = cap->next) {
        if (g_strcmp0(static_cast<const char*>(cap->data), "body-markup") == 0) markup_ = true;
      }
      g_list_free_full(caps, g_free);
      markup_known_ = true;
    }
    // A service that reads markup in the body would take "<" or "&" of a reading as its own.
    const std::string body = markup_ ? MarkupText(notice.body, false) : notice.body;
    std::unique_ptr<NotifyNotification, ObjectDeleter> notification(
        notify_notification_new(notice.summary.c_str(), body.c_str(), desktop_id.c_str()));
    notify_notification_set_app_name(notification.get(), app_name.c_str());
    notify_notification_set_hint_string(notification.get(), "desktop-entry", desktop_id.c_str());
    notify_notification_set_urgency(notification.get(), NOTIFY_URGENCY_NORMAL);
    if (!notify_notification_show(notification.get(), &raw_error)) {
      const Error error(raw_error);
      problem = error ? error->message : "no reason given";
      const bool gone = error && (g_dbus_error_is_remote_error(error.get()) &&
                                  g_strcmp0(g_dbus_error_get_remote_error(error.get()),
                                            "org.freedesktop.DBus.Error.ServiceUnknown") == 0);
      return gone ? NoticeResult::kNoService : NoticeResult::kFailed;
    }
    return NoticeResult::kShown;
  }

 private:
  bool markup_known_ = false;
  bool markup_ = false;
};

}  // namespace
}  // namespace orvanta::chart

extern "C" __attribute__((visibility("default"))) orvanta::chart::Notifier* orvanta_notifier_v1() {
  static orvanta::chart::LibnotifyNotifier notifier;
  return &notifier;
}
