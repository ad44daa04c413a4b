// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/output_file.h"

#include <cerrno>
#include <cstring>

#include "outputs/command_line.h"
#include "platform/core/program_exit.h"
#include "platform/dos/files.h"

namespace orvanta::chart {

std::unique_ptr<dos::ReplacementFile> OpenOutputFile(dos::FileReplacer& replacer,
                                                     const std::string& name) {
  return name == "-" ? replacer.StandardOutput() : replacer.Replace(name);
}

int ReportWriteFailure(const dos::WriteFailure& failure, std::ostream& err) {
  // The path is shown as typed, which may hold any bytes.
  err << "orvant25: " << Printable(failure.file_name()) << ": " << failure.reason() << '\n';
  return failure.exit_code();
}

int RunFileOutput(std::ostream& err, const std::function<int()>& write) {
  try {
    return write();
  } catch (const dos::WriteFailure& failure) {
    return ReportWriteFailure(failure, err);
  } catch (const ProgramExit& exit) {
    for (const std::string& line : exit.lines()) err << line << '\n';
    return exit.exit_code();
  }
}

int FinishStandardOutput(std::ostream& out, std::ostream& err, int exit_code) {
  if (out) {
    errno = 0;
    out.flush();
    if (out) return exit_code;
  }
  // A stream that failed earlier kept the errno of its failed write.
  const int error = errno != 0 ? errno : EIO;
  err << "orvant25: " << dos::kStandardOutputName << ": " << std::strerror(error) << '\n';
  return dos::kDiskWriteError;
}

}  // namespace orvanta::chart
