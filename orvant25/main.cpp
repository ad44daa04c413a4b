// SPDX-License-Identifier: GPL-2.0-or-later
// orvant25: the chart, or one of its outputs for scripts, as the command line asks
// (outputs/command_line.h), on the person file named by --file, else 25ORVAN.CFG of the current
// folder when there is one, else the user's in the data folder (common/home_places.h). When
// there is none, a line after the program's own message says where it was looked for.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/home_places.h"
#include "common/person_file.h"
#include "orvant25/orvant25_program.h"
#include "outputs/command_line.h"
#include "platform/dos/placed_files.h"

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
  namespace common = orvanta::common;
  // A launcher may start the program with no arguments at all, not even its name.
  const std::vector<std::string> args =
      argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  const auto parsed = orvanta::chart::ParseChartCommandLine(args, std::cout, std::cerr);
  if (!parsed.command) return parsed.exit_code;

  std::error_code no_directory;
  const common::UserEnvironment environment{Variable("HOME"), Variable("XDG_DATA_HOME"),
                                            std::filesystem::current_path(no_directory).string()};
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
