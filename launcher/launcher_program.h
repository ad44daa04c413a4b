// SPDX-License-Identifier: GPL-2.0-or-later
// orvauto, the launcher: enters the installation directory, runs the chart program there
// as a child, says on the screen whether it could be started, and goes back to the
// directory it was started from. It reads no keys and always ends with exit code 0.
#pragma once

#include <string_view>

#include "launcher/upper_case.h"
#include "platform/console/console.h"
#include "platform/dos/directories.h"
#include "platform/dos/programs.h"
#include "platform/sound/speaker.h"

namespace orvanta::launcher {

// Used when the command line names no directory.
inline constexpr std::string_view kDefaultDirectory = "C:\\ORVANT";
inline constexpr std::string_view kChartProgram = "\\ORVANT25.EXE";

// The whole program. parameter is the first command-line parameter as the host spells it
// (empty when there is none). It is shown in upper case by upper, but the directory and
// the program are looked up as spelt, whole, however long: names match in any case
// anyway, and the spelling typed wins where two names differ only in case.
// chart_beside is the chart program installed beside the launcher in the standard layout
// (its folder followed by kChartProgram), run in the entered directory when that directory's
// own chart program is not found; "" in the one-folder layout, where the directory's own is
// the only one. Either way the screens show the directory's program path. Returns on every
// path; only Ctrl-C in the launcher's own output ends it (ProgramExit 255). Blocks while the
// chart program runs.
void RunLauncher(console::Console& console, sound::Speaker& speaker, dos::Directories& directories,
                 dos::Programs& programs, const UpperCaseTable& upper, std::string_view parameter,
                 std::string_view chart_beside = {});

}  // namespace orvanta::launcher
