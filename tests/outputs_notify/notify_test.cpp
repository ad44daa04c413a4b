// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/notify_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "biorhythm/chart_days.h"
#include "common/person_file.h"
#include "outputs/critical_days_calendar.h"
#include "outputs/critical_rhythms.h"
#include "platform/dos/posix_file_replacer.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

// The service: takes every notice unless told otherwise, one result a notice.
class FakeNotifier final : public Notifier {
 public:
  // Gives back the front of the results queue and takes it off, so a test queues answers in the
  // order of the notices: {kShown, kNoService} accepts the first notice and turns down the second,
  // and with the queue empty again the next run gets kShown. A notice that is turned down stays
  // out of shown and fills problem, whose text RunNotify puts into its message.
  NoticeResult Show(const Notice& notice, const std::string& app_name,
                    const std::string& desktop_id, std::string& problem) override {
    const NoticeResult result = results.empty() ? NoticeResult::kShown : results.front();
    if (!results.empty()) results.pop_front();
    EXPECT_EQ(app_name, "Orvanta");
    EXPECT_EQ(desktop_id, "org.orvanta.Orvanta");
    if (result == NoticeResult::kShown) {
      shown.push_back(notice);
    } else {
      problem = "the reason";
    }
    return result;
  }
  std::deque<NoticeResult> results;
  // Grows over the runs of one test, so sizes and summaries checked after a later run include the
  // notices of the earlier ones.
  std::vector<Notice> shown;
};

struct Outcome {
  int exit_code = -1;
  std::string err;
};

class NotifyTest : public ::testing::Test {
 protected:
  // The test's name in the folder name keeps the tests apart, and a leftover folder is removed
  // first because entries recorded there would hold back notices. The state folder is only named
  // here, not created: one test expects it to be missing after a run with nothing to send, and the
  // others rely on RunNotify creating both levels.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("orv-notify-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    state_folder_ = (folder_ / "state" / "orvanta").string();
    // Person 1: Physical at 0 on 2027-03-01, Emotional on 03-03, Physical on 03-12.
    SetPersons({"11071951xUnicorns R. Fictional", "12251994xChristmas Child"});
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Joins the encoded records end to end in the order given, which is the order of the persons in
  // the file.
  void SetPersons(const std::vector<std::string>& records) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& record : records) {
      const auto encoded = common::EncodePersonRecord(record);
      bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    files_.SetFile(common::kPersonFileName, bytes);
  }

  // One run as the program would make it, but with the fixture's notifier and files. The clock is
  // the same for each run; the tests move from day to day through the date alone.
  Outcome Run(const std::string& date, int days = kNotifyDefaultDays) {
    ChartCommand command;
    command.action = ChartAction::kNotify;
    command.date = ParseIsoDate(date);
    command.days = days;
    std::ostringstream err;
    Outcome outcome;
    outcome.exit_code = RunNotify(
        command, files_, replacer_, clock_, state_folder_,
        [this](std::string& problem) -> Notifier* {
          // Counted before the outcome is known, so a load that fails counts too. The notifier
          // stays the fixture's: the pointer handed out does not pass on ownership.
          ++loads_;
          if (!module_loads_) problem = "orvanta-notify.so: cannot open";
          return module_loads_ ? &notifier_ : nullptr;
        },
        err);
    outcome.err = err.str();
    return outcome;
  }

  // The whole state file, or an empty string when there is none.
  std::string State() {
    std::ifstream in(state_folder_ + "/notified");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> Summaries() {
    std::vector<std::string> summaries;
    for (const Notice& notice : notifier_.shown) summaries.push_back(notice.summary);
    return summaries;
  }

  std::filesystem::path folder_;
  std::string state_folder_;
  testing::MemoryFiles files_;
  testing::VirtualClock clock_{{2027, 3, 2, 2}};
  dos::PosixFileReplacer replacer_;
  FakeNotifier notifier_;
  bool module_loads_ = true;
  int loads_ = 0;
};

// 2027-03-05 lies between the critical days 03-03 and 03-07, and a span of one day reaches
// neither. The loader is called once there is something to send, which is why the count stays 0.
TEST_F(NotifyTest, NothingCriticalLoadsNoModuleAndWritesNothing) {
  const Outcome run = Run("2027-03-05", 1);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(loads_, 0);
  EXPECT_FALSE(std::filesystem::exists(state_folder_));
}

