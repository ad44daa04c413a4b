// SPDX-License-Identifier: GPL-2.0-or-later
// The command line of the text programs (orvprep, orvread, orvauto) in the GNU form: --help
// and --version answer on the output stream with exit code 0; an unknown option or a missing
// value is one line and a hint to --help on the error stream, exit code 2. A program may take
// --file PATH, --quiet and an operand (the launcher's folder: the first one counts, as on the old
// system); nothing else.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/printable.h"

namespace orvanta::common {

inline constexpr int kUsageExitCode = 2;

struct ProgramOptionsForm {
  std::string_view program;      // "orvprep"
  std::string_view description;  // lines after the usage line
  std::string_view footer;       // lines after the options
  bool takes_file = false;       // --file PATH
  bool takes_quiet = false;      // --quiet: no sound, no audio device opened
  std::string_view operand;      // the one operand's name ("FOLDER"), or "" for none
};

struct ProgramOptions {
  std::optional<std::string> file;
  std::optional<std::string> operand;
  bool quiet = false;
  friend bool operator==(const ProgramOptions&, const ProgramOptions&) = default;
};

// The options to run with, or nothing when the command line has been answered already:
// exit_code is then 0 (help or version written on out) or kUsageExitCode (err).
struct ParsedProgramOptions {
  std::optional<ProgramOptions> options;
  int exit_code = 0;
};

// The command line after the program name; none when a launcher gave not even the name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Parses args, the command line after the program name. Does not block.
ParsedProgramOptions ParseProgramOptions(const ProgramOptionsForm& form,
                                         const std::vector<std::string>& args, std::ostream& out,
                                         std::ostream& err);

// Flushes out, the standard output stream; when it could not be written (a full disk, a
// closed pipe), says so on err as program's and returns the exit code of a write error,
// else exit_code. errno tells the reason, as the failed write left it. Blocks while out
// drains.
int FinishStandardOutput(std::string_view program, std::ostream& out, std::ostream& err,
                         int exit_code);

// The version lines that every program shows for --version.
std::string VersionLines(std::string_view program);

}  // namespace orvanta::common
