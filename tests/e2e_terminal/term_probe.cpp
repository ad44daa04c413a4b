// SPDX-License-Identifier: GPL-2.0-or-later
// A small text program for the terminal backend's end-to-end tests: coloured text at
// positions, a line read with echo, then keys reported by their codes until Esc.
//   term_probe          the probe screen
//   term_probe scroll   writes 30 numbered lines, so the screen scrolls
//   term_probe sleep    waits in a long delay loop (for Ctrl-C and signals)
//   term_probe throw    ends with an uncaught exception
//   term_probe spawn    writes a row, runs "term_probe child" in the terminal, writes again
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/program_exit.h"
#include "platform/terminal/handover.h"
#include "platform/terminal/text_terminal.h"

extern char** environ;

namespace {

using orvanta::console::Console;

void Probe(Console& c) {
  c.TextColor(14);
  c.TextBackground(4);
  c.Write("PROBE yellow on red");
  c.RestoreStartColours();
  c.GotoXY(10, 3);
  c.TextColor(12 + 128);
  c.Write("blinking light red");
  c.RestoreStartColours();
  c.GotoXY(1, 5);
  c.Write("Glyphs: \x01\x02\x03\x04 \xB0\xB1\xB2\xDB\xDF\xDC \xC9\xCD\xBB \x7F \x1b[31m|");
  c.GotoXY(1, 7);
  c.Write("Name: ");
  const std::string name = c.ReadLine(10);
  c.WriteLine("Got [" + name + "]");
  for (;;) {
    c.Write("Key? ");
    const std::uint8_t code = c.ReadKey();
    if (code == 0) {
      c.WriteLine("EXT " + std::to_string(c.ReadKey()));
    } else {
      c.WriteLine("CHR " + std::to_string(code));
      if (code == 27) break;
    }
  }
  c.Write("Bye");
}

void Scroll(Console& c) {
  for (int i = 1; i <= 30; ++i) c.WriteLine("line " + std::to_string(i));
  c.Write("end");
}

void Sleep(Console& c) {
  c.Write("Sleeping");
  for (;;) {
    c.ShowPending();  // as the programs do before their pauses
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    c.Write(".");
  }
}

void Spawn(Console& c) {
  c.Write("Parent top");
  c.WriteLine();
  const int result = orvanta::terminal::RunWithTerminalHandedOver([] {
    char self[] = "/proc/self/exe";
    char mode[] = "child";
    char* argv[] = {self, mode, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  });
  c.Write("Parent after, child " + std::to_string(result));
  c.WriteLine();
  c.Write("Key? ");
  c.WriteLine("CHR " + std::to_string(c.ReadKey()));
}

// Leaves its cursor on a row it wrote, as the file-missing screen does.
void Child(Console& c) {
  c.TextColor(10);
  c.Write("Child 1");
  c.GotoXY(1, 3);
  c.Write("Child 3");
  c.GotoXY(1, 3);
  orvanta::EndProgram(7);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  return orvanta::terminal::RunTextProgram([&](Console& c) {
    if (mode == "scroll") return Scroll(c);
    if (mode == "sleep") return Sleep(c);
    if (mode == "spawn") return Spawn(c);
    if (mode == "child") return Child(c);
    if (mode == "throw") {
      c.Write("Throwing");
      throw std::runtime_error("probe failure");
    }
    Probe(c);
  });
}
