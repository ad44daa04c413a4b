// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/person_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/console/run_program.h"
#include "platform/core/program_exit.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/text_rig.h"

namespace orvanta::common {
namespace {

using console::Attribute;
using testing::MemoryFiles;
using testing::TextRig;

using Bytes = std::vector<std::uint8_t>;

// One 36-byte record with this text, and junk behind it that readers must ignore.
Bytes Record(std::string_view text, std::uint8_t length_byte) {
  // The fill of 0xA5 makes a reader that takes bytes behind the text visible in the result. The
  // length byte is given separately so that it can disagree with the text. The text may have at
  // most 35 bytes, as it is copied from byte 1 on without a limit.
  Bytes record(kRecordBytes, 0xA5);
  record[0] = length_byte;
  std::copy(text.begin(), text.end(), record.begin() + 1);
  return record;
}
Bytes Record(std::string_view text) {
  // Here the length byte is true: a text of 11 bytes gets 11.
  return Record(text, static_cast<std::uint8_t>(text.size()));
}

// Parts need not be whole records. A record and 4 more bytes give 40, which is how the files with
// a cut-off record are built.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The exit code of body, or nothing when it returned.
template <typename Body>
std::optional<ProgramExit> EndingOf(Body body) {
  // The whole ProgramExit is handed back, so callers can check its lines as well as its code. Any
  // other exception passes through and fails the test.
  try {
    body();
  } catch (const ProgramExit& ending) {
    return ending;
  }
  return std::nullopt;
}

// The first line is empty, which leaves a blank row above the message when RunProgram writes the
// lines. TextToNumber and ParsePersonRecord are both held to this text.
const std::vector<std::string> kConversionFailureLines = {"", "Error...",
                                                          "Unable to convert String to Number..."};

// --- The file-missing screen -------------------------------------------------------

TEST(FileMissingScreen, DrawsBarsAndMessageRowsAndWaitsForOneKey) {
  const Attribute blank_start = console::kTerminalDefault;
  const Attribute white_on_blue{0x1F, false, false};
  // Two starting colours are tried because the screen must be built on whichever was set at the
  // start: one has the terminal's own background, the other a real blue one.
  for (const Attribute start : {blank_start, white_on_blue}) {
    testing::ScriptedKeyboard keys;
    console::Keyboard keyboard{keys};
    testing::RecordingDisplay display;
    console::Console console{display, keyboard, start, 12};
    // Text and a colour from before are left on purpose, to show that the screen is cleared and
    // that the starting colours are used, not the current ones.
    console.TextColor(3);
    console.Write("left over from before");
    MemoryFiles files;
    // An extended key is two codes; both belong to the one key press.
    keys.PressExtended(console::keys::kF1).Type("x");

    const int exit_code = console::RunProgram(console, [&] { CheckPersonFile(files, console); });

    EXPECT_EQ(exit_code, 1) << "no chart is shown: a failure";
    EXPECT_EQ(console.ReadKey(), 'x') << "exactly one key press is taken";
    const std::string bar(80, static_cast<char>(219));
    const std::string blank(80, ' ');
    // The bar changes the foreground only, so white on blue, 0x1F, becomes 0x1C. The default
    // background flag is set by hand to the starting one, because on a plain terminal the bar
    // keeps the terminal's background.
    Attribute bar_colours = start.WithForeground(12);
    bar_colours.default_background = start.default_background;
    const Attribute message{0x4E, false, false};  // yellow on red
    // Row 25 is in the list to show that clearing reaches the last line. The message texts are
    // padded to 80 columns because their colours run across the whole row.
    const struct {
      int row;
      std::string text;
      Attribute attr;
    } rows[] = {
        {1, blank, start},
        {2, bar, bar_colours},
        {3, blank, start},
        {4, "    CFG File not found, please run ORVPREP.EXE before using this program...     ",
         message},
        {5, blank, start},
        {6, "    Press -ANY KEY- to return to DOS....                                        ",
         message},
        {7, blank, start},
        {8, bar, bar_colours},
        {9, blank, start},
        {25, blank, start},
    };
    for (const auto& r : rows) {
      EXPECT_EQ(console.screen().RowText(r.row), r.text) << "row " << r.row;
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(console.screen().At(column, r.row).attr, r.attr)
            << "row " << r.row << " column " << column;
      }
    }
    // The cursor rests at the start of the lower bar's own row, not on the row below it.
    EXPECT_EQ(console.screen().cursor_column(), 1);
    EXPECT_EQ(console.screen().cursor_row(), 8);
    EXPECT_EQ(console.colours(), start) << "start-up colours are left set";
  }
}

// The check is about being there, not about being usable. A read-only file passes here though
// ReadPersonFile later ends with 5 on it, and an empty file passes though its empty slot 1 cannot
// be converted. Upper and lower case in the name make no difference.
TEST(FileMissingScreen, OnlyARegularFileOfTheNamePasses) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*arrange)(MemoryFiles&);
    bool passes;
  };
  const Case cases[] = {
      {"no file", [](MemoryFiles&) {}, false},
      {"a directory of the name", [](MemoryFiles& f) { f.AddDirectory("25ORVAN.CFG"); }, false},
      {"an empty file", [](MemoryFiles& f) { f.SetFile("25ORVAN.CFG", ""); }, true},
      {"a read-only file",
       [](MemoryFiles& f) {
         f.SetFile("25ORVAN.CFG", "");
         f.SetReadOnly("25ORVAN.CFG");
       },
       true},
      {"another case", [](MemoryFiles& f) { f.SetFile("25orvan.cfg", ""); }, true},
      {"another name", [](MemoryFiles& f) { f.SetFile("25ORVAN.CF", ""); }, false},
  };
  for (const Case& c : cases) {
    TextRig rig;
    MemoryFiles files;
    c.arrange(files);
    // The key is scripted for each case, also where none should be read: a file that passes must
    // leave it, and the missing screen must take it.
    rig.keys.Type("a");
    const std::optional<ProgramExit> ending =
        EndingOf([&] { CheckPersonFile(files, rig.console); });
    EXPECT_EQ(!ending.has_value(), c.passes) << c.what;
    if (ending) {
      EXPECT_EQ(ending->exit_code(), kFileMissingExitCode) << c.what;
    }
    EXPECT_EQ(rig.keys.keys_left(), c.passes ? 1u : 0u) << c.what;
    // At takes the column first, so this is the first cell of row 2, where the upper bar begins.
    EXPECT_EQ(rig.console.screen().At(1, 2).ch, c.passes ? ' ' : 219) << c.what;
  }
}

