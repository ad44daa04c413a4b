// SPDX-License-Identifier: GPL-2.0-or-later
// Starts two programs in turn, RUNS times each after a warm-up, each start timed alone from
// its spawn to its end (standard output thrown away), and prints the two median times in
// microseconds: "FIGURE_US FLOOR_US". Alternating puts a busy moment of the machine on both.
//   alternate_starts RUNS FIGURE_PROGRAM [ARG]... -- FLOOR_PROGRAM [ARG]...
// Exits 2 when a program cannot be started or does not end with 0.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/common/compare.h"

extern char** environ;

namespace {

// The time of one start to its end, in microseconds; negative when it failed.
double TimeOneStart(char** argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? us : -1;
}

}  // namespace

int main(int argc, char** argv) {
  int split = 0;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) split = i;
  }
  if (argc < 5 || split == 0 || split + 1 >= argc) {
    std::fprintf(stderr, "usage: %s RUNS FIGURE_PROGRAM [ARG]... -- FLOOR_PROGRAM [ARG]...\n",
                 argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  argv[split] = nullptr;
  char** figure = argv + 2;
  char** floor = argv + split + 1;
  std::vector<double> figures, floors;
  for (int run = -10; run < runs; ++run) {  // the first ten warm up
    const double figure_us = TimeOneStart(figure), floor_us = TimeOneStart(floor);
    if (figure_us < 0 || floor_us < 0) {
      std::fprintf(stderr, "%s did not run to its end\n", figure_us < 0 ? figure[0] : floor[0]);
      return 2;
    }
    if (run < 0) continue;
    figures.push_back(figure_us);
    floors.push_back(floor_us);
  }
  std::printf("%.0f %.0f\n", orvanta::bench::MedianOf(figures), orvanta::bench::MedianOf(floors));
  return 0;
}
