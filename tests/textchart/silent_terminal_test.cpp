// SPDX-License-Identifier: GPL-2.0-or-later
// orvant25 on a pseudo-terminal whose other end answers no query, as a terminal that
// knows none of them: without a display it shows the chart as text, having waited for
// answers no longer than the bound, and any key ends it with exit code 0.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/person_file.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Runs the program in a child process on an 80 by 25 pseudo-terminal and times it from its request
// to its chart. The person file is written to a directory named after the process id before the
// fork, and the child makes that directory its own. The parent only reads, noting when ESC [ c and
// then a word of the chart first appear, and afterwards types one key and collects the exit
// status.
TEST(SilentTerminal, AutoShowsTheTextChartWithinTwoHundredMillisecondsOfAsking) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orv-silent-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    const auto record = orvanta::common::EncodePersonRecord("11071951xUnicorns R. Fictional");
    // The temporary stream closes at the end of this statement, so the record is complete before
    // the child starts.
    std::ofstream(dir / "25ORVAN.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()),
               static_cast<std::streamsize>(record.size()));
  }
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // _exit skips the exit handlers and buffered output copied from the test process.
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("COLORTERM");
    execl(ORVANT25, ORVANT25, static_cast<char*>(nullptr));
    _exit(127);
  }

  std::string seen;
  Clock::time_point asked{}, shown{};
  const Clock::time_point give_up = Clock::now() + std::chrono::seconds(10);
  while (shown == Clock::time_point{} && Clock::now() < give_up) {
    pollfd fd{master, POLLIN, 0};
    // The short timeout lets the loop recheck its deadline while the child is silent.
    if (poll(&fd, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    // Output is gathered because a sequence or word may be split between two reads.
    seen.append(buffer, static_cast<std::size_t>(n));
    if (asked == Clock::time_point{} && seen.find("\x1b[c") != std::string::npos) {
      asked = Clock::now();
    }
    if (seen.find("Intellectual") != std::string::npos) shown = Clock::now();
  }
  ASSERT_NE(asked, Clock::time_point{}) << "no device attributes request";
  ASSERT_NE(shown, Clock::time_point{}) << "no text chart";
  const auto waited = std::chrono::duration_cast<milliseconds>(shown - asked);
  RecordProperty("asked_to_shown_ms", static_cast<int>(waited.count()));
  EXPECT_LT(waited, milliseconds(200));

  ASSERT_EQ(write(master, "x", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  close(master);
  std::filesystem::remove_all(dir);
}

}  // namespace