TEST_F(NotifyTest, EachNoticeOnceAndTheNextDaysOwn) {
  EXPECT_EQ(Run("2027-03-02").exit_code, 0);
  ASSERT_EQ(Summaries(),
            std::vector<std::string>{"Unicorns R. Fictional: Emotional critical tomorrow"});
  // The body is the day's whole reading, as --json has it.
  common::PersonSlots slots;
  // The expected body and uid are worked out from the chart itself: one step from 03-02 gives
  // 03-03, and the span of one day calls the lambda for that date.
  slots[0] = "11071951xUnicorns R. Fictional";
  std::string reading, uid;
  ForEachChartDay(slots, StepDate({3, 2, 2027}, 1), 1, [&](const ChartOfDay& chart) {
    reading = ReadingText(chart.persons[0]->interpretation);
    uid = CriticalDayUid(chart.persons[0]->person, chart.day.date, "E");
  });
  EXPECT_EQ(notifier_.shown[0].body, reading);
  // After the heading, a line holds the critical date, how many days ahead it was when told, and
  // the uid. The middle number is part of what makes a notice new: the same uid told with 1 on
  // 03-02 is told again with 0 on 03-03.
  EXPECT_EQ(State(), "orvanta-notified 1\n2027-03-03 1 " + uid + "\n");

  // Again the same day: nothing new, and the module is not even loaded.
  EXPECT_EQ(Run("2027-03-02").exit_code, 0);
  EXPECT_EQ(notifier_.shown.size(), 1u);
  // Still the load of the first run: the state is read before the module is asked for.
  EXPECT_EQ(loads_, 1);
  // The next day the same critical day is today: a notice of its own.
  EXPECT_EQ(Run("2027-03-03").exit_code, 0);
  EXPECT_EQ(Summaries(),
            (std::vector<std::string>{"Unicorns R. Fictional: Emotional critical tomorrow",
                                      "Unicorns R. Fictional: Emotional critical today"}));
}

TEST_F(NotifyTest, FurtherDaysSayHowFarAndFromAWeekOnTheDay) {
  // February 2027 has 28 days, so 03-01 is 1 day ahead, 03-03 is 3, 03-07 is 7 and 03-12 is 12,
  // all within the 14 days. From two days ahead on, the summary gives the weekday and date as well
  // as the count.
  EXPECT_EQ(Run("2027-02-28", 14).exit_code, 0);
  const std::vector<std::string> summaries = Summaries();
  const std::vector<std::string> expected = {
      "Unicorns R. Fictional: Physical critical tomorrow",
      "Unicorns R. Fictional: Emotional critical in 3 days, on Wednesday 2027-03-03",
      "Christmas Child: Emotional critical in 7 days, on Sunday 2027-03-07",
      "Unicorns R. Fictional: Physical critical in 12 days, on Friday 2027-03-12",
  };
  for (const std::string& summary : expected) {
    // Looks for each summary by itself, so neither the order nor further notices in the span
    // matter.
    EXPECT_NE(std::find(summaries.begin(), summaries.end(), summary), summaries.end()) << summary;
  }
  EXPECT_EQ(State().find("garbage"), std::string::npos);
}

// A notice is recorded after it was shown, so one that failed is tried again by the next run.
TEST_F(NotifyTest, NoBusOrNoServiceIsOneLineItsExitCodeAndNothingRecorded) {
  notifier_.results = {NoticeResult::kNoBus};
  Outcome run = Run("2027-03-02");
  EXPECT_EQ(run.exit_code, kNoNotificationServiceExitCode);
  EXPECT_EQ(run.err, "orvant25: no session bus to send notifications on (the reason)\n");
  EXPECT_FALSE(std::filesystem::exists(state_folder_ + "/notified"));

  notifier_.results = {NoticeResult::kNoService};
  run = Run("2027-03-02");
  EXPECT_EQ(run.exit_code, kNoNotificationServiceExitCode);
  EXPECT_EQ(run.err, "orvant25: no notification service on the session bus (the reason)\n");
  EXPECT_FALSE(std::filesystem::exists(state_folder_ + "/notified"));

  // The service goes away after the first of two notices: that one stays recorded.
  notifier_.results = {NoticeResult::kShown, NoticeResult::kNoService};
  // Three days from 03-01 hold two notices, Physical today and Emotional in 2 days; the queue
  // accepts the first and turns down the second.
  run = Run("2027-03-01", 3);
  EXPECT_EQ(run.exit_code, kNoNotificationServiceExitCode);
  EXPECT_EQ(notifier_.shown.size(), 1u);
  EXPECT_NE(State().find("2027-03-01 0 20270301-P-"), std::string::npos) << State();
  EXPECT_EQ(State().find("20270303"), std::string::npos) << State();
  // Back: only the one that did not go out.
  run = Run("2027-03-01", 3);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Summaries().back(),
            "Unicorns R. Fictional: Emotional critical in 2 days, on Wednesday 2027-03-03");
  // One from the broken run and one from this run: the recorded notice was not sent twice.
  EXPECT_EQ(notifier_.shown.size(), 2u);

  // Here the service was reached but did not take the notice, which has exit code 1 and not the
  // code for a missing service.
  notifier_.results = {NoticeResult::kFailed};
  run = Run("2027-03-12", 1);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "orvant25: the notification service refused a notice: the reason\n");
}