// --- TextToNumber ------------------------------------------------------------------

TEST(TextToNumber, ConvertsAsTheStandardConversionDoes) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> value;  // nothing: conversion failure
  };
  // Leading blanks are skipped, then come one optional sign, an optional "$" for hexadecimal, and
  // digits up to the very end. So "-$10" is -16 and " 5" is 5, but "5 " fails on its last
  // character. The value must fit 16 bits with sign: "-32768" converts, and "$8000", which is
  // 32768, fails and does not wrap round to a negative number.
  const Case cases[] = {
      {"01", 1},
      {"12", 12},
      {"1951", 1951},
      {"0000", 0},
      {" 5", 5},
      {"   42", 42},
      {"+7", 7},
      {"-7", -7},
      {" -07", -7},
      {"$1F", 31},
      {"$ff", 255},
      {"-$10", -16},
      {"32767", 32767},
      {"-32768", -32768},
      {"0000000000000000000001", 1},
      {"$7FFF", 32767},
      // Failures: nothing to convert, a character that is no digit, out of range.
      {"", std::nullopt},
      {" ", std::nullopt},
      {"    ", std::nullopt},
      {"5 ", std::nullopt},
      {"195a", std::nullopt},
      {"1 2", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"- 5", std::nullopt},
      {"+-5", std::nullopt},
      {"\t5", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"$G", std::nullopt},
      {"12.", std::nullopt},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"99999", std::nullopt},
      {"$8000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"\xff", std::nullopt},
  };
  for (const Case& c : cases) {
    std::int16_t value = 0;
    // The assignment happens only when TextToNumber returns; when it ends the program, value keeps
    // its 0 and is not looked at.
    const std::optional<ProgramExit> ending = EndingOf([&] { value = TextToNumber(c.text); });
    if (c.value) {
      EXPECT_FALSE(ending.has_value()) << '"' << c.text << '"';
      EXPECT_EQ(value, *c.value) << '"' << c.text << '"';
    } else {
      // An assertion is needed here because the next lines read from ending, which has to hold
      // something.
      ASSERT_TRUE(ending.has_value()) << '"' << c.text << '"';
      EXPECT_EQ(ending->exit_code(), 1) << '"' << c.text << '"';
      EXPECT_EQ(ending->lines(), kConversionFailureLines) << '"' << c.text << '"';
    }
  }
}

