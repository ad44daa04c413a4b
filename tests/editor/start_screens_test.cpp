// SPDX-License-Identifier: GPL-2.0-or-later
// The banner panel, the start prompt and its abort, the creation of the person file and
// the closing sequence.
#include <gtest/gtest.h>

#include <string>

#include "common/person_file.h"
#include "tests/editor/editor_rig.h"

namespace orvanta::editor::test {
namespace {

using console::Key;
using console::keys::kEsc;
namespace keys = console::keys;

// Code page 437 numbers of the block characters. They lie above 127, so where char is signed they
// become negative, and the cast makes that conversion explicit.
constexpr char kFullBlock = static_cast<char>(219);
constexpr char kUpperHalf = static_cast<char>(223);
constexpr char kLowerHalf = static_cast<char>(220);

// Background in the high four bits, foreground in the low four: Pc(15, 4) is 0x4F. Blinking is bit
// 0x80, which a caller adds itself.
std::uint8_t Pc(int foreground, int background) {
  return static_cast<std::uint8_t>((background << 4) | foreground);
}

// Shared by the tests that look at the prompt and at the aborted screen. Mind the argument order:
// Text takes the row first and then the columns, while At takes the column first and then the row.
void ExpectBanner(const console::TextScreen& s) {
  // Row by row: characters of columns 3-78 and the colours of columns 3, 4 and 78.
  struct Row {
    int row;
    std::string cells;
    std::uint8_t left, middle, right;
  };
  // The text must be 74 characters wide to fill columns 4 to 77; with a block on either side that
  // makes the 76 cells of columns 3 to 78.
  const std::string dashes_title =
      "    -          ORVANTA v2.5 CONFIGURATION BUILDER/MODIFIER           -    ";
  const std::string notice1 =
      "    -            Copyright (c) 2026 Orvanta contributors             -    ";
  const std::string notice2 =
      "    -                 Free software - see README.TXT                 -    ";
  // The light edge, colour 15, runs along the top and left, the dark edge, colour 8, along the
  // bottom and right, all on background 7. In rows 3 to 5 the middle colour is that of the text.
  const Row rows[] = {
      {2, kFullBlock + std::string(74, kUpperHalf) + kLowerHalf, Pc(15, 7), Pc(15, 7), Pc(8, 7)},
      {3, kFullBlock + dashes_title + kFullBlock, Pc(15, 7), Pc(9, 7), Pc(8, 7)},
      {4, kFullBlock + notice1 + kFullBlock, Pc(15, 7), Pc(8, 7), Pc(8, 7)},
      {5, kFullBlock + notice2 + kFullBlock, Pc(15, 7), Pc(8, 7), Pc(8, 7)},
      {6, kUpperHalf + std::string(74, kLowerHalf) + kFullBlock, Pc(15, 7), Pc(8, 7), Pc(8, 7)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(Text(s, r.row, 3, 78), r.cells);
    EXPECT_EQ(s.At(3, r.row).attr.pc, r.left);
    // The assertion stops at the first wrong cell instead of reporting up to 74. It leaves only
    // this function; the calling test carries on.
    for (int column = 4; column <= 77; ++column) ASSERT_EQ(s.At(column, r.row).attr.pc, r.middle);
    EXPECT_EQ(s.At(78, r.row).attr.pc, r.right);
    // The panel sits on the blue screen.
    EXPECT_EQ(s.At(2, r.row).attr.pc, Pc(11, 1));
    EXPECT_EQ(s.At(79, r.row).attr.pc, Pc(11, 1));
  }
  EXPECT_EQ(dashes_title.size(), 74u);
  EXPECT_TRUE(Blank(s, 1, 1, 80));
  EXPECT_EQ(s.At(40, 1).attr.pc, Pc(11, 1));
}

TEST(StartScreens, BannerAndStartPromptWhileItWaits) {
  EditorRig rig;
  rig.keys.Type("\r");
  rig.Run();
  // The first snapshot is the screen as it stood when the start prompt waited for its key, before
  // Enter moved the editor on.
  const Snapshot& at_prompt = rig.snap.snapshots().front();
  const console::TextScreen& s = at_prompt.screen;
  ExpectBanner(s);
  EXPECT_EQ(Text(s, 8, 3, 78), std::string(15, ' ') +
                                   "Press <ESC> to abort, or <Enter> to continue.." +
                                   std::string(15, ' '));
  for (int column = 3; column <= 78; ++column) ASSERT_EQ(s.At(column, 8).attr.pc, Pc(15, 4));
  EXPECT_EQ(s.At(2, 8).attr.pc, Pc(11, 1));
  EXPECT_EQ(at_prompt.cursor_shape, console::CursorShape::kHidden);
  // The chirp has played before the wait: its 151 tones, delays and the speaker off.
  EXPECT_EQ(at_prompt.speaker_events, 151u * 2 + 1);
  // The chirp begins at 1100. The range ends at the number of events recorded when the wait began,
  // so later sounds do not count.
  EXPECT_EQ(CountTone(rig.speaker.events(), 1100, 0, at_prompt.speaker_events), 1);
}

TEST(StartScreens, EscAbortsLeavingPanelAndNoticeAndNoFile) {
  EditorRig rig;
  rig.keys.Type("\x1b");
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_FALSE(rig.files.HasFile(kFile));
  // Esc must end the editor before the person file is opened at all, not merely before it is
  // written.
  EXPECT_EQ(rig.files.opens(), 0);

  const console::TextScreen& s = rig.screen();
  ExpectBanner(s);
  EXPECT_TRUE(Blank(s, 8, 1, 80)) << "the prompt band is gone";
  EXPECT_EQ(s.At(3, 8).attr.background(), 1);
  // The blanks after the first \x01 also end the escape, since a hex escape takes in every hex
  // digit that follows it. The notice is 36 characters, so 20 blanks on either side fill the 76
  // columns of the band.
  const std::string notice = "\x01    OPERATION ABORTED BY USER!!   \x01";
  EXPECT_EQ(Text(s, 17, 3, 78), std::string(20, ' ') + notice + std::string(20, ' '));
  for (int column = 3; column <= 78; ++column) {
    // Pc(14, 4) is 0x4E, and with the blink bit the cell holds 0xCE.
    ASSERT_EQ(s.At(column, 17).attr.pc, 0x80 | Pc(14, 4)) << column;  // blinking yellow on red
  }
  EXPECT_EQ(s.At(2, 17).attr.pc, Pc(11, 1));
  // The cursor rests in the first column two rows below the notice, so text written next does not
  // run over it.
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(s.cursor_row(), 19);
  EXPECT_EQ(rig.console.colours(), rig.console.start_colours());
  EXPECT_EQ(rig.console.cursor_shape(), console::CursorShape::kUnderline);
  // The start prompt's chirp, then the closing sweep, and nothing else.
  const auto& events = rig.speaker.events();
  // The chirp gives 151 tones with a delay each and one switch-off, 303 events. The closing sweep
  // gives 1403 such pairs, the final tone with its delay and one switch-off, 2809 events. Anything
  // beyond 3112 would be an extra sound.
  EXPECT_EQ(events.size(), (151u * 2 + 1) + (1403u * 2 + 2 + 1));
  EXPECT_EQ(CountTone(events, 1100), 1);
  EXPECT_EQ(CountTone(events, 2000), 1);
}

TEST(StartScreens, EscAbortsWithoutTouchingAnExistingFile) {
  EditorRig rig;
  const auto bytes = PersonFile({"0101"}, 0xAA);
  rig.files.SetFile(kFile, bytes);
  rig.keys.Type("\x1b");
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.FileBytes(), bytes);
  EXPECT_EQ(rig.files.opens(), 0);
}

TEST(StartScreens, AnyOtherKeyGoesOn) {
  // F1 is in the list because it has a meaning on the table: pressed here it must only pass the
  // prompt and not start an entry.
  const Key keys_that_continue[] = {Key::Char('\r'), Key::Char(' '), Key::Char('q'),
                                    Key::Extended(keys::kF1), Key::Extended(keys::kUp)};
  for (const Key key : keys_that_continue) {
    SCOPED_TRACE(std::to_string(key.code) + "/" + std::to_string(key.scan));
    EditorRig rig;
    rig.keys.Press(key);
    EXPECT_EQ(rig.Run(), 0);
    // The rig starts without a file, so a file at the end proves that the editor went past the
    // prompt.
    EXPECT_TRUE(rig.files.HasFile(kFile));
    // Both codes of an extended key belong to the start prompt: the table waits once (for
    // the Esc at the end of the script), with one chirp.
    EXPECT_EQ(CountTone(rig.speaker.events(), 1100), 2);
  }
}

TEST(StartScreens, NoFileCreatesTheDefaultPersonAndShowsIt) {
  EditorRig rig;
  rig.keys.Type("\r");
  EXPECT_EQ(rig.Run(), 0);
  // The whole file is compared, so it must hold exactly this one record and nothing behind it.
  EXPECT_EQ(rig.FileBytes(), Record("11071951xUnicorns R. Fictional"));

  // The table is examined as it stood at its last wait, because closing it blanks the screen.
  const console::TextScreen& s = rig.LastWait();
  EXPECT_EQ(Text(s, 10, 4, 24), "F1  USER #1 (primary)");
  EXPECT_EQ(Text(s, 12, 4, 38), Box("  NAME: Unicorns R. Fictional"));
  EXPECT_EQ(Text(s, 13, 4, 38), Box("  BIRTH MONTH (2 DIGITS):   11"));
  EXPECT_EQ(Text(s, 14, 4, 38), Box("  BIRTH DAY   (2 DIGITS):   07"));
  EXPECT_EQ(Text(s, 15, 4, 38), Box("  BIRTH YEAR  (4 DIGITS): 1951"));
  EXPECT_EQ(Text(s, 10, 43, 53), "F2  USER #2");
  // With a single record in the file, the other three blocks show their labels with no values
  // behind them.
  EXPECT_EQ(Text(s, 12, 43, 77), Box("  NAME:"));
  EXPECT_EQ(Text(s, 13, 43, 77), Box("  BIRTH MONTH (2 DIGITS):"));
  EXPECT_EQ(Text(s, 18, 4, 14), "F3  USER #3");
  EXPECT_EQ(Text(s, 18, 43, 53), "F4  USER #4");
  EXPECT_EQ(Text(s, 23, 43, 77), Box("  BIRTH YEAR  (4 DIGITS):"));
  EXPECT_EQ(Text(s, 8, 3, 78),
            " Choose from keys <F1> thru <F4> to select field. Press <ESC> when finished.");
}

TEST(StartScreens, AnExistingFileIsNeverRewrittenAtStart) {
  // The first case is an empty file: it exists, so it must stay empty and not receive the default
  // person. The filler in the others would reveal a record that was written again from its text.
  const std::vector<std::vector<std::uint8_t>> files = {
      {},
      PersonFile({"02021990xB"}, 0x55),
      PersonFile({"02021990xB", "03031993xC"}, 0x55),
      PersonFile({"1", "2", "3", "4", "5", "6"}, 0x55),
      std::vector<std::uint8_t>(10, 0x33),  // not whole records: the table's read fails
  };
  for (const auto& bytes : files) {
    SCOPED_TRACE(bytes.size());
    EditorRig rig;
    rig.files.SetFile(kFile, bytes);
    rig.keys.Type("\r");
    // The result is not checked, because the last case ends in a read error; what counts for every
    // case is that the bytes stay the same.
    rig.Run();
    EXPECT_EQ(rig.FileBytes(), bytes);
  }
}

TEST(StartScreens, EscOnTheTableClosesInTheStartColours) {
  EditorRig rig;
  rig.files.SetFile(kFile, PersonFile({"11071951xA"}));
  rig.keys.Type("\r").Type("\x1b");
  EXPECT_EQ(rig.Run(), 0);
  const console::TextScreen& s = rig.screen();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Every one of the 2000 cells must equal a default-constructed one, character and colour
      // alike; the first that does not ends the test.
      ASSERT_EQ(s.At(column, row), console::Cell{}) << column << "," << row;
    }
  }
  EXPECT_EQ(rig.console.colours(), rig.console.start_colours());
  EXPECT_EQ(rig.console.cursor_shape(), console::CursorShape::kUnderline);
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(s.cursor_row(), 1);
  // The last cue is the closing sweep, after the table's chirp.
  const auto& events = rig.speaker.events();
  // The event count at the last wait splits the sounds in two: before it lie the chirps of the
  // start prompt and the table, after it only the closing sweep with its 2809 events.
  const std::size_t at_table = rig.snap.snapshots().back().speaker_events;
  EXPECT_EQ(CountTone(events, 1100, 0, at_table), 2);
  EXPECT_EQ(CountTone(events, 2000, at_table), 1);
  EXPECT_EQ(events.size() - at_table, 1403u * 2 + 2 + 1);
}

