// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/person_table.h"

#include <array>
#include <string>
#include <string_view>

#include "common/shared_cues.h"
#include "editor/editor_screens.h"
#include "platform/console/keyboard.h"

namespace orvanta::editor {

namespace {

struct BlockLayout {
  std::string_view key_label;
  std::string_view title;
  int x;
  int y;
};

constexpr std::array kBlocks{
    BlockLayout{"F1", "USER #1 (primary)", 4, 11},
    BlockLayout{"F2", "USER #2", 43, 11},
    BlockLayout{"F3", "USER #3", 4, 19},
    BlockLayout{"F4", "USER #4", 43, 19},
};
constexpr int kBoxCells = 35;
constexpr int kTitleOffset = 4;

// A shown field: its place in the record text and its label on the block's rows.
struct FieldLine {
  std::size_t first;  // 0-based position in the record text
  std::size_t width;  // npos: to the end
  std::string_view label;
};

constexpr std::array kFieldLines{
    FieldLine{9, std::string_view::npos, "  NAME: "},
    FieldLine{0, 2, "  BIRTH MONTH (2 DIGITS):   "},
    FieldLine{2, 2, "  BIRTH DAY   (2 DIGITS):   "},
    FieldLine{4, 4, "  BIRTH YEAR  (4 DIGITS): "},
};

constexpr int kInstructionRow = 8;
constexpr std::string_view kInstruction =
    " Choose from keys <F1> thru <F4> to select field. Press <ESC> when finished.";

// Rows 10 to 24 hold the blocks; they are hidden before the dialogue runs.
constexpr int kTableFirstRow = 10;
constexpr int kTableLastRow = 24;
constexpr int kTableLeft = 3;
constexpr int kTableCells = 76;

std::string_view ShownField(std::string_view record_text, const FieldLine& line) {
  if (line.first >= record_text.size()) return {};
  return record_text.substr(line.first, line.width);
}

void DrawBlock(console::Console& console, const BlockLayout& block, std::string_view person) {
  WriteAt(console, block.x, block.y - 1, colours::kLightCyan, colours::kBlack, block.key_label);
  WriteAt(console, block.x + kTitleOffset, block.y - 1, colours::kLightCyan, colours::kBlue,
          block.title);
  console.TextColor(colours::kBlack);
  console.TextBackground(colours::kCyan);
  for (int row = block.y + 1; row <= block.y + 4; ++row) {
    console.GotoXY(block.x, row);
    console.Write(std::string(kBoxCells, ' '));
  }
  int row = block.y + 1;
  for (const FieldLine& line : kFieldLines) {
    WriteAt(console, block.x, row++, colours::kBlack, colours::kCyan, line.label);
    console.TextColor(colours::kWhite);
    console.Write(ShownField(person, line));
  }
}

// Whether the file holds a record at all; asked only when the persons cannot tell.
bool FileHasRecords(dos::Files& files) {
  const auto file = files.OpenReadWrite(common::kPersonFileName);
  const bool has_records = file->Size() >= static_cast<std::int64_t>(common::kRecordBytes);
  file->Close();
  return has_records;
}

// One key press on the table: Esc, F1 to F4 (f_key 1-4), or a key without meaning (0).
struct TableKey {
  bool esc = false;
  int f_key = 0;
};

// Reads both codes of an extended key.
TableKey ReadTableKey(console::Console& console) {
  const std::uint8_t code = console.ReadKey();
  if (code != 0) return {code == console::keys::kEsc, 0};
  const std::uint8_t scan = console.ReadKey();
  if (scan >= console::keys::kF1 && scan <= console::keys::kF4) {
    return {false, scan - console::keys::kF1 + 1};
  }
  return {};
}

void HideTable(console::Console& console) {
  console.TextBackground(colours::kBlue);
  for (int row = kTableFirstRow; row <= kTableLastRow; ++row) {
    console.GotoXY(kTableLeft, row);
    console.Write(std::string(kTableCells, ' '));
  }
}

}  // namespace

int TargetRecord(int f_key, const common::PersonSlots& persons, bool file_has_records) {
  if (!file_has_records) return 1;
  int target = f_key;
  // F3 and F4 step back to the first block behind a person (never below record 2).
  while (target > 2 && persons[static_cast<std::size_t>(target - 2)].empty()) --target;
  return target;
}

int TargetRecordInFile(dos::Files& files, int f_key, const common::PersonSlots& persons) {
  // An empty first person may mean an empty file, where only record 1 can be written.
  const bool has_records = f_key == 1 || !persons[0].empty() || FileHasRecords(files);
  return TargetRecord(f_key, persons, has_records);
}

void DrawPersonTable(console::Console& console, const common::PersonSlots& persons) {
  for (std::size_t i = 0; i < kBlocks.size(); ++i) DrawBlock(console, kBlocks[i], persons[i]);
  WriteAt(console, kTableLeft, kInstructionRow, colours::kYellow, colours::kCyan, kInstruction);
}

void RunPersonTable(console::Console& console, sound::Speaker& speaker, dos::Files& files,
                    EntryAnswers& answers) {
  for (;;) {
    const common::PersonSlots persons = common::ReadPersonFile(files);
    DrawPersonTable(console, persons);

    TableKey key;
    do {
      common::PlayChirp(speaker);
      key = ReadTableKey(console);
      if (key.esc) {
        console.WriteLine();
        return;
      }
    } while (key.f_key == 0);
    const int target = TargetRecordInFile(files, key.f_key, persons);

    HideTable(console);
    RunPersonEntry(console, speaker, answers);
    common::WritePersonRecord(files, target - 1, answers.RecordText());
    ClearEntryArea(console);
  }
}

}  // namespace orvanta::editor
