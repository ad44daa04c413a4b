// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/person_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/program_exit.h"

namespace orvanta::common {

namespace {

constexpr int kFullBlock = 219;
constexpr int kBarColour = 12;      // light red
constexpr int kMessageColour = 14;  // yellow
constexpr int kMessageBackground = 4;
constexpr std::string_view kAnyKeyLine = "    Press -ANY KEY- to return to DOS....";

constexpr int kConversionFailureExitCode = 1;

// 16-bit range of the converted fields.
constexpr std::int32_t kSmallest = -32768;
constexpr std::int32_t kLargest = 32767;

std::string PaddedRow(std::string_view text) {
  std::string row(text);
  row.resize(console::TextScreen::kColumns, ' ');
  return row;
}

void WriteBar(console::Console& console) {
  console.RestoreStartColours();
  console.TextColor(kBarColour);
  console.Write(std::string(console::TextScreen::kColumns, static_cast<char>(kFullBlock)));
}

[[noreturn]] void FailConversion() {
  throw ProgramExit(kConversionFailureExitCode,
                    {"", "Error...", "Unable to convert String to Number..."});
}

std::optional<int> DigitValue(char ch, int base) {
  int value = -1;
  if (ch >= '0' && ch <= '9') value = ch - '0';
  if (base == 16 && ch >= 'A' && ch <= 'F') value = ch - 'A' + 10;
  if (base == 16 && ch >= 'a' && ch <= 'f') value = ch - 'a' + 10;
  if (value < 0) return std::nullopt;
  return value;
}

// The number a field text holds, or nothing when it does not convert. A value outside
// the 16-bit range (a hand-edited "99999", or "$8000") does not convert either, as the
// standard conversion reports a number too large for its variable; the range is that of
// the signed value for hexadecimal texts too.
std::optional<std::int16_t> ConvertText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const std::optional<int> digit = DigitValue(text[at], base);
    if (!digit) return std::nullopt;
    // Past the 16-bit range already: the value stays out of range, so stop growing it.
    if (magnitude <= kLargest + 1) magnitude = magnitude * base + *digit;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < kSmallest || value > kLargest) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

std::string_view Field(std::string_view text, std::size_t first, std::size_t width) {
  if (first >= text.size()) return {};
  return text.substr(first, width);
}

// The record text of a 36-byte record. A length byte above 35 would reach past the
// record, so the text is taken as its full 35 characters then.
std::string RecordText(const std::array<std::uint8_t, kRecordBytes>& record) {
  const std::size_t length = std::min<std::size_t>(record[0], kRecordTextChars);
  return std::string(record.begin() + 1, record.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}

}  // namespace

void CheckPersonFile(dos::Files& files, console::Console& console) {
  if (files.FileExists(kPersonFileName)) return;

  console.RestoreStartColours();
  console.ClearScreen();
  console.GotoXY(1, 2);
  WriteBar(console);
  console.TextColor(kMessageColour);
  console.TextBackground(kMessageBackground);
  // Each row-filling write leaves the cursor on the next row, so every line end skips a row.
  console.WriteLine();
  console.WriteLine(PaddedRow("    " + std::string(kPersonFileMissingText)));
  console.WriteLine(PaddedRow(kAnyKeyLine));
  WriteBar(console);
  console.GotoXY(console.WhereX(), console.WhereY() - 1);
  console.RestoreStartColours();

  if (console.ReadKey() == 0) console.ReadKey();  // the second code of an extended key
  EndProgram(kFileMissingExitCode);
}

PersonSlots ReadPersonFile(dos::Files& files) {
  PersonSlots slots{};
  const std::unique_ptr<dos::OpenFile> file = files.OpenReadWrite(kPersonFileName);
  std::size_t records = 0;
  while (file->Position() < file->Size()) {
    std::array<std::uint8_t, kRecordBytes> record{};
    file->Read(record);
    if (records < kPersonSlots) slots[records] = RecordText(record);
    ++records;
  }
  file->Close();
  return slots;
}

ParsedPerson ParsePersonRecord(std::string_view record_text) {
  ParsedPerson person;
  person.name = std::string(Field(record_text, 9, kParsedNameChars));
  person.month_text = std::string(Field(record_text, 0, 2));
  person.day_text = std::string(Field(record_text, 2, 2));
  person.year_text = std::string(Field(record_text, 4, 4));
  person.month = TextToNumber(person.month_text);
  person.day = TextToNumber(person.day_text);
  person.year = TextToNumber(person.year_text);
  return person;
}

std::int16_t TextToNumber(std::string_view text) {
  const std::optional<std::int16_t> value = ConvertText(text);
  if (!value) FailConversion();
  return *value;
}

std::array<std::uint8_t, kRecordBytes> EncodePersonRecord(std::string_view record_text) {
  std::array<std::uint8_t, kRecordBytes> record{};
  const std::size_t length = std::min(record_text.size(), kRecordTextChars);
  record[0] = static_cast<std::uint8_t>(length);
  std::copy_n(record_text.begin(), length, record.begin() + 1);
  return record;
}

void CreatePersonFile(dos::Files& files, std::string_view record_text) {
  files.CreateWhole(kPersonFileName, EncodePersonRecord(record_text));
}

void WritePersonRecord(dos::Files& files, int record_index, std::string_view record_text) {
  const std::unique_ptr<dos::OpenFile> file = files.OpenReadWrite(kPersonFileName);
  file->Seek(static_cast<std::int64_t>(record_index) * static_cast<std::int64_t>(kRecordBytes));
  file->Write(EncodePersonRecord(record_text));
  file->Flush();
  file->Close();
}

}  // namespace orvanta::common