TEST(ConversionFailure, WritesItsLinesInTheCurrentColoursAndEndsWithOne) {
  TextRig rig;
  // Starting on row 10 puts the empty line there, the two messages on rows 11 and 12, and the
  // cursor on row 13.
  rig.console.GotoXY(1, 10);
  rig.console.TextColor(14);
  rig.console.TextBackground(1);
  // Month "11" and day "07" convert; the year "195x" is the field that fails.
  const int exit_code = console::RunProgram(rig.console, [] { ParsePersonRecord("1107195x"); });
  EXPECT_EQ(exit_code, 1);
  EXPECT_EQ(rig.console.screen().RowText(10), std::string(80, ' '));
  EXPECT_EQ(rig.console.screen().RowText(11, 1, 9), "Error... ");
  EXPECT_EQ(rig.console.screen().RowText(12, 1, 38), "Unable to convert String to Number... ");
  // The attribute holds the background in its high digit and the foreground in its low one: 1 * 16
  // + 14 is 0x1E.
  EXPECT_EQ(rig.console.screen().At(1, 11).attr.pc, 0x1E);
  EXPECT_EQ(rig.console.screen().cursor_row(), 13);
}

// --- ParsePersonRecord -------------------------------------------------------------

TEST(ParsePersonRecord, SplitsTheFieldsByPosition) {
  // The texts are checked beside the numbers because the parser keeps both: " 5" stays " 5" while
  // the month is 5.
  struct Case {
    std::string text;
    std::string name;
    const char* month_text;
    const char* day_text;
    const char* year_text;
    int month, day, year;
  };
  // Month is characters 1 and 2, day 3 and 4, year 5 to 8, then one separator and up to 25
  // characters of name. A short text cuts the year, so "0102200" gives 200. Nothing checks the
  // calendar: month 99 and year 0 are accepted. The text with a zero byte has its length given, 9
  // + 6 = 15, since it would otherwise end at that byte.
  const Case cases[] = {
      {"11071951xUnicorns R. Fictional", "Unicorns R. Fictional", "11", "07", "1951", 11, 7, 1951},
      // The separator is never looked at.
      {"11071951-Unicorns R. Fictional", "Unicorns R. Fictional", "11", "07", "1951", 11, 7, 1951},
      // A 26-character name keeps its first 25.
      {"01022000xABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXY", "01", "02", "2000", 1, 2,
       2000},
      {"01022000x", "", "01", "02", "2000", 1, 2, 2000},
      {"0102200", "", "01", "02", "200", 1, 2, 200},
      {" 5 3  12xN", "N", " 5", " 3", "  12", 5, 3, 12},
      {"99990000x", "", "99", "99", "0000", 99, 99, 0},
      // Names may hold any byte.
      {std::string("01011990x\0\x1a\xff\x07 z", 15), std::string("\0\x1a\xff\x07 z", 6), "01", "01",
       "1990", 1, 1, 1990},
  };
  for (const Case& c : cases) {
    const ParsedPerson p = ParsePersonRecord(c.text);
    EXPECT_EQ(p.name, c.name) << c.text;
    EXPECT_EQ(p.month_text, c.month_text) << c.text;
    EXPECT_EQ(p.day_text, c.day_text) << c.text;
    EXPECT_EQ(p.year_text, c.year_text) << c.text;
    EXPECT_EQ(p.month, c.month) << c.text;
    EXPECT_EQ(p.day, c.day) << c.text;
    EXPECT_EQ(p.year, c.year) << c.text;
  }
}

