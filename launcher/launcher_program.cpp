// SPDX-License-Identifier: GPL-2.0-or-later
#include "launcher/launcher_program.h"

#include <algorithm>
#include <string>

#include "common/shared_cues.h"
#include "launcher/launcher_screens.h"
#include "platform/dos/files.h"

namespace orvanta::launcher {

namespace {

constexpr std::string_view kExecuting = "     Executing ";
constexpr std::string_view kExecutingEnd = ".....";

}  // namespace

void RunLauncher(console::Console& console, sound::Speaker& speaker, dos::Directories& directories,
                 dos::Programs& programs, const UpperCaseTable& upper, std::string_view parameter,
                 std::string_view chart_beside) {
  const std::string installation(parameter.empty() ? kDefaultDirectory : parameter);
  const std::string shown = ToUpper(upper, PcTextOfUtf8(installation));
  const std::string start_directory = directories.CurrentDirectory();

  if (directories.ChangeDirectory(installation) != 0) {
    // The start directory is not entered again: nothing was left.
    ShowDirectoryMissing(console, shown);
    common::PlayWarble(speaker);
    return;
  }

  // No check for a separator at the end of the directory, as DOS took the path: "C:\" and
  // "C:\ORVANT\" give a doubled one, which DOS and the host both read as one.
  const std::string program = installation + std::string(kChartProgram);
  console.WriteLine();
  ShowBanner(console);
  WriteTwoBlankRowsAndStepUp(console);
  // Where the executing row begins, to cover it again when the chart could not start.
  const int executing_row = console.screen().cursor_row();
  const long scrolls_before = console.screen().scroll_count();
  console.WriteLine(std::string(kExecuting) + shown + std::string(kChartProgram) +
                    std::string(kExecutingEnd));
  common::PlayChirp(speaker);

  console.ShowPending();  // the child starts below what the launcher wrote
  int start_error = programs.Run(program);
  const bool not_found = start_error == dos::kFileNotFound || start_error == dos::kPathNotFound;
  if (not_found && !chart_beside.empty()) start_error = programs.Run(chart_beside);

  WriteTwoBlankRowsAndStepUp(console);
  if (start_error != 0) {
    // The child never ran, so nothing moved the executing row but the launcher's own
    // scrolling; a long path may have made it more than one row.
    const long scrolled = console.screen().scroll_count() - scrolls_before;
    console.GotoXY(1, static_cast<int>(std::max(1L, executing_row - scrolled)));
    ShowStartFailed(console, shown);
    common::PlayWarble(speaker);
  } else {
    ShowSuccess(console);
    common::PlayChirp(speaker);
  }

  if (directories.ChangeDirectory(start_directory) != 0) {
    console.WriteLine();
    console.WriteLine(kRestoreFailedText);
    console.WriteLine();
    console.WriteLine();
  }
}

}  // namespace orvanta::launcher
