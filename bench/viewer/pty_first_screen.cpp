// SPDX-License-Identifier: GPL-2.0-or-later
// A text program's first screen through a pseudo-terminal of 80 x 25, against the floor: a
// program that only writes the same bytes there. The first run of the program records the
// bytes of its first screen (everything until it has written nothing for 300 ms); then
// program and floor are started in turn, each timed from the start to the last bytes of
// that screen, and ended with Esc (the floor with a kill). No wait gives up early: the first
// bytes may take up to a minute to come on a busy machine.
//   pty_first_screen [--budget RATIO] RUNS PROGRAM [ARG]...   (in the program's working folder)
// Prints the median times and their ratio against the budget (default 2); exits 1 over it.
// Run it pinned to one core (taskset -c N): the programs it starts inherit the core.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The longest any wait for output lasts: far more than a screen takes on a busy machine.
constexpr int kPatientMs = 60000;

struct Child {
  pid_t pid = -1;
  int fd = -1;
};

// The floor: this program started again to write the file's bytes at once and wait.
constexpr const char* kWriteMode = "--write-screen";

int WriteScreen(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return 2;
  std::string bytes;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, n);
  std::fclose(file);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(1, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return 1;
    done += static_cast<std::size_t>(n);
  }
  pause();
  return 0;
}

// Starts argv in a new pseudo-terminal of 80 x 25 with TERM=xterm-256color.
Child Start(char** argv) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.pid = forkpty(&child.fd, nullptr, nullptr, &size);
  if (child.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    execvp(argv[0], argv);
    _exit(127);
  }
  return child;
}

// Reads from the child until `until` has come (or, with an empty one, until quiet_ms pass
// without output); returns what was read.
std::string ReadUntil(const Child& child, const std::string& until, int quiet_ms) {
  std::string seen;
  char buffer[65536];
  for (;;) {
    pollfd p{child.fd, POLLIN, 0};
    // Until the first bytes come, the quiet time does not count.
    const int ready = poll(&p, 1, until.empty() && !seen.empty() ? quiet_ms : kPatientMs);
    if (ready <= 0) break;
    const ssize_t n = read(child.fd, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
    if (!until.empty() && seen.size() >= until.size() &&
        seen.find(until, seen.size() > until.size() + static_cast<std::size_t>(n)
                             ? seen.size() - until.size() - static_cast<std::size_t>(n)
                             : 0) != std::string::npos) {
      break;
    }
  }
  return seen;
}

void End(Child& child) {
  [[maybe_unused]] const ssize_t n = write(child.fd, "\x1b", 1);
  // Let the program restore its terminal, then make sure it is gone.
  ReadUntil(child, "", 30);
  kill(child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  close(child.fd);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kWriteMode) == 0) return WriteScreen(argv[2]);
  double budget = 2;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--budget") == 0) {
    budget = std::atof(argv[2]);
    first = 3;
  }
  if (argc < first + 2 || budget <= 0) {
    std::fprintf(stderr, "usage: %s [--budget RATIO] RUNS PROGRAM [ARG]...\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[first]));
  char** program = argv + first + 1;
  Child first_run = Start(program);
  const std::string screen = ReadUntil(first_run, "", 500);
  End(first_run);
  if (screen.size() < 100) {
    std::fprintf(stderr, "%s wrote only %zu bytes\n", program[0], screen.size());
    return 2;
  }
  char screen_path[] = "/tmp/orvanta-first-screen.XXXXXX";
  const int screen_fd = mkstemp(screen_path);
  if (screen_fd < 0 ||
      write(screen_fd, screen.data(), screen.size()) != static_cast<ssize_t>(screen.size())) {
    std::fprintf(stderr, "cannot keep the screen's bytes in %s\n", screen_path);
    return 2;
  }
  close(screen_fd);
  std::string write_mode = kWriteMode;
  char* floor_argv[] = {argv[0], write_mode.data(), screen_path, nullptr};
  const std::string last_bytes =
      screen.substr(screen.size() - std::min<std::size_t>(64, screen.size()));
  std::vector<double> program_ms, floor_ms;
  for (int run = 0; run < runs; ++run) {
    for (const bool floor : {false, true}) {
      const auto start = Clock::now();
      Child child = Start(floor ? floor_argv : program);
      const std::string seen = ReadUntil(child, last_bytes, 0);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      End(child);
      if (seen.find(last_bytes) == std::string::npos) {
        std::fprintf(stderr, "run %d: the first screen did not come\n", run);
        unlink(screen_path);
        return 2;
      }
      (floor ? floor_ms : program_ms).push_back(ms);
    }
  }
  unlink(screen_path);
  const double p = Median(program_ms), f = Median(floor_ms), ratio = p / f;
  const char* name =
      std::strrchr(program[0], '/') != nullptr ? std::strrchr(program[0], '/') + 1 : program[0];
  std::printf(
      "%s first screen (%zu bytes): %.2f ms, floor %.2f ms: ratio %.2f (budget under %.3g): %s\n",
      name, screen.size(), p, f, ratio, budget, ratio < budget ? "within" : "OVER");
  return ratio < budget ? 0 : 1;
}
