// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/output_file.h"

#include <cerrno>
#include <cstring>

#include "common/program_options.h"
#include "outputs/command_line.h"
#include "platform/core/program_exit.h"
#include "platform/dos/files.h"

namespace orvanta::chart {

// Gives the file outputs one place to choose their target, and turns a failure thrown while
// writing into lines on the error stream and an exit code.
std::unique_ptr<dos::ReplacementFile> OpenOutputFile(dos::FileReplacer& replacer,
                                                     const std::string& name) {
  // Only the exact name "-" selects standard output; "./-" goes to Replace as a file.
  return name == "-" ? replacer.StandardOutput() : replacer.Replace(name);
}

int ReportWriteFailure(const dos::WriteFailure& failure, std::ostream& err) {
  // The path is shown as typed, which may hold any bytes.
  err << "orvant25: " << Printable(failure.file_name()) << ": " << failure.reason() << '\n';
  return failure.exit_code();
}

// Returns write's own code when nothing is thrown; exceptions other than these two types pass
// through to the caller.
int RunFileOutput(std::ostream& err, const std::function<int()>& write) {
  try {
    return write();
  } catch (const dos::WriteFailure& failure) {
    return ReportWriteFailure(failure, err);
  } catch (const ProgramExit& exit) {
    // Printed without the "orvant25: " prefix; with no lines, only the code is returned.
    for (const std::string& line : exit.lines()) err << line << '\n';
    return exit.exit_code();
  }
}

int FinishStandardOutput(std::ostream& out, std::ostream& err, int exit_code) {
  return common::FinishStandardOutput("orvant25", out, err, exit_code);
}

}  // namespace orvanta::chart
