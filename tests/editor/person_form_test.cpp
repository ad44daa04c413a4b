// SPDX-License-Identifier: GPL-2.0-or-later
// The form's entry of a person: the dialogue's refusals, first field first, with answers
// cut as the dialogue cuts them; and the file the form writes, byte for byte the file the
// editor writes for the same key and answers, for files of 0 to 6 records and none.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/person_form.h"
#include "platform/core/program_exit.h"
#include "platform/testing/memory_files.h"
#include "tests/editor/editor_rig.h"

namespace orvanta::editor::test {
namespace {

namespace keys = console::keys;

// The second value follows the kind of refusal: 140 for nothing or too little typed, 141 for too
// much, 142 for an answer of the right length whose content is refused.
constexpr EntryMessage kNothing{"Nothing was typed in, please redo...", 140};
constexpr EntryMessage kNameTooLong{"More than 26 letters & spaces were typed in, please redo...",
                                    141};
constexpr EntryMessage kLess2{"Less than 2 digits were typed in, please redo...", 140};
constexpr EntryMessage kMore2{"More than 2 digits were typed in, please redo...", 141};
// Also expected for two characters that are not both digits: the cases below want it for "1a" as
// well as for 13 and 00.
constexpr EntryMessage kMonthRange{"Two digits are needed, (01 - 12)....   Please redo...", 142};
constexpr EntryMessage kDayRange{"Two digits are needed, (01 - 31)....    Please redo...", 142};
constexpr EntryMessage kLess4{"Less than 4 digits were typed in, please redo...", 140};
constexpr EntryMessage kMore4{"More than 4 digits were typed in, please redo...", 141};
// Applies once the length is right: "18 5" has four characters, so neither length message fits and
// the blank is what is refused. There is no range for the year; "0000" is accepted below.
constexpr EntryMessage kYearDigits{
    "Four digits are needed, letters will not work.... please redo...", 142};

// Each row gives the answers in the order name, month, day, year, and nullopt stands for a form
// that is accepted. Rows with several bad fields pin the order of the checks.
TEST(PersonForm, RefusesTheFirstFieldTheDialogueRefuses) {
  struct Case {
    EntryAnswers typed;
    std::optional<FormRefusal> refusal;
  };
  // The longest name that is accepted; one more letter makes 27 and turns the same row into a
  // refusal.
  const std::string name26(26, 'n');
  const Case cases[] = {
      {{"Ada Lovelace", "12", "10", "1815"}, std::nullopt},
      {{name26, "01", "31", "0000"}, std::nullopt},
      {{"", "12", "10", "1815"}, FormRefusal{EntryField::kName, kNothing}},
      {{name26 + "n", "12", "10", "1815"}, FormRefusal{EntryField::kName, kNameTooLong}},
      // Cut to the dialogue's 27 characters, still one too many.
      {{std::string(80, 'n'), "12", "10", "1815"}, FormRefusal{EntryField::kName, kNameTooLong}},
      {{"Ada", "1", "10", "1815"}, FormRefusal{EntryField::kMonth, kLess2}},
      {{"Ada", "123", "10", "1815"}, FormRefusal{EntryField::kMonth, kMore2}},
      {{"Ada", "123456", "10", "1815"}, FormRefusal{EntryField::kMonth, kMore2}},
      {{"Ada", "13", "10", "1815"}, FormRefusal{EntryField::kMonth, kMonthRange}},
      {{"Ada", "00", "10", "1815"}, FormRefusal{EntryField::kMonth, kMonthRange}},
      {{"Ada", "1a", "10", "1815"}, FormRefusal{EntryField::kMonth, kMonthRange}},
      {{"Ada", "12", "32", "1815"}, FormRefusal{EntryField::kDay, kDayRange}},
      {{"Ada", "12", "", "1815"}, FormRefusal{EntryField::kDay, kLess2}},
      {{"Ada", "12", "10", "181"}, FormRefusal{EntryField::kYear, kLess4}},
      {{"Ada", "12", "10", "18155"}, FormRefusal{EntryField::kYear, kMore4}},
      {{"Ada", "12", "10", "18 5"}, FormRefusal{EntryField::kYear, kYearDigits}},
      // A day the month lacks says how many it has, before the year is looked at; 29
      // February needs a leap year.
      {{"Ada", "02", "30", "x"},
       FormRefusal{EntryField::kDay, {"February has only 29 days....    Please redo...", 142}}},
      {{"Ada", "04", "31", "1815"},
       FormRefusal{EntryField::kDay, {"April has only 30 days....    Please redo...", 142}}},
      {{"Ada", "02", "29", "1999"},
       FormRefusal{EntryField::kDay,
                   {"February 29 is only in leap years....    Please redo...", 142}}},
      {{"Ada", "02", "29", "19a9"}, FormRefusal{EntryField::kYear, kYearDigits}},
      {{"Ada", "02", "29", "2000"}, std::nullopt},
      // Several refused: the first in the dialogue's order.
      {{"Ada", "13", "32", "x"}, FormRefusal{EntryField::kMonth, kMonthRange}},
      {{"", "13", "32", "x"}, FormRefusal{EntryField::kName, kNothing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.RecordText());
    // Field and message are compared together, so the right text attached to the wrong field fails
    // as well.
    EXPECT_EQ(CheckForm(c.typed), c.refusal);
  }
}

// The editor run for one F-key and answers, on a file of `records` records (-1: no file).
std::optional<std::vector<std::uint8_t>> StartFile(int records) {
  // Each text is month, day, year, one character and the name from offset 9 on: "02021902xTwo" is
  // 02, 02, 1902, x, Two. No two are alike, so a record that lands in the wrong place changes the
  // comparison.
  constexpr std::string_view kOld[] = {"01011901xOne",  "02021902xTwo",  "03031903xThree",
                                       "04041904xFour", "05051905xFive", "06061906xSix"};
  // No file and an empty file are different starts: nullopt leaves the file unset, while 0 records
  // gives an empty vector that is still stored as a file.
  if (records < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < records; ++i) {
    // The filler marks the bytes behind each old text, so a form that cleared or rebuilt a record
    // the editor leaves alone would produce different bytes.
    const auto record = Record(kOld[i], 0xEE);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

// The expected bytes come from running the editor itself, not from a table: 8 starting files
// (none, and 0 to 6 records) times 4 keys make 32 comparisons.
TEST(PersonForm, WritesTheFileTheEditorWrites) {
  const EntryAnswers answers{"New Person", "05", "06", "1977"};
  for (int records = -1; records <= 6; ++records) {
    for (int f = 1; f <= 4; ++f) {
      SCOPED_TRACE(std::to_string(records) + " records, F" + std::to_string(f));
      const auto start = StartFile(records);

      EditorRig editor;
      if (start) editor.files.SetFile(kFile, *start);
      // The first Enter passes the start prompt, the F-key then opens the entry from the table,
      // and every answer ends with its own Enter. kF1 + f - 1 turns 1 to 4 into the codes of F1 to
      // F4.
      editor.keys.Type("\r")
          .PressExtended(static_cast<std::uint8_t>(keys::kF1 + f - 1))
          .Type(answers.name + "\r" + answers.month + "\r" + answers.day + "\r" + answers.year +
                "\r");
      // The editor's file is the yardstick, so a failed run stops the test before anything is
      // compared with it.
      ASSERT_EQ(editor.Run(), 0);

      testing::MemoryFiles form_files;
      if (start) form_files.SetFile(kFile, *start);
      const int record = SaveFormPerson(form_files, f, answers);
      EXPECT_EQ(form_files.FileBytes(kFile), editor.FileBytes());
      // A record takes 36 bytes, so a file of 72 bytes holds 2. The returned number counts from 1
      // and must lie within the file as it is after the write; the byte comparison above settles
      // which record it was.
      const int records_after = static_cast<int>(editor.FileBytes().size() / 36);
      EXPECT_GE(record, 1);
      EXPECT_LE(record, records_after);
    }
  }
}

// One editor session with two entries is set against two separate saves, so the second save has to
// build on the file the first one left.
TEST(PersonForm, ASecondEntryReplacesTheFirstAsTheEditorDoes) {
  EditorRig editor;
  editor.keys.Type("\r")
      .PressExtended(keys::kF3)
      .Type("Ada Lovelace\r12\r10\r1815\r")
      .PressExtended(keys::kF1)
      .Type("Max Mustermann\r01\r02\r1990\r");
  ASSERT_EQ(editor.Run(), 0);

  testing::MemoryFiles files;
  // F3 gives record 2 here: with no file the default person becomes record 1, and the new person
  // goes to the first free place behind it. F1 then replaces the default person in record 1.
  EXPECT_EQ(SaveFormPerson(files, 3, {"Ada Lovelace", "12", "10", "1815"}), 2);
  EXPECT_EQ(SaveFormPerson(files, 1, {"Max Mustermann", "01", "02", "1990"}), 1);
  EXPECT_EQ(files.FileBytes(kFile), editor.FileBytes());
}

TEST(PersonForm, AFileThatCannotBeReadEndsWithItsRuntimeError) {
  testing::MemoryFiles files;
  files.SetFile(kFile, std::vector<std::uint8_t>(40, 1));  // a record and 4 bytes
  // A try block instead of EXPECT_THROW, because the number carried by the error is checked too.
  // FAIL is reached only if the save returns normally.
  try {
    SaveFormPerson(files, 2, {"Ada", "12", "10", "1815"});
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.dos_error(), 100);
  }
  // The failed save must leave all 40 bytes as they were, so the error has to come before any
  // write.
  EXPECT_EQ(files.FileBytes(kFile), std::vector<std::uint8_t>(40, 1));
}

}  // namespace
}  // namespace orvanta::editor::test
