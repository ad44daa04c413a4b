// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/notify_output.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "biorhythm/chart_days.h"
#include "outputs/critical_days_calendar.h"
#include "outputs/critical_rhythms.h"
#include "outputs/output_file.h"
#include "platform/console/cp437.h"

namespace orvanta::chart {
namespace {

constexpr std::string_view kStateHeader = "orvanta-notified 1";

// What makes a notice the same one: the event's UID (day, rhythms, person) and how far ahead.
struct NoticeKey {
  std::int32_t day_serial = 0;
  int days_ahead = 0;
  std::string uid;
  friend auto operator<=>(const NoticeKey&, const NoticeKey&) = default;
};

struct PendingNotice {
  NoticeKey key;
  Notice notice;
};

// The state file's lines after its header: "YYYY-MM-DD AHEAD UID". A line that does not read
// so is dropped (the file is only ever written whole, but it may have been edited).
std::set<NoticeKey> ParseState(const std::string& text) {
  std::set<NoticeKey> keys;
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kStateHeader) return keys;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string day, uid;
    int ahead = -1;
    if (!(fields >> day >> ahead >> uid) || ahead < 0 || ahead >= kNotifyMostDays) continue;
    const std::optional<Date> date = ParseIsoDate(day);
    if (!date) continue;
    keys.insert({DaySerial(*date), ahead, uid});
  }
  return keys;
}

std::string StateText(const std::set<NoticeKey>& keys) {
  std::string text(kStateHeader);
  text += '\n';
  for (const NoticeKey& key : keys) {
    text += IsoDateText(DateFromSerial(key.day_serial)) + ' ' + std::to_string(key.days_ahead) +
            ' ' + key.uid + '\n';
  }
  return text;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<PendingNotice> ComingNotices(const common::PersonSlots& slots,
                                         const DateAndWeekday& first, int days) {
  std::vector<PendingNotice> notices;
  const std::int32_t first_serial = DaySerial(first.date);
  ForEachChartDay(slots, first, days, [&](const ChartOfDay& chart) {
    const int ahead = DaySerial(chart.day.date) - first_serial;
    for (const std::optional<CurrentPerson>& p : chart.persons) {
      if (!p) continue;
      const std::string letters = CriticalLetters(*p);
      if (letters.empty()) continue;
      const DateAndWeekday day{chart.day.date, chart.day.weekday};
      notices.push_back(
          {{DaySerial(chart.day.date), ahead, CriticalDayUid(p->person, chart.day.date, letters)},
           {console::Cp437AsUtf8(p->person.name) + ": " + CriticalRhythmList(*p) + " critical " +
                AheadText(ahead, day),
            ReadingText(p->interpretation)}});
    }
  });
  return notices;
}

void MakeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw dos::WriteFailure(error == std::errc::permission_denied ? 5 : 3, folder, error.message());
  }
}

// The state written whole through the file writer.
void SaveState(dos::FileReplacer& replacer, const std::string& path,
               const std::set<NoticeKey>& keys) {
  const std::string text = StateText(keys);
  const auto file = replacer.Replace(path, {.new_file_mode = 0600});
  file->Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  file->Commit();
}

}  // namespace

int RunNotify(const ChartCommand& command, dos::Files& files, dos::FileReplacer& replacer,
              clock::Clock& clock, const std::string& state_folder,
              const std::function<Notifier*(std::string& problem)>& notifier, std::ostream& err) {
  return RunFileOutput(err, [&] {
    const common::PersonSlots slots = ReadReportPersons(files);
    const DateAndWeekday first = FirstChartDay(command.date, clock);
    const int days = std::min(command.days.value_or(kNotifyDefaultDays),
                              DaySerial(kLastDate) - DaySerial(first.date) + 1);
    std::vector<PendingNotice> coming = ComingNotices(slots, first, days);
    if (coming.empty()) return 0;
    if (state_folder.empty()) {
      err << "orvant25: no folder to keep the notices sent in: neither XDG_STATE_HOME nor "
             "HOME names one\n";
      return 1;
    }
    const std::string path = state_folder + "/" + kNoticeStateFileName;
    std::set<NoticeKey> sent;
    auto drop_sent = [&] {
      sent = ParseState(ReadWholeFile(path));
      std::erase_if(coming, [&](const PendingNotice& n) { return sent.contains(n.key); });
    };
    drop_sent();
    if (coming.empty()) return 0;

    std::string problem = "no notification module";
    Notifier* shower = notifier ? notifier(problem) : nullptr;
    if (shower == nullptr) {
      err << "orvant25: cannot use the notification module: " << problem << '\n';
      return 1;
    }
    // A run at the same time (the timer's and one by hand) sends its notices first; what
    // it has sent is read again once it is done.
    MakeFolder(state_folder);
    const std::unique_ptr<dos::UpdateLock> lock = replacer.LockForUpdate(path);
    drop_sent();
    if (coming.empty()) return 0;
    // Old entries go with the first write; the notices of this run stay.
    const std::int32_t oldest = DaySerial(first.date) - kNotifyMostDays;
    std::erase_if(sent, [&](const NoticeKey& key) { return key.day_serial < oldest; });
    for (const PendingNotice& pending : coming) {
      switch (shower->Show(pending.notice, kNoticeAppName, kNoticeDesktopId, problem)) {
        case NoticeResult::kShown:
          break;
        case NoticeResult::kNoBus:
          err << "orvant25: no session bus to send notifications on (" << problem << ")\n";
          return kNoNotificationServiceExitCode;
        case NoticeResult::kNoService:
          err << "orvant25: no notification service on the session bus (" << problem << ")\n";
          return kNoNotificationServiceExitCode;
        case NoticeResult::kFailed:
          err << "orvant25: the notification service refused a notice: " << problem << '\n';
          return 1;
      }
      // Recorded only once the service has it, and at once: a run broken off now sends
      // none of the notices before this one again.
      sent.insert(pending.key);
      SaveState(replacer, path, sent);
    }
    return 0;
  });
}

}  // namespace orvanta::chart
