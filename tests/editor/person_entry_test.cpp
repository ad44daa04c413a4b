// SPDX-License-Identifier: GPL-2.0-or-later
// The person entry dialogue: its prompts and fields, every refusal with its message,
// colour and row, and the record text built from the answers.
#include <gtest/gtest.h>

#include <string>

#include "common/person_file.h"
#include "tests/editor/editor_rig.h"

namespace orvanta::editor::test {
namespace {

namespace keys = console::keys;

// Up to the dialogue of F1 on a one-record file.
void StartEntry(EditorRig& rig) {
  rig.files.SetFile(kFile, PersonFile({"01011901xOld"}));
  rig.keys.Type("\r").PressExtended(keys::kF1);
}

// count cells from (column, row), running on into the next rows.
bool BlankRun(const console::TextScreen& s, int column, int row, int count) {
  for (int i = 0; i < count; ++i, ++column) {
    if (column > 80) {
      column = 1;
      ++row;
    }
    if (s.At(column, row).ch != ' ') return false;
  }
  return true;
}

struct FieldPlace {
  const char* answers_before;  // accepted answers of the fields asked earlier
  int field_column, input_column, prompt_row, cells, message_row;
};
constexpr FieldPlace kName{"", 46, 47, 17, 27, 16};
constexpr FieldPlace kMonth{"Al\r", 51, 51, 19, 2, 18};
constexpr FieldPlace kDay{"Al\r05\r", 50, 50, 21, 2, 20};
constexpr FieldPlace kDayOfFebruary{"Al\r02\r", 50, 50, 21, 2, 20};
constexpr FieldPlace kDayOfApril{"Al\r04\r", 50, 50, 21, 2, 20};
constexpr FieldPlace kDayOfJune{"Al\r06\r", 50, 50, 21, 2, 20};
constexpr FieldPlace kDayOfSeptember{"Al\r09\r", 50, 50, 21, 2, 20};
constexpr FieldPlace kDayOfNovember{"Al\r11\r", 50, 50, 21, 2, 20};
constexpr FieldPlace kYear{"Al\r05\r06\r", 50, 50, 23, 4, 22};

TEST(PersonEntry, EachAnswerGetsItsMessageColourAndRow) {
  const std::string name26(26, 'n');
  const std::string name27(27, 'n');
  const std::string name40(40, 'n');
  constexpr const char* kNothing = "Nothing was typed in, please redo...";
  constexpr const char* kName26 = "More than 26 letters & spaces were typed in, please redo...";
  constexpr const char* kLess2 = "Less than 2 digits were typed in, please redo...";
  constexpr const char* kMore2 = "More than 2 digits were typed in, please redo...";
  constexpr const char* kMonthRange = "Two digits are needed, (01 - 12)....   Please redo...";
  constexpr const char* kDayRange = "Two digits are needed, (01 - 31)....    Please redo...";
  constexpr const char* kFebruary = "February has only 29 days....    Please redo...";
  constexpr const char* kLess4 = "Less than 4 digits were typed in, please redo...";
  constexpr const char* kMore4 = "More than 4 digits were typed in, please redo...";
  constexpr const char* kYearDigits =
      "Four digits are needed, letters will not work.... please redo...";
  struct Case {
    const FieldPlace& field;
    std::string typed;
    const char* message;  // nullptr: accepted
    int colour;
  };
  const Case cases[] = {
      {kName, name27, kName26, 141},
      {kName, name40, kName26, 141},
      {kName, "", kNothing, 140},
      {kName, "   ", nullptr, 0},
      {kName, name26, nullptr, 0},
      {kMonth, "13", kMonthRange, 142},
      {kMonth, " 5", kMonthRange, 142},
      {kMonth, "1a", kMonthRange, 142},
      {kMonth, "20", kMonthRange, 142},
      {kMonth, "00", kMonthRange, 142},
      {kMonth, "123", kMore2, 141},
      {kMonth, "5", kLess2, 140},
      {kMonth, "", kLess2, 140},
      {kMonth, "01", nullptr, 0},
      {kMonth, "12", nullptr, 0},
      {kDay, "32", kDayRange, 142},
      {kDay, "00", kDayRange, 142},
      {kDay, "3 ", kDayRange, 142},
      {kDay, "123", kMore2, 141},
      {kDay, "5", kLess2, 140},
      {kDay, "31", nullptr, 0},
      {kDayOfFebruary, "30", kFebruary, 142},
      {kDayOfFebruary, "31", kFebruary, 142},
      {kDayOfFebruary, "32", kDayRange, 142},
      {kDayOfFebruary, "29", nullptr, 0},
      {kDayOfApril, "31", "April has only 30 days....    Please redo...", 142},
      {kDayOfApril, "30", nullptr, 0},
      {kDayOfJune, "31", "June has only 30 days....    Please redo...", 142},
      {kDayOfSeptember, "31", "September has only 30 days....    Please redo...", 142},
      {kDayOfNovember, "31", "November has only 30 days....    Please redo...", 142},
      {kDayOfNovember, "00", kDayRange, 142},
      {kDayOfNovember, "30", nullptr, 0},
      {kYear, "19a1", kYearDigits, 142},
      {kYear, "195 ", kYearDigits, 142},
      {kYear, "12345", kMore4, 141},
      {kYear, "195", kLess4, 140},
      {kYear, "0000", nullptr, 0},
      {kYear, "1951", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("answer [" + c.typed + "] at row " + std::to_string(c.field.prompt_row));
    EditorRig rig;
    StartEntry(rig);
    rig.keys.Type(c.field.answers_before).Type(c.typed).Type("\r");
    const int exit_code = rig.Run();
    const console::TextScreen& s = rig.screen();
    const auto& events = rig.speaker.events();
    const int row = c.field.message_row;

    if (c.message == nullptr) {
      EXPECT_EQ(CountTone(events, 500), 0) << "no warble";
      EXPECT_TRUE(Blank(s, row, 9, 80));
      if (&c.field == &kYear) {
        EXPECT_EQ(exit_code, 0);
        const std::string text = "0506" + c.typed + "xAl";
        EXPECT_EQ(rig.FileBytes(), Record(text));
      } else {
        // Waiting in the next field's line input, which the end of the script breaks off.
        EXPECT_EQ(exit_code, 255);
        EXPECT_EQ(s.cursor_row(), c.field.prompt_row + 2);
      }
      continue;
    }
    EXPECT_EQ(exit_code, 255);
    const std::string message = c.message;
    const int last = 9 + static_cast<int>(message.size()) - 1;
    EXPECT_EQ(Text(s, row, 9, last), message);
    EXPECT_TRUE(Blank(s, row, last + 1, 80));
    for (int column = 9; column <= last; ++column) {
      ASSERT_EQ(s.At(column, row).attr.pc, 0x80 | 0x10 | (c.colour & 0x0F)) << column;
    }
    EXPECT_EQ(CountTone(events, 500), 1) << "one warble";
    // The next attempt: the same field emptied (an over-long echo too), the cursor in it.
    EXPECT_TRUE(BlankRun(s, c.field.field_column, c.field.prompt_row, c.field.cells + 58));
    EXPECT_EQ(s.At(c.field.field_column, c.field.prompt_row).attr.pc, 0x70);
    EXPECT_EQ(s.cursor_column(), c.field.input_column);
    EXPECT_EQ(s.cursor_row(), c.field.prompt_row);
    // The chirp before the retry comes after the warble.
    EXPECT_EQ(events.back(), (testing::SpeakerEvent{testing::SpeakerEvent::kNoSound, 0}));
    EXPECT_EQ(events[events.size() - 2], (testing::SpeakerEvent{testing::SpeakerEvent::kDelay, 1}));
  }
}

TEST(PersonEntry, PromptsFieldsAndCursorOfEachField) {
  EditorRig rig;
  StartEntry(rig);
  rig.keys.Type("Al\r05\r06\r1977\r");
  EXPECT_EQ(rig.Run(), 0);
  const auto& snaps = rig.snap.snapshots();
  // Waits: start prompt, table, then the first key of each field: 2, 2+3, 2+3+3, 2+3+3+3.
  struct Wait {
    std::size_t snapshot;
    int prompt_column, row;
    std::string prompt;
    int field_column, cells, input_column;
  };
  const Wait waits[] = {
      {2, 3, 17, "      Please enter user first & last name: ", 46, 27, 47},
      {5, 9, 19, "Please enter your Birth Month (2 digits): ", 51, 2, 51},
      {8, 9, 21, "Please enter your Birth Date (2 digits): ", 50, 2, 50},
      {11, 9, 23, "Please enter your Birth Year (4 digits): ", 50, 4, 50},
  };
  for (const Wait& w : waits) {
    SCOPED_TRACE(w.prompt);
    ASSERT_LT(w.snapshot, snaps.size());
    const console::TextScreen& s = snaps[w.snapshot].screen;
    const int prompt_end = w.prompt_column + static_cast<int>(w.prompt.size()) - 1;
    EXPECT_EQ(Text(s, w.row, w.prompt_column, prompt_end), w.prompt);
    EXPECT_EQ(prompt_end + 1, w.field_column);
    EXPECT_EQ(s.At(w.prompt_column, w.row).attr.pc, 0x1A);  // light green on blue
    for (int column = w.field_column; column < w.field_column + w.cells; ++column) {
      ASSERT_EQ(s.At(column, w.row).attr.pc, 0x70) << column;  // black on light grey
    }
    EXPECT_EQ(s.At(w.field_column + w.cells, w.row).attr.background(), 1);
    EXPECT_EQ(s.cursor_column(), w.input_column);
    EXPECT_EQ(s.cursor_row(), w.row);
    EXPECT_EQ(s.attribute().pc, 0x70) << "echo in field colours";
    EXPECT_EQ(snaps[w.snapshot].cursor_shape, console::CursorShape::kUnderline);
    // The blocks are hidden while the dialogue runs; the banner and instruction row stay.
    for (int row = 10; row <= 15; ++row) EXPECT_TRUE(Blank(s, row, 3, 78)) << row;
    EXPECT_EQ(Text(s, 8, 3, 9), " Choose");
    EXPECT_EQ(Text(s, 3, 19, 25), "ORVANTA");
  }
  // Earlier answers stay on screen, echoed in field colours.
  const console::TextScreen& at_year = snaps[11].screen;
  EXPECT_EQ(Text(at_year, 17, 47, 48), "Al");
  EXPECT_EQ(at_year.At(47, 17).attr.pc, 0x70);
  EXPECT_EQ(Text(at_year, 19, 51, 52), "05");
  EXPECT_EQ(Text(at_year, 21, 50, 51), "06");

  // After the write the entry area is cleared and the table is drawn again, hidden cursor.
  const Snapshot& after = snaps.back();
  for (const int row : {16, 17, 24, 25}) EXPECT_TRUE(Blank(after.screen, row, 3, 78)) << row;
  EXPECT_EQ(Text(after.screen, 12, 4, 14), "  NAME: Al ");
  EXPECT_EQ(after.cursor_shape, console::CursorShape::kHidden);
}

TEST(PersonEntry, AMessageGoesWhenTheNextFieldIsAsked) {
  EditorRig rig;
  StartEntry(rig);
  rig.keys.Type("\rAl\r");  // an empty name refused, then accepted
  EXPECT_EQ(rig.Run(), 255);
  EXPECT_TRUE(Blank(rig.screen(), 16, 1, 80));
  EXPECT_EQ(Text(rig.screen(), 17, 3, 8), "      ");
}

TEST(PersonEntry, RecordTextIsMonthDayYearXAndTheNameAsTyped) {
  struct Case {
    std::string typed;  // name, month, day, year lines
    std::string record_text;
  };
  const Case cases[] = {
      {"Unicorns R. Fictional\r11\r07\r1951\r", "11071951xUnicorns R. Fictional"},
      {"   \r02\r31\r29\r0000\r", "02290000x   "},
      {"Ren\x82"
       "e  \r12\r01\r2026\r",
       "12012026xRen\x82"
       "e  "},
      {std::string(26, 'z') + "\r01\r01\r0001\r", "01010001x" + std::string(26, 'z')},
      // Refused answers leave nothing behind; Backspace and Esc edit the line.
      {std::string("\r") + std::string(30, 'q') + "\rAx\bb\r1\r" + "13\r09\r" +
           "x\x1b"
           "15\r" +
           "19a1\r1999\r",
       "09151999xAb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record_text);
    EditorRig rig;
    const auto before = PersonFile({"01011901xOld", "02021902xTwo"}, 0x99);
    rig.files.SetFile(kFile, before);
    rig.keys.Type("\r").PressExtended(keys::kF1).Type(c.typed);
    EXPECT_EQ(rig.Run(), 0);
    auto expected = Record(c.record_text);
    expected.insert(expected.end(), before.begin() + 36, before.end());
    EXPECT_EQ(rig.FileBytes(), expected);
  }
}

// 29 February is a day only in a leap year, which is known when the year is accepted: in
// any other year the day's message comes on the day's row and the day is asked again; a
// message of an earlier attempt at the year goes.
TEST(PersonEntry, TwentyNinthOfFebruaryNeedsALeapYear) {
  constexpr const char* kLeapDay = "February 29 is only in leap years....    Please redo...";
  struct Case {
    std::string typed;  // month, day, year lines after the name
    int refusals;
    std::string record_text;  // empty: still asking the day
  };
  const Case cases[] = {
      {"02\r29\r2000\r", 0, "02292000xAl"},
      {"02\r29\r2024\r", 0, "02292024xAl"},
      {"02\r29\r1999\r", 1, ""},
      {"02\r29\r1900\r", 1, ""},
      {"02\r29\r19\r1999\r", 2, ""},
      {"02\r29\r199x\r2001\r", 2, ""},
      {"02\r29\r1999\r28\r1999\r", 1, "02281999xAl"},
      {"02\r29\r2100\r29\r2096\r", 1, "02292096xAl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EditorRig rig;
    StartEntry(rig);
    rig.keys.Type("Al\r").Type(c.typed);
    const int exit_code = rig.Run();
    EXPECT_EQ(CountTone(rig.speaker.events(), 500), c.refusals) << "warbles";
    if (!c.record_text.empty()) {
      EXPECT_EQ(exit_code, 0);
      EXPECT_EQ(rig.FileBytes(), Record(c.record_text));
      continue;
    }
    EXPECT_EQ(exit_code, 255);
    const console::TextScreen& s = rig.screen();
    EXPECT_EQ(Text(s, 20, 9, 9 + 54), kLeapDay);
    EXPECT_TRUE(Blank(s, 20, 9 + 55, 80));
    EXPECT_EQ(s.At(9, 20).attr.pc, 0x80 | 0x10 | 14);
    EXPECT_TRUE(Blank(s, 22, 9, 80)) << "no message of the year's earlier attempt";
    EXPECT_EQ(s.cursor_row(), 21) << "the day is asked again";
    EXPECT_EQ(s.cursor_column(), 50);
  }
}

}  // namespace
}  // namespace orvanta::editor::test
