// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/core/program_exit.h"

#include <array>
#include <utility>

namespace orvanta {

namespace {

// Builds the text of the run-time error report. RuntimeError's constructors call ReportLine to
// fill the line list of their base, and ReportLine takes its wording from DosErrorExplanation,
// which searches a constant table from the top. Nothing here changes shared state.
struct Explanation {
  int dos_error;
  const char* text;
};

constexpr std::array kExplanations{
    Explanation{2, "file not found"},
    Explanation{3, "path not found"},
    Explanation{4, "too many open files"},
    Explanation{5, "file access denied"},
    Explanation{6, "invalid file handle"},
    Explanation{12, "invalid file access code"},
    Explanation{15, "invalid drive number"},
    Explanation{16, "cannot remove current directory"},
    Explanation{18, "no more files"},
    Explanation{100, "disk read error"},
    Explanation{101, "disk write error"},
    Explanation{102, "file not assigned"},
    Explanation{103, "file not open"},
    Explanation{104, "file not open for input"},
    Explanation{105, "file not open for output"},
    Explanation{106, "invalid numeric format"},
    Explanation{150, "disk is write-protected"},
    Explanation{152, "drive not ready"},
    Explanation{162, "hardware failure"},
};

}  // namespace

const char* DosErrorExplanation(int dos_error) {
  for (const auto& e : kExplanations) {
    if (e.dos_error == dos_error) return e.text;
  }
  // A number outside the table still gets a usable report: 99 reads "Runtime error 99:
  // input/output failure".
  return "input/output failure";
}

std::string RuntimeError::ReportLine(int dos_error, const std::string& file_name) {
  std::string line = "Runtime error " + std::to_string(dos_error) + ": ";
  line += DosErrorExplanation(dos_error);
  // An empty name drops the parentheses too: error 2 gives "Runtime error 2: file not found", and
  // with A.DAT it ends in " (A.DAT)".
  if (!file_name.empty()) line += " (" + file_name + ")";
  return line;
}

}  // namespace orvanta
