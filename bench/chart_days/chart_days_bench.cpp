// SPDX-License-Identifier: GPL-2.0-or-later
// Ten years of charts for four persons: --json --days 3660 as JSON Lines, the --report
// table, and the --ics calendar of their critical days, each into memory.
#include <benchmark/benchmark.h>

#include <sstream>

#include "common/person_file.h"
#include "outputs/command_line.h"
#include "outputs/critical_days_calendar.h"
#include "outputs/ical/ical_calendar_text.h"
#include "outputs/report.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

// Counts what is written and keeps none of it, as a pipe to another program would.
class CountingBuffer final : public std::streambuf {
 public:
  std::size_t bytes() const { return bytes_; }

 protected:
  // Returning the full count tells the stream that the write succeeded; a smaller number would
  // make it set badbit and drop the output that follows.
  std::streamsize xsputn(const char*, std::streamsize count) override {
    bytes_ += static_cast<std::size_t>(count);
    return count;
  }
  // The buffer has no put area, so characters written singly arrive here one by one; returning the
  // character instead of eof reports success.
  int_type overflow(int_type ch) override {
    ++bytes_;
    return ch;
  }

 private:
  std::size_t bytes_ = 0;
};

// The four encoded records are joined back to back in slot order and stored as one file.
testing::MemoryFiles FourPersons() {
  testing::MemoryFiles files;
  std::vector<std::uint8_t> bytes;
  for (const char* record : {"11071951xUnicorns R. Fictional", "01191960xSecond Person",
                             "12251994xChristmas Child", "02292000xLeap Day"}) {
    const auto encoded = common::EncodePersonRecord(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  files.SetFile(common::kPersonFileName, bytes);
  return files;
}

void RunTenYears(benchmark::State& bench, ChartAction action) {
  testing::MemoryFiles files = FourPersons();
  testing::VirtualClock clock({2026, 12, 31, 4});
  const ChartCommand command{action, Date{1, 1, 2027}, kMostDays, "critical.ics"};
  IcalCalendarText text;
  std::size_t bytes = 0;
  for (auto _ : bench) {
    // A new buffer each round keeps the count to one run's output instead of a sum over the
    // rounds.
    CountingBuffer counted;
    std::ostream out(&counted);
    std::ostringstream err;
    // The calendar is written into files, which also holds the persons, and nothing goes through
    // the counted stream; its size is therefore read from the stored file below.
    const int exit_code = action == ChartAction::kCalendar
                              ? RunCalendarExport(command, text, files, files, clock, 0, err)
                              : RunReport(command, files, clock, out, err);
    if (exit_code != 0) bench.SkipWithError("the run failed");
    bytes = action == ChartAction::kCalendar ? files.FileBytes("critical.ics")->size()
                                             : counted.bytes();
  }
  // This is the size from the last round, so the time can be set against the bytes of one run.
  bench.counters["bytes"] = static_cast<double>(bytes);
}

void BM_JsonLinesTenYearsFourPersons(benchmark::State& bench) {
  RunTenYears(bench, ChartAction::kJson);
}
BENCHMARK(BM_JsonLinesTenYearsFourPersons)->Unit(benchmark::kMillisecond);

void BM_ReportTableTenYearsFourPersons(benchmark::State& bench) {
  RunTenYears(bench, ChartAction::kReport);
}
BENCHMARK(BM_ReportTableTenYearsFourPersons)->Unit(benchmark::kMillisecond);

// The time includes storing the finished file in memory, since the export writes to files and not
// to a stream.
void BM_CalendarTenYearsFourPersons(benchmark::State& bench) {
  RunTenYears(bench, ChartAction::kCalendar);
}
BENCHMARK(BM_CalendarTenYearsFourPersons)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanta::chart

BENCHMARK_MAIN();
