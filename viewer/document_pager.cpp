// SPDX-License-Identifier: GPL-2.0-or-later
#include "viewer/document_pager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/console/keyboard.h"
#include "viewer/viewer_colours.h"

namespace orvanta::viewer {

namespace {

struct PagerKey {
  std::uint8_t code;  // an ordinary character, or the scan code of an extended key
  PagerMove move;
};

// Only the second code of an extended key matches, so the capital letters of the scan
// codes act as the keys do.
constexpr std::array kPagerKeys{
    PagerKey{console::keys::kEsc, PagerMove::kQuit},
    PagerKey{console::keys::kUp, PagerMove::kUp},          // "H"
    PagerKey{console::keys::kDown, PagerMove::kDown},      // "P"
    PagerKey{console::keys::kPgUp, PagerMove::kPageUp},    // "I"
    PagerKey{console::keys::kPgDn, PagerMove::kPageDown},  // "Q"
    PagerKey{console::keys::kHome, PagerMove::kHome},      // "G"
    PagerKey{console::keys::kEnd, PagerMove::kEnd},        // "O"
};

constexpr int kStatusRow = 25;
constexpr int kCounterColumn = 2;
constexpr int kStatusColumn = 8;
constexpr int kPageDelayMs = 1;

constexpr std::array<std::string_view, 4> kTooLargeLines{"", "ERROR...", "",
                                                         "File Size Larger Than 750,000"};

class Pager {
 public:
  Pager(console::Console& console, clock::Clock& clock, dos::OpenFile& file)
      : console_(console), clock_(clock), reader_(file) {}

  void Run() {
    index_ = IndexLines(reader_);
    line_count_ = static_cast<int>(index_.size());
    page_start_ = 0;
    ShowPage();
    for (;;) {
      PagerMove move{};
      if (!PagerMoveOfKey(console_.ReadKey(), move)) continue;
      if (move == PagerMove::kQuit) return;
      page_start_ = MovePageStart(move, page_start_, line_count_);
      ShowPage();
    }
  }

 private:
  void ShowPage() {
    std::array<std::string, kPageRows> rows;
    for (int i = 0; i < kPageRows; ++i) {
      const int line = page_start_ + i;
      if (line >= line_count_) break;  // a short document's rows below its end stay blank
      const std::int64_t start = index_[static_cast<std::size_t>(line)];
      // Lines follow each other in the file; only a jump drops what was read ahead.
      if (reader_.Position() != start) reader_.Seek(start);
      rows[static_cast<std::size_t>(i)] = reader_.ReadLine(kShownLineChars);
    }

    const console::Attribute remembered = console_.colours();
    std::array<char, 16> counter{};
    std::snprintf(counter.data(), counter.size(), "%5d ", page_start_ + kPageRows - 1);

    // The text goes first and the rest of the row is blanked after it, so a terminal is
    // sent only the cells that change.
    for (int row = 1; row <= kPageRows; ++row) {
      console_.GotoXY(1, row);
      console_.Write(rows[static_cast<std::size_t>(row - 1)]);
      console_.ClearToLineEnd();
    }
    console_.TextColor(colours::kYellow);
    console_.TextBackground(colours::kCyan);
    console_.GotoXY(kCounterColumn, kStatusRow);
    console_.Write(counter.data());
    console_.TextColor(colours::kWhite);
    console_.GotoXY(kStatusColumn, kStatusRow);
    console_.Write(std::string(kStatusText) + ' ');
    console_.SetColours(remembered);
    console_.ShowPending();
    clock_.SleepMs(kPageDelayMs);
  }

  console::Console& console_;
  clock::Clock& clock_;
  dos::TextReader reader_;
  std::vector<std::int32_t> index_;
  int line_count_ = 0;
  int page_start_ = 0;
};

}  // namespace

std::vector<std::int32_t> IndexLines(dos::TextReader& reader) {
  std::vector<std::int32_t> index;
  index.reserve(kInitialIndexEntries);
  while (!reader.AtEnd()) {
    index.push_back(static_cast<std::int32_t>(reader.Position()));
    reader.ReadLine(0);
  }
  return index;
}

bool PagerMoveOfKey(std::uint8_t code, PagerMove& move) {
  const auto* key = std::find_if(kPagerKeys.begin(), kPagerKeys.end(),
                                 [code](const PagerKey& k) { return k.code == code; });
  if (key == kPagerKeys.end()) return false;
  move = key->move;
  return true;
}

int MovePageStart(PagerMove move, int page_start, int line_count) {
  // The last page starts 24 lines before the end; a short document has only page 0.
  const int last_start = std::max(0, line_count - kPageRows);
  switch (move) {
    case PagerMove::kUp:
      return page_start > 0 ? page_start - 1 : page_start;
    case PagerMove::kDown:
      return page_start + 1 >= line_count - (kPageRows - 1) ? last_start : page_start + 1;
    case PagerMove::kPageUp:
      return page_start - kPageRows < 1 ? 0 : page_start - kPageRows;
    case PagerMove::kPageDown:
      return page_start + kPageRows >= line_count - (kPageRows - 1) ? last_start
                                                                    : page_start + kPageRows;
    case PagerMove::kHome:
      return 0;
    case PagerMove::kEnd:
      return last_start;
    case PagerMove::kQuit:
      break;
  }
  return page_start;
}

void RunPager(console::Console& console, clock::Clock& clock, dos::Files& files,
              std::string_view dos_name) {
  console.TextColor(colours::kLightCyan);
  console.TextBackground(colours::kBlue);
  const std::unique_ptr<dos::OpenFile> file = files.OpenReadOnly(dos_name);
  console.ClearScreen();
  if (file->Size() >= kDocumentSizeLimit) {
    for (const std::string_view line : kTooLargeLines) console.WriteLine(line);
    console.ShowPending();  // a screen of its own, though the menu follows without a wait
  } else {
    Pager(console, clock, *file).Run();
  }
  file->Close();
}

}  // namespace orvanta::viewer
