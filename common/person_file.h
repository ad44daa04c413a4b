// SPDX-License-Identifier: GPL-2.0-or-later
// The person file "25ORVAN.CFG": up to four 36-byte person records, each a length
// byte and a record text of up to 35 characters (birth month, day and year as
// digits, a separator, the name). The chart program and the editor share the
// reader; the editor writes one record in place at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/dos/files.h"

namespace orvanta::common {

inline constexpr std::string_view kPersonFileName = "25ORVAN.CFG";
inline constexpr std::size_t kRecordBytes = 36;
inline constexpr std::size_t kRecordTextChars = 35;
inline constexpr std::size_t kPersonSlots = 4;
inline constexpr std::size_t kParsedNameChars = 25;
inline constexpr std::string_view kDefaultPersonRecord = "11071951xUnicorns R. Fictional";
// What the programs say when the person file is missing.
inline constexpr std::string_view kPersonFileMissingText =
    "CFG File not found, please run ORVPREP.EXE before using this program...";

// No chart was shown: a failure that a script or a desktop launcher must be able to tell.
inline constexpr int kFileMissingExitCode = 1;

// Record texts 1 to 4 as read; an empty text is an empty person slot.
using PersonSlots = std::array<std::string, kPersonSlots>;

struct ParsedPerson {
  std::string name;        // positions 10 to L, at most 25 characters
  std::string month_text;  // positions 1-2
  std::string day_text;    // positions 3-4, as stored
  std::string year_text;   // positions 5-8
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t year = 0;
};

// Returns when the person file exists; otherwise shows the file-missing screen, waits for a
// key and ends the program with kFileMissingExitCode.
void CheckPersonFile(dos::Files& files, console::Console& console);

// Reads the record texts of records 1 to 4 (later records are read and dropped); a failed
// operation ends the program with the run-time error report.
PersonSlots ReadPersonFile(dos::Files& files);

// Splits a record text into the parsed person; a field that does not convert ends the
// program with the conversion failure (exit code 1).
ParsedPerson ParsePersonRecord(std::string_view record_text);

// The standard text-to-integer conversion of a field; a failure ends the program with the
// conversion failure lines and exit code 1.
std::int16_t TextToNumber(std::string_view text);

// The 36 bytes of a record: the length byte, the text, zeros behind it.
std::array<std::uint8_t, kRecordBytes> EncodePersonRecord(std::string_view record_text);

// Creates the person file with this record text as its only record, in one step: it is
// never seen empty, and a person file that another program created meanwhile is kept.
void CreatePersonFile(dos::Files& files, std::string_view record_text);

// Writes one record in place at record_index (0-3), flushed to disk before it returns.
void WritePersonRecord(dos::Files& files, int record_index, std::string_view record_text);

}  // namespace orvanta::common
