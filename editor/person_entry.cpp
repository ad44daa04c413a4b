// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/person_entry.h"

#include <algorithm>
#include <array>
#include <string>

#include "biorhythm/calendar.h"
#include "common/shared_cues.h"
#include "editor/editor_screens.h"
#include "editor/sound_cues.h"

namespace orvanta::editor {

namespace {

constexpr int kPromptForeground = colours::kLightGreen;
constexpr int kFieldForeground = colours::kBlack;
constexpr int kFieldBackground = colours::kLightGrey;
constexpr int kMessageColumn = 9;
constexpr int kRowBlanks = 80;      // from column 9 they run into the next row's first 8 cells
constexpr int kEchoBlanks = 58;     // covers what an over-long earlier answer echoed
constexpr int kNothingTyped = 140;  // blinking light red
constexpr int kTooLong = 141;       // blinking light magenta
constexpr int kNotDigits = 142;     // blinking yellow

constexpr std::string_view kNothingTypedText = "Nothing was typed in, please redo...";
constexpr std::string_view kNameTooLongText =
    "More than 26 letters & spaces were typed in, please redo...";

// What one field asks and where; the capacity keeps one character more than the longest
// answer it accepts, so an over-long line is caught by its length.
struct FieldLayout {
  EntryField field;
  int blank_row;  // 0: nothing to blank first
  int prompt_column;
  int prompt_row;
  std::string_view prompt;
  int cells;
  int input_offset;  // from the first field cell
  int message_row;
  std::size_t capacity;
  std::string EntryAnswers::*answer;
};

constexpr std::array kFields{
    FieldLayout{EntryField::kName, 0, 3, 17, "      Please enter user first & last name: ", 27, 1,
                16, 27, &EntryAnswers::name},
    FieldLayout{EntryField::kMonth, 16, 9, 19, "Please enter your Birth Month (2 digits): ", 2, 0,
                18, 3, &EntryAnswers::month},
    FieldLayout{EntryField::kDay, 18, 9, 21, "Please enter your Birth Date (2 digits): ", 2, 0, 20,
                3, &EntryAnswers::day},
    FieldLayout{EntryField::kYear, 20, 9, 23, "Please enter your Birth Year (4 digits): ", 4, 0, 22,
                5, &EntryAnswers::year},
};
constexpr int kLastMessageRow = 22;

// The rules of the digit fields: exact length, then the digits' range (years: any digits).
struct DigitRules {
  EntryField field;
  std::size_t length;
  int lowest;
  int highest;  // 0: no range, only digits
  EntryMessage too_short;
  EntryMessage too_long;
  EntryMessage not_valid;
};

constexpr EntryMessage kLessThan2{"Less than 2 digits were typed in, please redo...",
                                  kNothingTyped};
constexpr EntryMessage kMoreThan2{"More than 2 digits were typed in, please redo...", kTooLong};

constexpr std::array kDigitRules{
    DigitRules{EntryField::kMonth,
               2,
               1,
               12,
               kLessThan2,
               kMoreThan2,
               {"Two digits are needed, (01 - 12)....   Please redo...", kNotDigits}},
    DigitRules{EntryField::kDay,
               2,
               1,
               31,
               kLessThan2,
               kMoreThan2,
               {"Two digits are needed, (01 - 31)....    Please redo...", kNotDigits}},
    DigitRules{EntryField::kYear,
               4,
               0,
               0,
               {"Less than 4 digits were typed in, please redo...", kNothingTyped},
               {"More than 4 digits were typed in, please redo...", kTooLong},
               {"Four digits are needed, letters will not work.... please redo...", kNotDigits}},
};

// A day that the month never has, said in the words of the day's range message.
struct ShortMonth {
  int month;
  EntryMessage message;
};
constexpr std::array kShortMonths{
    ShortMonth{2, {"February has only 29 days....    Please redo...", kNotDigits}},
    ShortMonth{4, {"April has only 30 days....    Please redo...", kNotDigits}},
    ShortMonth{6, {"June has only 30 days....    Please redo...", kNotDigits}},
    ShortMonth{9, {"September has only 30 days....    Please redo...", kNotDigits}},
    ShortMonth{11, {"November has only 30 days....    Please redo...", kNotDigits}},
};
// 29 February in a year that is not a leap year, once the year is known.
constexpr EntryMessage kNotALeapYear{"February 29 is only in leap years....    Please redo...",
                                     kNotDigits};

constexpr std::size_t kLongestName = 26;

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

void WriteBlankRow(console::Console& console, int row, int foreground) {
  WriteAt(console, kMessageColumn, row, foreground, colours::kBlue, std::string(kRowBlanks, ' '));
}

// Shows why an answer was refused on the field's message row, where it stays during the
// next attempt.
void Refuse(console::Console& console, sound::Speaker& speaker, const FieldLayout& f,
            const EntryMessage& message) {
  WriteAt(console, kMessageColumn, f.message_row, message.colour, colours::kBlue,
          std::string(kRowBlanks, ' '));
  console.GotoXY(kMessageColumn, f.message_row);
  console.Write(message.text);
  common::PlayWarble(speaker);
}

const DigitRules& RulesOf(EntryField field) {
  return *std::find_if(kDigitRules.begin(), kDigitRules.end(),
                       [&](const DigitRules& r) { return r.field == field; });
}

const FieldLayout& LayoutOf(EntryField field) {
  return *std::find_if(kFields.begin(), kFields.end(),
                       [&](const FieldLayout& f) { return f.field == field; });
}

// Asks one field until its answer is accepted; a day must exist in the month answered.
std::string AskField(console::Console& console, sound::Speaker& speaker, const FieldLayout& f,
                     const EntryAnswers& so_far) {
  for (;;) {
    if (f.blank_row != 0) WriteBlankRow(console, f.blank_row, kPromptForeground);
    WriteAt(console, f.prompt_column, f.prompt_row, kPromptForeground, colours::kBlue, f.prompt);

    const int field_column = console.WhereX();
    const int field_row = console.WhereY();
    console.TextColor(kFieldForeground);
    console.TextBackground(kFieldBackground);
    console.Write(std::string(static_cast<std::size_t>(f.cells), ' '));
    console.TextBackground(colours::kBlue);
    console.Write(std::string(kEchoBlanks, ' '));

    console.TextColor(kFieldForeground);
    console.TextBackground(kFieldBackground);
    console.GotoXY(field_column + f.input_offset, field_row);
    common::PlayChirp(speaker);
    std::string answer = console.ReadLine(f.capacity);

    console.TextColor(kPromptForeground);
    console.TextBackground(colours::kBlue);
    std::optional<EntryMessage> message = CheckAnswer(f.field, answer);
    if (!message && f.field == EntryField::kDay) message = CheckDate(so_far.month, answer, {});
    if (!message) return answer;
    Refuse(console, speaker, f, *message);
  }
}

}  // namespace

std::optional<EntryMessage> CheckAnswer(EntryField field, std::string_view answer) {
  if (field == EntryField::kName) {
    if (answer.empty()) return EntryMessage{kNothingTypedText, kNothingTyped};
    if (answer.size() > kLongestName) return EntryMessage{kNameTooLongText, kTooLong};
    return std::nullopt;
  }
  const DigitRules* rules = &RulesOf(field);
  if (answer.size() < rules->length) return rules->too_short;
  if (answer.size() > rules->length) return rules->too_long;
  if (!AllDigits(answer)) return rules->not_valid;
  if (rules->highest != 0) {
    const int value = DigitsValue(answer);
    if (value < rules->lowest || value > rules->highest) return rules->not_valid;
  }
  return std::nullopt;
}

std::optional<EntryMessage> CheckDate(std::string_view month, std::string_view day,
                                      std::string_view year) {
  // Before the year is known, 29 February may still be a day.
  constexpr int kAnyLeapYear = 2000;
  const int year_value = year.empty() ? kAnyLeapYear : DigitsValue(year);
  const int month_value = DigitsValue(month), day_value = DigitsValue(day);
  if (day_value <= chart::DaysInMonth(static_cast<std::int16_t>(month_value),
                                      static_cast<std::int16_t>(year_value))) {
    return std::nullopt;
  }
  if (day_value <= chart::DaysInMonth(static_cast<std::int16_t>(month_value), kAnyLeapYear)) {
    return kNotALeapYear;
  }
  for (const ShortMonth& short_month : kShortMonths) {
    if (short_month.month == month_value) return short_month.message;
  }
  return RulesOf(EntryField::kDay).not_valid;
}

std::size_t AnswerCapacity(EntryField field) {
  return std::find_if(kFields.begin(), kFields.end(),
                      [&](const FieldLayout& f) { return f.field == field; })
      ->capacity;
}

std::string EntryAnswers::RecordText() const {
  return month + day + year + "x" + name;
}

void RunPersonEntry(console::Console& console, sound::Speaker& speaker, EntryAnswers& answers) {
  UnderlineCursor(console);
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const FieldLayout& f = kFields[i];
    answers.*(f.answer) = AskField(console, speaker, f, answers);
    if (f.field != EntryField::kYear) continue;
    if (const auto message = CheckDate(answers.month, answers.day, answers.year)) {
      // 29 February of a year that is not a leap year: the day is asked again, then the year.
      // A message of an earlier attempt at the year goes: it no longer applies.
      WriteBlankRow(console, LayoutOf(EntryField::kYear).message_row, kPromptForeground);
      const FieldLayout& day = LayoutOf(EntryField::kDay);
      Refuse(console, speaker, day, *message);
      i = static_cast<std::size_t>(&day - kFields.data()) - 1;
    }
  }
  WriteBlankRow(console, kLastMessageRow, kPromptForeground);
  HiddenCursor(console);
}

}  // namespace orvanta::editor