TEST(ParsePersonRecord, AFieldThatDoesNotConvertEndsTheProgram) {
  // The cases fail in different fields. "1107" has a month and a day but an empty year,
  // "11x71951xA" fails on the day "x7", and "5 071951xA" fails on the month "5 ", because a blank
  // may stand before a number but not behind it.
  for (const char* text :
       {"", "1", "11", "110", "1107", "1107195ax", "x1071951xA", "11x71951xA", "5 071951xA"}) {
    const std::optional<ProgramExit> ending = EndingOf([&] { ParsePersonRecord(text); });
    ASSERT_TRUE(ending.has_value()) << '"' << text << '"';
    EXPECT_EQ(ending->exit_code(), 1) << '"' << text << '"';
    EXPECT_EQ(ending->lines(), kConversionFailureLines);
  }
}

// --- ReadPersonFile ----------------------------------------------------------------

TEST(ReadPersonFile, FillsFourSlotsFromFilesOfAnyLength) {
  const std::string c = std::string(kDefaultPersonRecord);
  std::string all_bytes;
  // Gives 35 bytes, the most a record can hold, with the values 7, 14 and so on up to 245.
  for (int b = 1; b < 36; ++b) all_bytes.push_back(static_cast<char>(b * 7 % 256));
  // The length is given because the text holds a zero byte. The 13 bytes spelled out and the
  // literal's closing zero make 14.
  std::string with_zero_and_high(
      "0101199"
      "0x\0\xff\x1a\x80",
      14);
  const Bytes two = Join({Record(c), Record("02021990xB")});
  // The slots are compared only where dos_error is 0; the failing cases leave them empty.
  struct Case {
    const char* what;
    Bytes file;
    PersonSlots slots;
    int dos_error;  // 0: read completely
  };
  // Length bytes above 35 count as 35, so 255 with the text "ab" reads "ab" and 33 fill bytes.
  // Whole records behind the fourth are dropped, but the file's length must still be a multiple of
  // 36: 72 + 72 + 37 = 181 is 5 * 36 + 1, and that one byte more ends the run with error 100.
  const Case cases[] = {
      {"0 bytes", {}, {"", "", "", ""}, 0},
      {"one record", Record(c), {c, "", "", ""}, 0},
      {"two records", two, {c, "02021990xB", "", ""}, 0},
      {"six records, the last two dropped",
       Join({Record("1"), Record("2"), Record("3"), Record("4"), Record("5"), Record("6")}),
       {"1", "2", "3", "4"},
       0},
      {"a length byte of 0", Record("", 0), {"", "", "", ""}, 0},
      {"a length byte of 200 reads the whole 35",
       Record(std::string(35, 'Q'), 200),
       {std::string(35, 'Q'), "", "", ""},
       0},
      {"a length byte of 255", Record("ab", 255), {"ab" + std::string(33, '\xa5'), "", "", ""}, 0},
      {"bytes 0-255 in texts",
       Join({Record(all_bytes), Record(with_zero_and_high)}),
       {all_bytes, with_zero_and_high, "", ""},
       0},
      {"40 bytes: a short second record", Join({Record(c), Bytes(4, 1)}), {}, 100},
      {"35 bytes", Bytes(35, 3), {}, 100},
      {"71 bytes", Join({Record(c), Bytes(35, 0)}), {}, 100},
      {"181 bytes: a partial fifth record", Join({two, two, Bytes(37, 0)}), {}, 100},
  };
  for (const Case& k : cases) {
    MemoryFiles files;
    files.SetFile("25ORVAN.CFG", k.file);
    PersonSlots slots;
    const std::optional<ProgramExit> ending = EndingOf([&] { slots = ReadPersonFile(files); });
    if (k.dos_error == 0) {
      EXPECT_FALSE(ending.has_value()) << k.what;
      EXPECT_EQ(slots, k.slots) << k.what;
      EXPECT_EQ(files.closes(), 1) << k.what;
    } else {
      ASSERT_TRUE(ending.has_value()) << k.what;
      EXPECT_EQ(ending->exit_code(), k.dos_error) << k.what;
      ASSERT_EQ(ending->lines().size(), 1u);
      // Searching backwards from position 0 can match only at the start, so this tests how the
      // line begins and leaves the rest of it open.
      EXPECT_EQ(ending->lines()[0].rfind("Runtime error 100", 0), 0u) << ending->lines()[0];
    }
    // These checks cover both outcomes: the file is opened once, and it is closed even when a
    // short record ends the program.
    EXPECT_EQ(files.opens(), 1) << k.what;
    EXPECT_EQ(files.open_now(), 0) << k.what;
    EXPECT_EQ(files.flushes(), 0) << k.what;
    EXPECT_EQ(files.FileBytes("25ORVAN.CFG"), k.file) << k.what << ": the reader never writes";
  }
}

