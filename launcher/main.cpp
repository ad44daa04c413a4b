// SPDX-License-Identifier: GPL-2.0-or-later
// orvauto: the launcher on the terminal, with the real directories, the chart program as a
// child in the same terminal, and the real speaker. The upper-case table follows the case
// rules of the user's locale (LC_CTYPE); without one, only a to z have upper-case forms.
// --quiet, anywhere among the arguments: no sound and no audio device.
#include <algorithm>
#include <clocale>
#include <cwctype>
#include <string>
#include <string_view>
#include <vector>

#include "common/quiet_option.h"
#include "launcher/launcher_program.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/posix_directories.h"
#include "platform/dos/posix_programs.h"
#include "platform/modules/media_devices.h"
#include "platform/terminal/handover.h"
#include "platform/terminal/text_terminal.h"

namespace {

char32_t LocaleUpper(char32_t code_point) {
  return static_cast<char32_t>(std::towupper(static_cast<std::wint_t>(code_point)));
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  const auto upper = orvanta::launcher::MakeUpperCaseTable(&LocaleUpper);
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  const bool quiet = orvanta::common::TakeQuietOption(args);
  const std::string parameter = args.empty() ? std::string() : args.front();
  return orvanta::terminal::RunTextProgram([&](orvanta::console::Console& console) {
    orvanta::dos::PosixDirectories directories;
    orvanta::dos::PosixPrograms posix_programs(directories);
    orvanta::terminal::HandOverPrograms programs(posix_programs);
    orvanta::clock::SystemClock clock;
    orvanta::modules::MediaLoader media;
    const auto speaker = orvanta::modules::MakeProgramSpeaker(quiet, clock, media);
    orvanta::launcher::RunLauncher(console, *speaker, directories, programs, upper, parameter);
  });
}
