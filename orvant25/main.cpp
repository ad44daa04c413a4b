// SPDX-License-Identifier: GPL-2.0-or-later
// orvant25: the chart, or one of its outputs for scripts, as the command line asks
// (outputs/command_line.h), on the person file named by --file, else 25ORVAN.CFG of the current
// folder when there is one, else the user's in the data folder (common/home_places.h). When
// there is none, a line after the program's own message says where it was looked for.
#include <iostream>
#include <string>
#include <vector>

#include "common/home_places.h"
#include "common/person_file.h"
#include "common/program_options.h"
#include "orvant25/orvant25_program.h"
#include "outputs/command_line.h"
#include "platform/dos/placed_files.h"

int main(int argc, char** argv) {
  namespace common = orvanta::common;
  const auto parsed = orvanta::chart::ParseChartCommandLine(common::ProgramArguments(argc, argv),
                                                            std::cout, std::cerr);
  if (!parsed.command) return parsed.exit_code;

  const common::UserEnvironment environment = common::ProcessUserEnvironment();
  const std::vector<std::string> places =
      common::PersonFilePlaces(parsed.command->person_file, environment);
  orvanta::dos::PlacedFiles files;
  files.Place(common::kPersonFileName, places);
  const int exit_code = orvanta::orvant25::RunOrvant25(*parsed.command, files);
  // After the file-missing message or screen, which stay as they are.
  if (!files.FileExists(common::kPersonFileName)) {
    std::cerr << common::LookedForLine("orvant25", places, environment) << '\n';
  }
  return exit_code;
}