TEST(ReadPersonFile, AFileThatCannotBeOpenedEndsWithItsErrorNumber) {
  struct Case {
    const char* what;
    void (*arrange)(MemoryFiles&);
    int dos_error;
  };
  const Case cases[] = {
      {"vanished after the check", [](MemoryFiles&) {}, 2},
      {"read-only",
       [](MemoryFiles& f) {
         f.SetFile("25ORVAN.CFG", Record("01011990xA"));
         f.SetReadOnly("25ORVAN.CFG");
       },
       5},
      {"a directory", [](MemoryFiles& f) { f.AddDirectory("25ORVAN.CFG"); }, 5},
  };
  for (const Case& c : cases) {
    // CheckPersonFile is not called here, so an empty set of files acts like one whose person file
    // went away between the check and the read.
    MemoryFiles files;
    c.arrange(files);
    const std::optional<ProgramExit> ending = EndingOf([&] { ReadPersonFile(files); });
    ASSERT_TRUE(ending.has_value()) << c.what;
    EXPECT_EQ(ending->exit_code(), c.dos_error) << c.what;
    ASSERT_EQ(ending->lines().size(), 1u);
    EXPECT_EQ(ending->lines()[0].rfind("Runtime error " + std::to_string(c.dos_error), 0), 0u)
        << ending->lines()[0];
  }
}

// --- Writing -----------------------------------------------------------------------

TEST(EncodePersonRecord, LengthByteTextAndZerosBehind) {
  // Eleven characters fill bytes 1 to 11, which leaves bytes 12 to 35 to be zero.
  const auto record = EncodePersonRecord("11071951xAb");
  EXPECT_EQ(record[0], 11);
  EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 12), "11071951xAb");
  for (std::size_t i = 12; i < kRecordBytes; ++i) EXPECT_EQ(record[i], 0) << i;

  // Forty characters are cut to 35, and the length byte gives the cut length, not the original
  // one. No room is left for zeros.
  const auto too_long = EncodePersonRecord(std::string(40, 'z'));
  EXPECT_EQ(too_long[0], 35);
  EXPECT_EQ(std::string(too_long.begin() + 1, too_long.end()), std::string(35, 'z'));
}

