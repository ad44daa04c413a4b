// SPDX-License-Identifier: GPL-2.0-or-later
// Testing child programs: program files placed in the in-memory directories, a record of
// every start with the directory it ran in, starts that can be told to fail, and an action
// standing in for what the child does while it runs.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/programs.h"
#include "platform/testing/memory_directories.h"

namespace orvanta::testing {

struct ProgramStart {
  std::string dos_path;   // as asked for
  std::string directory;  // the current directory when it was asked for
  int result = 0;         // 0 when the program ran, else the DOS error number
  bool operator==(const ProgramStart&) const = default;
};

class MemoryPrograms final : public dos::Programs {
 public:
  explicit MemoryPrograms(MemoryDirectories& directories) : directories_(directories) {}

  // Puts a program file at an absolute path ("C:\ORVANT\ORVANT25.EXE"), adding its
  // directory.
  void AddProgram(std::string_view dos_path);
  // Makes every start of a program that exists fail with dos_error (8 memory short, say).
  void FailStarts(int dos_error) { start_error_ = dos_error; }
  // What the child does while the caller waits for it.
  void OnRun(std::function<void()> child) { child_ = std::move(child); }

  const std::vector<ProgramStart>& starts() const { return starts_; }
  // The starts that ran a program.
  int runs() const;

  int Run(std::string_view dos_path) override;

 private:
  int Find(std::string_view dos_path) const;

  MemoryDirectories& directories_;
  std::set<std::string> programs_;  // absolute paths, upper case
  int start_error_ = 0;
  std::function<void()> child_;
  std::vector<ProgramStart> starts_;
};

}  // namespace orvanta::testing
