// SPDX-License-Identifier: GPL-2.0-or-later
// Starts each of several commands in turn, round after round, and prints each one's median
// and 90th percentile wall time from spawn to exit, in microseconds: the commands share every
// moment of the machine's load alike. Their output goes to /dev/null.
//   alternate_runs ROUNDS COMMAND... ("--" between commands)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: alternate_runs ROUNDS COMMAND [-- COMMAND]...\n");
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  std::vector<std::vector<char*>> commands(1);
  for (int n = 2; n < argc; ++n) {
    if (std::string(argv[n]) == "--") {
      commands.emplace_back();
    } else {
      commands.back().push_back(argv[n]);
    }
  }
  for (auto& command : commands) command.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<std::vector<double>> times(commands.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      const auto start = std::chrono::steady_clock::now();
      pid_t pid = 0;
      if (posix_spawn(&pid, commands[c][0], &actions, nullptr, commands[c].data(), environ) != 0) {
        std::perror(commands[c][0]);
        return 2;
      }
      int status = 0;
      waitpid(pid, &status, 0);
      const auto end = std::chrono::steady_clock::now();
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", commands[c][0]);
        return 2;
      }
      times[c].push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::vector<double>& t = times[c];
    std::sort(t.begin(), t.end());
    std::printf("%.0f %.0f\n", t[t.size() / 2], t[t.size() * 9 / 10]);
  }
  return 0;
}
