// SPDX-License-Identifier: GPL-2.0-or-later
// orvauto: the launcher on the terminal, with the real directories, the chart program as a
// child in the same terminal, and the real speaker. The upper-case table follows the case
// rules of the user's locale (LC_CTYPE); without one, only a to z have upper-case forms.
// --quiet (anywhere among the arguments): no sound and no audio device.
#include <algorithm>
#include <clocale>
#include <cwctype>
#include <iostream>
#include <string>
#include <vector>

#include "common/program_options.h"
#include "common/screen_first_speaker.h"

#include "launcher/launcher_program.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/posix_directories.h"
#include "platform/dos/posix_programs.h"
#include "platform/modules/media_devices.h"
#include "platform/modules/module_entry.h"
#include "platform/terminal/handover.h"
#include "platform/terminal/text_terminal.h"

namespace {

constexpr orvanta::common::ProgramOptionsForm kOptions{
    .program = "orvauto",
    .description =
        "Runs the chart program orvant25 in FOLDER (default C:\\ORVANT, that is /orvant),\n"
        "so that it reads that folder's person file, and says whether it could be\n"
        "started. FOLDER is a Linux path or written as on the old system (C: is the\n"
        "root, \\ and / both separate names, names are found in any case). FOLDER's own\n"
        "orvant25 is run when it has one, else (installed in the standard layout) the\n"
        "one installed beside orvauto.\n",
    .footer = "",
    .takes_file = false,
    .takes_quiet = true,
    .operand = "FOLDER",
};

char32_t LocaleUpper(char32_t code_point) {
  return static_cast<char32_t>(std::towupper(static_cast<std::wint_t>(code_point)));
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = orvanta::common::ParseProgramOptions(
      kOptions, orvanta::common::ProgramArguments(argc, argv), std::cout, std::cerr);
  if (!parsed.options) return parsed.exit_code;
  std::setlocale(LC_CTYPE, "");
  const auto upper = orvanta::launcher::MakeUpperCaseTable(&LocaleUpper);
  const std::string parameter = parsed.options->operand.value_or("");
  // Installed in the standard layout, the chart program is beside the launcher (in /usr/bin, say)
  // and not in the folder the chart runs in; the one-folder layout has it in that folder.
  const std::string own_directory = orvanta::modules::ProgramDirectory();
  const std::string chart_beside =
      orvanta::modules::InStandardLayout(own_directory, orvanta::modules::kModulesFromProgram)
          ? own_directory + std::string(orvanta::launcher::kChartProgram)
          : "";
  return orvanta::terminal::RunTextProgram([&](orvanta::console::Console& console) {
    orvanta::dos::PosixDirectories directories;
    orvanta::dos::PosixPrograms posix_programs(directories);
    orvanta::terminal::HandOverPrograms programs(posix_programs);
    orvanta::clock::SystemClock clock;
    orvanta::modules::MediaLoader media;
    const auto speaker = orvanta::modules::MakeProgramSpeaker(parsed.options->quiet, clock, media);
    orvanta::common::ScreenFirstSpeaker shown_first(console, *speaker);
    orvanta::launcher::RunLauncher(console, shown_first, directories, programs, upper, parameter,
                                   chart_beside);
  });
}
