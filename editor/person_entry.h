// SPDX-License-Identifier: GPL-2.0-or-later
// The person entry dialogue: asks for a name and a birth month, day and year, each
// until its answer passes the field's rules, and builds the record text from them. A day
// that the month does not have is refused with a message saying how many days it has; 29
// February of a year that is not a leap year is refused when the year comes, saying so,
// and the day is asked again.
// It cannot be cancelled (only Ctrl-C ends the whole program).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/sound/speaker.h"

namespace orvanta::editor {

enum class EntryField { kName, kMonth, kDay, kYear };

// A refused answer: the message and its colour (on blue).
struct EntryMessage {
  std::string_view text;
  int colour;
  bool operator==(const EntryMessage&) const = default;
};

// The first rule the answer breaks for its field, or nothing when it is accepted. The
// answer is the line as kept by the field's capacity.
std::optional<EntryMessage> CheckAnswer(EntryField field, std::string_view answer);

// Whether the accepted month, day and year (empty: not asked yet, so 29 February may
// still be a day) name a day of the calendar: nothing when they do, else the day's
// message: how many days the month has (31 April, 30 February), or that 29 February is
// only in leap years.
std::optional<EntryMessage> CheckDate(std::string_view month, std::string_view day,
                                      std::string_view year);

// The characters the dialogue keeps of a line typed for the field: one more than the
// longest answer the field accepts, so that an over-long answer is caught by its length.
std::size_t AnswerCapacity(EntryField field);

// The answers of the last dialogue; each dialogue overwrites all of them.
struct EntryAnswers {
  std::string name, month, day, year;
  // Month, day, year, the separator "x" and the name, joined without blanks.
  std::string RecordText() const;
};

// Runs the dialogue on rows 16 to 23 and returns with all four answers accepted;
// leaves the hidden cursor. Blocks for the answers.
void RunPersonEntry(console::Console& console, sound::Speaker& speaker, EntryAnswers& answers);

}  // namespace orvanta::editor
