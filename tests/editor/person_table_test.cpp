// SPDX-License-Identifier: GPL-2.0-or-later
// The person table: which record each F-key writes for files of 0 to 6 records, the
// bytes of the file after the write, and the block that shows the new person.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/person_file.h"
#include "editor/person_table.h"
#include "tests/editor/editor_rig.h"

namespace orvanta::editor::test {
namespace {

namespace keys = console::keys;

constexpr std::string_view kOldTexts[] = {"01011901xOne",  "02021902xTwo",  "03031903xThree",
                                          "04041904xFour", "05051905xFive", "06061906xSix"};
constexpr std::string_view kNewText = "05061977xNew Person";
constexpr std::uint8_t kOldFiller = 0xEE;

std::vector<std::uint8_t> OldFile(int records) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < records; ++i) {
    const auto record = Record(kOldTexts[i], kOldFiller);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

struct Corner {
  int x, y;
};
constexpr Corner kCorners[] = {{4, 11}, {43, 11}, {4, 19}, {43, 19}};

TEST(PersonTable, EachFKeyWritesItsTargetRecordInPlace) {
  // Target record of F1..F4 for a file of 0 to 6 records.
  const int targets[7][4] = {
      {1, 1, 1, 1},  // no record at all: only record 1 can be written without a gap
      {1, 2, 2, 2}, {1, 2, 3, 3}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4},
  };
  for (int records = 0; records <= 6; ++records) {
    for (int f = 1; f <= 4; ++f) {
      SCOPED_TRACE(std::to_string(records) + " records, F" + std::to_string(f));
      EditorRig rig;
      rig.files.SetFile(kFile, OldFile(records));
      rig.keys.Type("\r")
          .PressExtended(static_cast<std::uint8_t>(keys::kF1 + f - 1))
          .Type("New Person\r05\r06\r1977\r");
      ASSERT_EQ(rig.Run(), 0);

      const int target = targets[records][f - 1];
      std::vector<std::uint8_t> expected = OldFile(records);
      const auto fresh = Record(kNewText);  // zeros behind the text
      const std::size_t at = static_cast<std::size_t>(target - 1) * 36;
      if (expected.size() < at + 36) expected.resize(at + 36);
      std::copy(fresh.begin(), fresh.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
      EXPECT_EQ(rig.FileBytes(), expected);
      EXPECT_EQ(rig.files.flushes(), 1);
      EXPECT_EQ(rig.files.open_now(), 0);

      // The table drawn after the write shows the file: the new person in its block.
      const console::TextScreen& s = rig.LastWait();
      for (int slot = 0; slot < 4; ++slot) {
        const int shown_records = std::max(records, target);
        std::string name;
        if (slot == target - 1) {
          name = "New Person";
        } else if (slot < shown_records) {
          name = std::string(kOldTexts[slot].substr(9));
        }
        const Corner c = kCorners[slot];
        EXPECT_EQ(Text(s, c.y + 1, c.x, c.x + 34),
                  "  NAME: " + name + std::string(27 - name.size(), ' '))
            << "block " << slot + 1;
      }
    }
  }
}

TEST(PersonTable, TargetRuleFollowsTheFirstEmptyPerson) {
  const common::PersonSlots one = {"a", "", "", ""};
  const common::PersonSlots two = {"a", "b", "", ""};
  const common::PersonSlots gap = {"", "b", "c", ""};  // an empty first text, records behind
  EXPECT_EQ(TargetRecord(3, one, true), 2);
  EXPECT_EQ(TargetRecord(4, one, true), 2);
  EXPECT_EQ(TargetRecord(4, two, true), 3);
  EXPECT_EQ(TargetRecord(2, gap, true), 2);
  EXPECT_EQ(TargetRecord(4, gap, true), 4);
  EXPECT_EQ(TargetRecord(4, gap, false), 1);
}

TEST(PersonTable, BlocksShowTheFieldsByPosition) {
  EditorRig rig;
  // A 26-character name in full, and a short text that fills only some fields.
  rig.files.SetFile(kFile, PersonFile({"12311999x" + std::string(26, 'N'), "0203", "", "1"}));
  rig.keys.Type("\r");
  ASSERT_EQ(rig.Run(), 0);
  const console::TextScreen& s = rig.LastWait();
  EXPECT_EQ(Text(s, 12, 4, 38), "  NAME: " + std::string(26, 'N') + " ");
  EXPECT_EQ(Text(s, 13, 4, 38), Box("  BIRTH MONTH (2 DIGITS):   12"));
  EXPECT_EQ(Text(s, 14, 4, 38), Box("  BIRTH DAY   (2 DIGITS):   31"));
  EXPECT_EQ(Text(s, 15, 4, 38), Box("  BIRTH YEAR  (4 DIGITS): 1999"));
  EXPECT_EQ(Text(s, 13, 43, 77), Box("  BIRTH MONTH (2 DIGITS):   02"));
  EXPECT_EQ(Text(s, 14, 43, 77), Box("  BIRTH DAY   (2 DIGITS):   03"));
  EXPECT_EQ(Text(s, 15, 43, 77), Box("  BIRTH YEAR  (4 DIGITS):"));
  EXPECT_EQ(Text(s, 21, 43, 77), Box("  BIRTH MONTH (2 DIGITS):   1"));
  // Colours: key label light cyan on black, title light cyan on blue, labels black and
  // values white on cyan, the instruction row yellow on cyan.
  EXPECT_EQ(s.At(4, 10).attr.pc, 0x0B);
  EXPECT_EQ(s.At(8, 10).attr.pc, 0x1B);
  EXPECT_EQ(s.At(7, 10).attr.pc, 0x1B) << "the cell between label and title stays blue";
  EXPECT_EQ(s.At(4, 12).attr.pc, 0x30);
  EXPECT_EQ(s.At(12, 12).attr.pc, 0x3F);
  EXPECT_EQ(s.At(38, 15).attr.pc, 0x30);
  EXPECT_EQ(s.At(3, 8).attr.pc, 0x3E);
  EXPECT_EQ(s.At(78, 8).attr.pc, 0x3E);
}

TEST(PersonTable, EveryReplacementIsReadBackBeforeTheNextOne) {
  EditorRig rig;
  rig.files.SetFile(kFile, OldFile(1));
  // F4 on one record writes record 2; the next F4 sees person 2 and writes record 3.
  rig.keys.Type("\r").PressExtended(keys::kF4).Type("B\r02\r02\r2002\r");
  rig.keys.PressExtended(keys::kF4).Type("C\r03\r03\r2003\r");
  ASSERT_EQ(rig.Run(), 0);
  auto expected = OldFile(1);
  for (const std::string_view text : {"02022002xB", "03032003xC"}) {
    const auto r = Record(text);
    expected.insert(expected.end(), r.begin(), r.end());
  }
  EXPECT_EQ(rig.FileBytes(), expected);
  EXPECT_EQ(rig.files.flushes(), 2);
}

TEST(PersonTable, BreakKeepsWhatWasLastWritten) {
  EditorRig rig;
  rig.files.SetFile(kFile, OldFile(2));
  rig.keys.Type("\r").PressExtended(keys::kF2).Type("B\r02\r02\r2002\r");
  rig.keys.PressExtended(keys::kF1).Type("Half\r11\r").Break();
  EXPECT_EQ(rig.Run(), 255);
  auto expected = OldFile(1);
  const auto r = Record("02022002xB");
  expected.insert(expected.end(), r.begin(), r.end());
  EXPECT_EQ(rig.FileBytes(), expected);
}

}  // namespace
}  // namespace orvanta::editor::test
