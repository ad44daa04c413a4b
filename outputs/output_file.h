// SPDX-License-Identifier: GPL-2.0-or-later
// How the outputs reach their file or the standard output, and how a failed write is told:
// "orvant25: PATH: reason", once, with the run-time error's number as the exit code (101 for
// a full disk, 5 for no access, 3 for a missing folder).
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/dos/file_replacer.h"

namespace orvanta::chart {

// The output named on the command line: "-" is the standard output, anything else a path
// whose file is replaced whole. A failure throws dos::WriteFailure. May block on the disk.
std::unique_ptr<dos::ReplacementFile> OpenOutputFile(dos::FileReplacer& replacer,
                                                     const std::string& name);

// Writes the failure on err and returns its exit code. Does not block.
int ReportWriteFailure(const dos::WriteFailure& failure, std::ostream& err);

// Runs write and returns its exit code; when it ends the program (the person file's errors)
// or a write fails, says so on err and returns that exit code instead. Blocks while write runs.
int RunFileOutput(std::ostream& err, const std::function<int()>& write);

// Flushes out, the standard output stream; when it could not be written, says so on err
// and returns the exit code of a write error, else exit_code. errno tells the reason, as
// the failed write left it. Blocks while out drains.
int FinishStandardOutput(std::ostream& out, std::ostream& err, int exit_code);

}  // namespace orvanta::chart