TEST_F(NotifyTest, TwoRunsAtOnceSendEachNoticeOnce) {
  // The second run has read the state and loads its module while the first one sends and
  // records the notice; it must not send it again once it goes on.
  std::promise<void> loaded, first_done;
  // A notifier of its own shows which run sent the notice and keeps the two threads from sharing
  // one list.
  FakeNotifier second_notifier;
  int second_exit_code = -1;
  std::thread second([&] {
    ChartCommand command;
    command.action = ChartAction::kNotify;
    command.date = ParseIsoDate("2027-03-02");
    command.days = kNotifyDefaultDays;
    std::ostringstream err;
    second_exit_code = RunNotify(
        command, files_, replacer_, clock_, state_folder_,
        [&](std::string&) -> Notifier* {
          // Tells the main thread that the second run has got as far as loading, then holds it
          // there. A lock on the state kept during loading would leave both runs waiting for each
          // other, so the state has to be looked at again after the load.
          loaded.set_value();
          first_done.get_future().wait();
          return &second_notifier;
        },
        err);
  });
  loaded.get_future().wait();
  EXPECT_EQ(Run("2027-03-02").exit_code, 0);
  first_done.set_value();
  // The exit code and the second notifier are read after the join, when the thread no longer
  // writes them.
  second.join();
  EXPECT_EQ(second_exit_code, 0);
  EXPECT_EQ(Summaries().size(), 1u);
  EXPECT_TRUE(second_notifier.shown.empty());
}

// Five days from 9999-12-30 would pass the end of the calendar; two are left, so a notice can say
// today or tomorrow and nothing further.
TEST_F(NotifyTest, TheLastDaysLookNoFurtherThanTheCalendar) {
  for (const char* day : {"9999-12-30", "9999-12-31"}) {
    const Outcome run = Run(day, 5);
    EXPECT_EQ(run.exit_code, 0) << day << ": " << run.err;
  }
  for (const std::string& summary : Summaries()) {
    EXPECT_TRUE(summary.ends_with("today") || summary.ends_with("tomorrow")) << summary;
  }
}

TEST_F(NotifyTest, NoModuleOrNoStateFolderIsTold) {
  module_loads_ = false;
  Outcome run = Run("2027-03-02");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            "orvant25: cannot use the notification module: orvanta-notify.so: cannot open\n");
  // The module loads again, so the empty folder name is the one cause left for the failure.
  state_folder_ = "";
  module_loads_ = true;
  run = Run("2027-03-02");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.err.starts_with("orvant25: no folder to keep the notices sent in")) << run.err;
  EXPECT_TRUE(notifier_.shown.empty());
}

TEST_F(NotifyTest, OldEntriesAndUnreadableLinesArePrunedWithTheNextWrite) {
  std::filesystem::create_directories(state_folder_);
  // Ten days before the run's date, against 91 for the entry of 2026-12-01, so this one is to be
  // kept byte for byte. The run has the notice of 03-03 to record, and that write does the
  // pruning.
  const std::string recent = "2027-02-20 2 20270220-I-19511107-0123456789abcdef@orvanta\n";
  std::ofstream(state_folder_ + "/notified")
      << "orvanta-notified 1\n"
      << "2026-12-01 1 20261201-P-19511107-0123456789abcdef@orvanta\n"
      << "garbage line\n"
      << recent;
  EXPECT_EQ(Run("2027-03-02").exit_code, 0);
  const std::string state = State();
  EXPECT_EQ(state.find("20261201"), std::string::npos) << state;
  EXPECT_EQ(state.find("garbage"), std::string::npos) << state;
  EXPECT_NE(state.find(recent), std::string::npos) << state;
  EXPECT_NE(state.find("2027-03-03 1 20270303-E-"), std::string::npos) << state;
}

TEST_F(NotifyTest, AFullDiskIsToldAndTheStateStaysAsItWas) {
  // Leaves a state file with the Physical notice of 03-01, to be compared after the failed write.
  EXPECT_EQ(Run("2027-03-01", 1).exit_code, 0);
  const std::string before = State();
  // The hook is asked at each step of the replacement and fails the write alone; 0 lets a step go
  // ahead. The command is built by hand below because Run passes the fixture's own replacer.
  dos::PosixFileReplacer full{
      {[](dos::ReplaceStep step) { return step == dos::ReplaceStep::kWrite ? ENOSPC : 0; }, {}}};
  ChartCommand command;
  command.action = ChartAction::kNotify;
  command.date = ParseIsoDate("2027-03-02");
  command.days = 2;
  std::ostringstream err;
  const int exit_code = RunNotify(
      command, files_, full, clock_, state_folder_,
      [this](std::string&) -> Notifier* { return &notifier_; }, err);
  EXPECT_EQ(exit_code, 101);
  EXPECT_NE(err.str().find("No space left on device"), std::string::npos) << err.str();
  EXPECT_EQ(State(), before);
}

}  // namespace
}  // namespace orvanta::chart
