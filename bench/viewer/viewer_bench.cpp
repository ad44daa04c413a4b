// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer's budgets: a document of 749,999 bytes indexed and its first page shown,
// from memory, from a file on disk and drawn on a terminal; and paging down through a
// document of full lines on a terminal, with the bytes each page-down sends.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keyboard.h"
#include "platform/dos/posix_files.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/recording_display.h"
#include "platform/testing/scripted_keyboard.h"
#include "platform/testing/virtual_clock.h"
#include "viewer/document_pager.h"

namespace {

namespace keys = orvanta::console::keys;
using orvanta::console::Console;
using orvanta::console::Keyboard;
using orvanta::testing::ScriptedKeyboard;
using orvanta::testing::VirtualClock;

constexpr std::string_view kName = "ReadMe.Txt";

// Lines of text of 1 to 78 characters, CR LF ends, cut to the byte count.
std::string TextOfBytes(std::size_t bytes) {
  std::string text;
  for (int n = 0; text.size() < bytes; ++n) {
    std::string line = "Line " + std::to_string(n) + " ";
    line.resize(static_cast<std::size_t>(1 + (n * 37) % 78), 'x');
    text += line + "\r\n";
  }
  text.resize(bytes);
  return text;
}

// Lines of 79 characters, each unlike the line a page before it.
std::string FullLines(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) {
    std::string line(79, static_cast<char>('a' + n % 26));
    line.replace(0, 5, std::to_string(10000 + n));
    text += line + "\r\n";
  }
  return text;
}

// One pager run: index, first page, then the keys, then Esc.
void RunPager(orvanta::console::TextDisplay& display, orvanta::dos::Files& files,
              ScriptedKeyboard& scripted) {
  scripted.Type("\x1b");
  Keyboard keyboard(scripted);
  Console console(display, keyboard);
  VirtualClock clock;
  orvanta::viewer::RunPager(console, clock, files, kName);
}

void BM_IndexAndFirstPageFromMemory(benchmark::State& state) {
  orvanta::testing::MemoryFiles files;
  files.SetFile(kName, TextOfBytes(749'999));
  for (auto _ : state) {
    orvanta::testing::RecordingDisplay display;
    ScriptedKeyboard scripted;
    RunPager(display, files, scripted);
  }
}
BENCHMARK(BM_IndexAndFirstPageFromMemory)->Unit(benchmark::kMillisecond);

void BM_IndexAndFirstPageFromDisk(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("orv-viewer-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "README.TXT", std::ios::binary) << TextOfBytes(749'999);
  orvanta::dos::PosixFiles files(dir.string());
  for (auto _ : state) {
    orvanta::testing::RecordingDisplay display;
    ScriptedKeyboard scripted;
    RunPager(display, files, scripted);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IndexAndFirstPageFromDisk)->Unit(benchmark::kMillisecond);

void BM_IndexAndFirstPageOnATerminal(benchmark::State& state) {
  orvanta::testing::MemoryFiles files;
  files.SetFile(kName, TextOfBytes(749'999));
  std::size_t sent = 0;
  for (auto _ : state) {
    orvanta::terminal::ScreenRenderer renderer(
        orvanta::terminal::XtermCaps(), [&](std::string_view bytes) { sent += bytes.size(); });
    renderer.Start();
    ScriptedKeyboard scripted;
    RunPager(renderer, files, scripted);
  }
  state.counters["bytes_sent"] =
      benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IndexAndFirstPageOnATerminal)->Unit(benchmark::kMillisecond);

// Counts the bytes of page-downs only: from the first wait for a key on.
class PageDowns final : public orvanta::console::KeyboardDevice {
 public:
  PageDowns(int count, const std::size_t& sent) : left_(count), sent_(sent) {}
  bool KeyWaiting() override { return true; }
  orvanta::console::Key WaitKey() override {
    if (first_) {
      first_ = false;
      start_ = sent_;
    }
    if (left_-- > 0) return orvanta::console::Key::Extended(keys::kPgDn);
    end_ = sent_;
    return orvanta::console::Key::Char(keys::kEsc);
  }
  std::size_t bytes() const { return end_ - start_; }

 private:
  int left_;
  const std::size_t& sent_;
  bool first_ = true;
  std::size_t start_ = 0, end_ = 0;
};

void BM_PageDownOnATerminal(benchmark::State& state) {
  constexpr int kPages = 100;
  orvanta::testing::MemoryFiles files;
  files.SetFile(kName, FullLines(kPages * 24 + 24));
  std::size_t page_down_bytes = 0;
  for (auto _ : state) {
    std::size_t sent = 0;
    orvanta::terminal::ScreenRenderer renderer(
        orvanta::terminal::XtermCaps(), [&](std::string_view bytes) { sent += bytes.size(); });
    renderer.Start();
    PageDowns page_downs(kPages, sent);
    Keyboard keyboard(page_downs);
    Console console(renderer, keyboard);
    VirtualClock clock;
    orvanta::viewer::RunPager(console, clock, files, kName);
    page_down_bytes += page_downs.bytes();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPages);
  state.counters["bytes_per_page_down"] = benchmark::Counter(
      static_cast<double>(page_down_bytes) / kPages, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PageDownOnATerminal)->Unit(benchmark::kMillisecond);

}  // namespace
