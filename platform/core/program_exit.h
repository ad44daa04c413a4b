// SPDX-License-Identifier: GPL-2.0-or-later
// Ending a program from any depth: the end unwinds to main, so that every
// backend restores its device on the way and tests can run a whole program
// in-process and read its exit code.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orvanta {

// Thrown to end the program with an exit code; caught only in main (or a test), which
// first writes the lines (if any) on the console, each followed by a line end.
class ProgramExit {
 public:
  explicit ProgramExit(int exit_code, std::vector<std::string> lines = {})
      : exit_code_(exit_code), lines_(std::move(lines)) {}
  virtual ~ProgramExit() = default;
  int exit_code() const { return exit_code_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  int exit_code_;
  std::vector<std::string> lines_;
};

// A failed file operation: the program ends with the run-time error report,
// whose DOS error number is also the exit code.
class RuntimeError : public ProgramExit {
 public:
  RuntimeError(int dos_error, std::string file_name)
      : ProgramExit(dos_error, {ReportLine(dos_error, file_name)}),
        dos_error_(dos_error),
        file_name_(std::move(file_name)) {}
  // With a second line that says where and why, in the system's words.
  RuntimeError(int dos_error, std::string file_name, std::string detail)
      : ProgramExit(dos_error, {ReportLine(dos_error, file_name), std::move(detail)}),
        dos_error_(dos_error),
        file_name_(std::move(file_name)) {}
  int dos_error() const { return dos_error_; }
  const std::string& file_name() const { return file_name_; }
  // The one-line report: "Runtime error N", a plain explanation and the file name.
  static std::string ReportLine(int dos_error, const std::string& file_name);

 private:
  int dos_error_;
  std::string file_name_;
};

// Ends the program with exit_code; never returns.
[[noreturn]] inline void EndProgram(int exit_code) {
  throw ProgramExit(exit_code);
}

// Ends the program after writing lines on the console; never returns.
[[noreturn]] inline void EndProgramWith(int exit_code, std::vector<std::string> lines) {
  throw ProgramExit(exit_code, std::move(lines));
}

// Ends the program with the run-time error report for a failed file operation.
[[noreturn]] inline void FailFileOperation(int dos_error, std::string file_name) {
  throw RuntimeError(dos_error, std::move(file_name));
}

// The plain explanation of a DOS error number ("file not found", ...).
const char* DosErrorExplanation(int dos_error);

}  // namespace orvanta