TEST(StartScreens, KeysWithoutMeaningOnTheTableChangeNothing) {
  EditorRig rig;
  const auto bytes = PersonFile({"11071951xA", "02021990xB"}, 0x77);
  rig.files.SetFile(kFile, bytes);
  // Five characters here and five extended keys below, each ignored by the table. With the closing
  // Esc that makes the table's eleven waits, and the start prompt's one brings the chirps to 12.
  rig.keys.Type("\r").Type("a5\r\t\b");
  for (const std::uint8_t scan : {keys::kUp, keys::kDown, keys::kF5, keys::kF10, keys::kHome})
    rig.keys.PressExtended(scan);
  rig.keys.Type("\x1b");
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.FileBytes(), bytes);
  EXPECT_EQ(rig.files.opens(), 1) << "the table is read once";
  // A chirp before each wait: the start prompt and the table's eleven (the Esc's included).
  EXPECT_EQ(CountTone(rig.speaker.events(), 1100), 12);
  // 500 is the tone the error warble starts on, so a key without meaning must not be answered with
  // an error sound either.
  EXPECT_EQ(CountTone(rig.speaker.events(), 500), 0);
}

// A second editor on a file that another one holds ends before the table, saying why, and
// writes nothing; so it does on a file that it finds missing and another creates first.
TEST(StartScreens, AFileInUseByAnotherEditorIsLeftToIt) {
  const auto bytes = PersonFile({"11071951xA", "02021990xB"}, 0x77);
  for (const bool existing : {true, false})
    for (const char* path : {"/home/ada/.local/share/orvanta/25ORVAN.CFG", "/srv/family.cfg"}) {
      SCOPED_TRACE(std::string(existing ? "an existing file " : "a file created at the start ") +
                   path);
      EditorRig rig;
      // The message has to show this path, while the rig's file store goes on using kFile for the
      // bytes and the lock.
      rig.person_file_path = path;
      if (existing) rig.files.SetFile(kFile, bytes);
      rig.files.SetLockedElsewhere(kFile);
      // The script holds a complete entry and the Esc after it. An editor that wrongly reached the
      // table would use these keys up and change the file, and the checks below would see both.
      rig.keys.Type("\r").PressExtended(keys::kF1).Type("Bea\r02\r02\r2002\r\x1b");
      EXPECT_EQ(rig.Run(), 1);
      EXPECT_NE(
          rig.display.stream().find("orvprep: " + std::string(path) +
                                    " is in use by another program; try again when it has ended."),
          std::string::npos)
          << "the file is named as the user knows it";
      if (existing) {
        EXPECT_EQ(rig.FileBytes(), bytes);
      }
      // A missing file is created before the lock is refused, which accounts for the single write;
      // an existing file must see none.
      EXPECT_EQ(rig.files.writes().size(), existing ? 0u : 1u) << "only the creation";
      EXPECT_GT(rig.keys.keys_left(), 0u) << "the table never read a key";
    }
}

TEST(StartScreens, TheEditorHoldsTheFileForItsWholeSession) {
  EditorRig rig;
  rig.keys.Type("\r\x1b");
  EXPECT_EQ(rig.Run(), 0);
  // The whole list is compared, so the file must be locked exactly once: a second lock during the
  // session would fail the test as surely as none.
  EXPECT_EQ(rig.files.locks(), std::vector<std::string>{std::string(kFile)});
}

}  // namespace
}  // namespace orvanta::editor::test
