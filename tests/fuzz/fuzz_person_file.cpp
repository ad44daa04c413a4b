// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as the person file, through the reader, the chart passes (steps and swaps
// included), the text report and the JSON. The first byte picks the chart date and the
// passes; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "biorhythm/chart_pass.h"
#include "common/person_file.h"
#include "outputs/command_line.h"
#include "outputs/report.h"
#include "platform/core/program_exit.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace {

using orvanta::ProgramExit;
namespace chart = orvanta::chart;

// Dates at the edges of the calendar the report takes, and an ordinary one.
constexpr const char* kDates[] = {"2026-12-31", "0000-01-01", "9999-12-31", "1900-02-28",
                                  "2000-02-29", "1582-10-10", "0001-03-01", "2024-06-15"};

// No byte below a blank reaches a reader but the line ends.
void CheckPrintable(const std::string& text) {
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 && byte != '\n') std::abort();
  }
}

void RunReport(orvanta::testing::MemoryFiles& files, const std::vector<std::string>& args,
               bool json) {
  orvanta::testing::VirtualClock clock;
  std::ostringstream out, err;
  const chart::ParsedCommandLine parsed = chart::ParseChartCommandLine(args, out, err);
  if (!parsed.command) std::abort();
  const int code = chart::RunReport(*parsed.command, files, clock, out, err);
  CheckPrintable(err.str());
  if (code != 0) return;
  CheckPrintable(out.str());
  if (json) {
    const auto object = nlohmann::json::parse(out.str(), nullptr, false);
    if (object.is_discarded() || !object.contains("persons")) std::abort();
  }
}

// The command loop's arithmetic without its screen: steps, returns and swaps.
void RunPasses(orvanta::testing::MemoryFiles& files, std::uint8_t choice) {
  orvanta::testing::VirtualClock clock;
  chart::ChartState state;
  try {
    state.slots = orvanta::common::ReadPersonFile(files);
    constexpr std::int16_t kSteps[] = {1, -1, 7, -7};
    for (int pass = 0; pass < 6; ++pass) {
      chart::ComputeChartPass(state, clock);
      switch ((choice >> pass) & 3) {
        case 0:
          chart::StepChartDate(state, kSteps[pass % 4]);
          break;
        case 1:
          chart::SwapWithPrimary(state, 2 + pass % 3);
          break;
        case 2:
          chart::ReturnToToday(state);
          break;
        default:
          chart::StepChartDate(state, static_cast<std::int16_t>(-kSteps[pass % 4]));
          break;
      }
    }
  } catch (const ProgramExit&) {
    // A record that does not convert or a short read: an ending, not a fault.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  orvanta::testing::MemoryFiles files;
  files.SetFile(orvanta::common::kPersonFileName, std::vector<std::uint8_t>(data + 1, data + size));

  const std::string date = kDates[choice & 7];
  const bool json = (choice & 8) != 0;
  RunReport(files, {json ? "--json" : "--report", "--date", date}, json);
  RunReport(files, {json ? "--json" : "--report"}, json);
  RunPasses(files, choice);
  return 0;
}
