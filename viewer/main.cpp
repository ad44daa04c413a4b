// SPDX-License-Identifier: GPL-2.0-or-later
// orvread: the document viewer on the terminal, reading each document from the current folder
// when it is there, else from the documentation folder installed with the program.
#include <iostream>
#include <string>
#include <vector>

#include "common/home_places.h"
#include "common/program_options.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/placed_files.h"
#include "platform/modules/module_entry.h"
#include "platform/terminal/text_terminal.h"
#include "viewer/document_menu.h"
#include "viewer/viewer_program.h"

namespace {

// Sets up the document viewer and runs it on the terminal. The options are parsed first and may
// end the program there; then each name from the menu's own table gets its list of places, and
// RunViewer gets the console, a system clock and those files.
constexpr orvanta::common::ProgramOptionsForm kOptions{
    .program = "orvread",
    .description =
        "Shows the package's documents README.TXT, HISTORY.DOC and VENDOR.DOC in the\n"
        "terminal (keys 1, 2 and 3; Esc ends).\n",
    .footer =
        "Each document is read from the current directory when it is there, else from\n"
        "the documentation folder installed with orvread.\n",
    .takes_file = false,
    .operand = "",
};

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = orvanta::common::ParseProgramOptions(
      kOptions, orvanta::common::ProgramArguments(argc, argv), std::cout, std::cerr);
  // No options means the parser has settled the run, and its exit code is passed on before any
  // file or terminal work.
  if (!parsed.options) return parsed.exit_code;
  orvanta::dos::PlacedFiles files;
  const std::string program_directory = orvanta::modules::ProgramDirectory();
  // Placed before the viewer starts, under the same names that ChooseDocument later gives to
  // RunPager.
  for (const std::string_view name : orvanta::viewer::DocumentNames()) {
    files.Place(name, orvanta::common::DocumentPlaces(name, program_directory,
                                                      ORVANTA_DOCUMENTS_FROM_PROGRAM));
  }
  return orvanta::terminal::RunTextProgram([&](orvanta::console::Console& console) {
    orvanta::clock::SystemClock clock;
    orvanta::viewer::RunViewer(console, clock, files);
  });
}