TEST(WritePersonRecord, WritesOneRecordInPlaceAndRoundTripsThroughTheReader) {
  MemoryFiles files;
  // Six records put neighbours on both sides of the one written, two of them behind the four slots
  // that the reader returns.
  const Bytes six =
      Join({Record("1"), Record("2"), Record("3"), Record("4"), Record("5"), Record("6")});
  files.SetFile("25ORVAN.CFG", six);

  WritePersonRecord(files, 2, "03031993xThird");

  const Bytes after = *files.FileBytes("25ORVAN.CFG");
  ASSERT_EQ(after.size(), six.size()) << "the file keeps its length";
  const auto written = EncodePersonRecord("03031993xThird");
  for (std::size_t i = 0; i < after.size(); ++i) {
    // Record indexes count from 0, so record 2 covers bytes 2 * 36 = 72 to 107. The neighbours
    // must keep even the junk behind their texts.
    const bool in_record = i >= 72 && i < 108;
    EXPECT_EQ(after[i], in_record ? written[i - 72] : six[i]) << "byte " << i;
  }
  // The counters are checked before ReadPersonFile is called, because the reader closes the file
  // as well and would raise the second one.
  EXPECT_EQ(files.flushes(), 1);
  EXPECT_EQ(files.closes(), 1);
  EXPECT_EQ(ReadPersonFile(files), (PersonSlots{"1", "2", "03031993xThird", "4"}));
}

TEST(WritePersonRecord, GrowsTheFileByOneRecord) {
  MemoryFiles files;
  CreatePersonFile(files, kDefaultPersonRecord);
  EXPECT_EQ(files.FileBytes("25ORVAN.CFG")->size(), 36u);
  // Record 1 starts at byte 36, just where the file ends, so the write adds to it and the length
  // becomes 72.
  WritePersonRecord(files, 1, "02021990xB");
  EXPECT_EQ(files.FileBytes("25ORVAN.CFG")->size(), 72u);
  EXPECT_EQ(ReadPersonFile(files),
            (PersonSlots{std::string(kDefaultPersonRecord), "02021990xB", "", ""}));
  // One flush comes from creating the file and one from writing the record; the reader adds none.
  EXPECT_EQ(files.flushes(), 2);
  EXPECT_EQ(files.open_now(), 0);
}

TEST(CreatePersonFile, KeepsAFileThatAnotherProgramCreatedFirst) {
  MemoryFiles files;
  const Bytes theirs = Join({Record("1"), Record("2"), Record("3")});
  files.SetFile("25ORVAN.CFG", theirs);
  // With a file already there the call changes nothing and returns normally, so a caller cannot
  // assume that the default record is in the file afterwards. The list of names shows that no
  // second file is left beside it.
  CreatePersonFile(files, kDefaultPersonRecord);
  EXPECT_EQ(*files.FileBytes("25ORVAN.CFG"), theirs);
  EXPECT_EQ(files.Names(), std::vector<std::string>{"25ORVAN.CFG"});
}

TEST(WritePersonRecord, FailuresEndWithTheirErrorNumberAndKeepTheFile) {
  const Bytes one = Record("01011990xA");
  struct Case {
    const char* what;
    void (*arrange)(MemoryFiles&);
    int record_index;
    int dos_error;
  };
  // On the full disk 36 of 40 bytes are in use, and record 1 would need 72. The write ends with
  // 101, and the file must be back at its 36 bytes, without the start of a record that did not
  // fit.
  const Case cases[] = {
      {"no file", [](MemoryFiles&) {}, 0, 2},
      {"read-only", [](MemoryFiles& f) { f.SetReadOnly("25ORVAN.CFG"); }, 0, 5},
      {"a full disk", [](MemoryFiles& f) { f.SetCapacity(40); }, 1, 101},
  };
  for (const Case& c : cases) {
    MemoryFiles files;
    // Error 2 marks the case without a file. The others need it in place before arrange runs, as
    // arrange then makes it read-only or limits the space around it.
    if (c.dos_error != 2) files.SetFile("25ORVAN.CFG", one);
    c.arrange(files);
    const std::optional<ProgramExit> ending =
        EndingOf([&] { WritePersonRecord(files, c.record_index, "02021990xB"); });
    ASSERT_TRUE(ending.has_value()) << c.what;
    EXPECT_EQ(ending->exit_code(), c.dos_error) << c.what;
    EXPECT_EQ(files.open_now(), 0) << c.what;
    if (c.dos_error != 2) {
      EXPECT_EQ(*files.FileBytes("25ORVAN.CFG"), one) << c.what;
    }
  }
}

}  // namespace
}  // namespace orvanta::common
