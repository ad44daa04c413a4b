// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string_view>

namespace orvanta::terminal {

namespace {

// State shared with the signal handlers: plain data, written before the handlers are
// installed or while they only read it.
struct SignalState {
  volatile sig_atomic_t break_requested = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t active = 0;        // restore still owed
  volatile sig_atomic_t handed_over = 0;   // a child program has the terminal
  volatile sig_atomic_t stopping = 0;      // the stop handler is between its stop and go
  volatile sig_atomic_t continues = 0;     // times the program went on after a stop
  volatile sig_atomic_t answers_owed = 0;  // answers to queries still on the way
  int input_fd = -1;
  int output_fd = -1;
  int wake_pipe[2] = {-1, -1};
  termios saved{};
  termios raw{};
  char restore[256] = {};
  std::size_t restore_length = 0;
  char overlay_ending[512] = {};
  std::size_t overlay_length = 0;
};
SignalState g_state;

std::terminate_handler g_previous_terminate = nullptr;

// How long a stop waits for a child that has the terminal to stop first (it may be in the
// middle of an image, which a terminal under load takes slowly).
constexpr int kChildStopMs = 3000;
constexpr int kChildStopPollMs = 10;

constexpr int kRestoreSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                   SIGSEGV, SIGBUS, SIGFPE,  SIGILL};

// Async-signal-safe: write only.
void WriteRaw(const char* bytes, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = write(g_state.output_fd, bytes + done, length - done);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
}

long ElapsedMs(const timespec& since) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

// Reads and drops what the terminal still owes to its queries, so that no answer comes
// after the program into the shell's input; keys typed meanwhile go with it. An answer to
// the device attributes query ends in "c" right after a number (the bytes before it may
// have been taken already). Async-signal-safe: poll, read and clock_gettime only.
void DrainAnswers() {
  if (g_state.answers_owed <= 0 || g_state.input_fd < 0) return;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  char before = 0;
  while (g_state.answers_owed > 0) {
    const long left_ms = TerminalSession::kAnswerDrainMs - ElapsedMs(start);
    if (left_ms <= 0) break;
    pollfd input{g_state.input_fd, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left_ms));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char bytes[256];
    const ssize_t n = read(g_state.input_fd, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      const bool after_number = (before >= '0' && before <= '9') || before == ';';
      if (bytes[i] == 'c' && after_number && g_state.answers_owed > 0) {
        g_state.answers_owed = g_state.answers_owed - 1;
      }
      before = bytes[i];
    }
  }
  g_state.answers_owed = 0;
}

// Async-signal-safe: write, poll, read and tcsetattr only.
void RestoreNow() {
  if (g_state.active == 0) return;
  g_state.active = 0;
  DrainAnswers();
  WriteRaw(g_state.overlay_ending, g_state.overlay_length);
  WriteRaw(g_state.restore, g_state.restore_length);
  tcsetattr(g_state.input_fd, TCSADRAIN, &g_state.saved);
}

void Wake() {
  if (g_state.wake_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_state.wake_pipe[1], &byte, 1);
  }
}

extern "C" void OnBreak(int) {
  const int saved_errno = errno;
  g_state.break_requested = 1;
  Wake();
  errno = saved_errno;
}

extern "C" void OnResize(int) {
  const int saved_errno = errno;
  g_state.resized = 1;
  Wake();
  errno = saved_errno;
}

// Restores the terminal, then dies of the signal as if it had not been caught.
extern "C" void OnFatalSignal(int sig) {
  RestoreNow();
  signal(sig, SIG_DFL);
  raise(sig);
}

void Install(int sig, void (*handler)(int), int flags, int also_held = 0);

// Going on after a stop: raw mode again, and the waits for keys wake up to draw the screen
// anew (the shell has written below it meanwhile). Async-signal-safe.
void GoOn() {
  tcsetattr(g_state.input_fd, TCSANOW, &g_state.raw);
  g_state.continues = g_state.continues + 1;
  Wake();
}

// Ctrl-Z or SIGTSTP: the terminal as the shell wants it, then stopped as if the signal had
// not been caught. A child that has the terminal restores it itself; it is stopped with
// this program (as Ctrl-Z stops the whole job), or it would go on without the terminal.
extern "C" void OnStop(int sig) {
  const int saved_errno = errno;
  const bool owned = g_state.active != 0 && g_state.handed_over == 0;
  if (owned) RestoreNow();
  Install(sig, SIG_DFL, 0);
  g_state.stopping = 1;
  if (g_state.handed_over != 0) {
    // The child gets the stop too and gives the terminal back before the shell takes it
    // (a child in the background could no longer restore it); this program's own signal
    // waits, held, meanwhile.
    kill(0, sig);
    for (int waited_ms = 0; waited_ms < kChildStopMs; waited_ms += kChildStopPollMs) {
      siginfo_t child{};
      if (waitid(P_ALL, 0, &child, WSTOPPED | WNOHANG | WNOWAIT) != 0 || child.si_pid != 0) break;
      const timespec pause{0, kChildStopPollMs * 1000000L};
      nanosleep(&pause, nullptr);
    }
  } else {
    raise(sig);  // held until unblocked below
  }
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, sig);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stopped here until continued
  Install(sig, OnStop, SA_RESTART, SIGCONT);
  if (owned) {
    g_state.active = 1;
    GoOn();
  }
  g_state.stopping = 0;
  errno = saved_errno;
}

// SIGCONT after a stop that did not pass the handler above (SIGSTOP): the terminal was
// left as it was, but the shell has written on it meanwhile. The continue of a stop by
// the handler above is its own (the signal may come on another thread before it is done).
extern "C" void OnContinue(int) {
  const int saved_errno = errno;
  if (g_state.stopping == 0 && g_state.active != 0 && g_state.handed_over == 0) GoOn();
  errno = saved_errno;
}

extern "C" void RestoreAtExit() {
  RestoreNow();
}

void OnTerminate() {
  RestoreNow();
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

void DrainWakePipe() {
  char drained[64];
  while (g_state.wake_pipe[0] >= 0 && read(g_state.wake_pipe[0], drained, sizeof drained) > 0) {
  }
}

void ForgetBreak() {
  DrainWakePipe();
  g_state.break_requested = 0;
}

// Holds off the signals whose handlers send the restore bytes, for as long as it lives.
class RestoreSignalsHeld {
 public:
  RestoreSignalsHeld() {
    sigset_t block;
    sigemptyset(&block);
    for (const int sig : kRestoreSignals) sigaddset(&block, sig);
    sigaddset(&block, SIGTSTP);
    sigprocmask(SIG_BLOCK, &block, &old_);
  }
  ~RestoreSignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  RestoreSignalsHeld(const RestoreSignalsHeld&) = delete;
  RestoreSignalsHeld& operator=(const RestoreSignalsHeld&) = delete;

 private:
  sigset_t old_;
};

void StoreRestore(std::string_view bytes) {
  const std::size_t n = std::min(bytes.size(), sizeof g_state.restore);
  std::memcpy(g_state.restore, bytes.data(), n);
  g_state.restore_length = n;
}

void Install(int sig, void (*handler)(int), int flags, int also_held) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  if (also_held != 0) sigaddset(&action.sa_mask, also_held);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

}  // namespace

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

TerminalSession::TerminalSession(int input_fd, int output_fd) {
  if (g_state.wake_pipe[0] < 0 && pipe(g_state.wake_pipe) == 0) {
    for (const int fd : g_state.wake_pipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  ForgetBreak();  // one of an earlier session must not end this one
  Install(SIGINT, OnBreak, SA_RESTART);
  if (input_fd < 0 || tcgetattr(input_fd, &g_state.saved) != 0) return;

  g_state.input_fd = input_fd;
  g_state.output_fd = output_fd;
  termios raw = g_state.saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON);
  if (output_fd >= 0) raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  // Ctrl-C stays the break key, even while nothing reads input; the frame being written
  // when it comes is not cut off in the middle of an escape sequence.
  raw.c_lflag |= ISIG | NOFLSH;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Ctrl-Z suspends, as in any program run from a shell; Ctrl-\ is a key.
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  g_state.raw = raw;
  g_state.restore_length = 0;
  g_state.overlay_length = 0;
  g_state.answers_owed = 0;
  g_state.handed_over = 0;
  g_state.active = 1;
  tcsetattr(input_fd, TCSADRAIN, &raw);

  for (const int sig : kRestoreSignals) Install(sig, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  Install(SIGTSTP, OnStop, SA_RESTART, SIGCONT);
  Install(SIGCONT, OnContinue, SA_RESTART);
  g_state.resized = 0;
  Install(SIGWINCH, OnResize, SA_RESTART);
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    std::atexit(RestoreAtExit);
    at_exit_registered = true;
  }
  g_previous_terminate = std::set_terminate(OnTerminate);
}

TerminalSession::~TerminalSession() {
  Restore();
  Install(SIGINT, SIG_DFL, 0);
  Install(SIGWINCH, SIG_DFL, 0);
}

void TerminalSession::SetRestoreSequence(const std::string& bytes) {
  // The restoring signals wait while the buffer changes, so a handler sees it whole.
  const RestoreSignalsHeld held;
  StoreRestore(bytes);
}

void TerminalSession::WriteFrame(std::string_view frame, const std::string& ending) {
  const RestoreSignalsHeld held;
  WriteAll(g_state.output_fd, frame);
  StoreRestore(ending);
}

void TerminalSession::Restore() {
  if (g_state.active == 0) return;
  RestoreNow();
  for (const int sig : kRestoreSignals) Install(sig, SIG_DFL, 0);
  Install(SIGTSTP, SIG_DFL, 0);
  Install(SIGCONT, SIG_DFL, 0);
  std::set_terminate(g_previous_terminate);
}

void TerminalSession::Suspend() {
  if (g_state.active == 0) return;
  g_state.handed_over = 1;
  tcsetattr(g_state.input_fd, TCSADRAIN, &g_state.saved);
}

void TerminalSession::Resume() {
  if (g_state.active != 0) tcsetattr(g_state.input_fd, TCSADRAIN, &g_state.raw);
  g_state.handed_over = 0;
  ForgetBreak();
}

void TerminalSession::SetOverlayEnding(std::string_view bytes) {
  const RestoreSignalsHeld held;
  const std::size_t n = std::min(bytes.size(), sizeof g_state.overlay_ending);
  if (n > 0) std::memcpy(g_state.overlay_ending, bytes.data(), n);
  g_state.overlay_length = n;
}

void TerminalSession::ExpectAnswer() {
  const RestoreSignalsHeld held;
  g_state.answers_owed = g_state.answers_owed + 1;
}

void TerminalSession::AnswerArrived() {
  const RestoreSignalsHeld held;
  if (g_state.answers_owed > 0) g_state.answers_owed = g_state.answers_owed - 1;
}

void TerminalSession::WriteUnbroken(int fd, std::string_view bytes) {
  const RestoreSignalsHeld held;
  WriteAll(fd, bytes);
}

int TerminalSession::Continues() {
  return g_state.continues;
}

void TerminalSession::DrainWake() {
  DrainWakePipe();
}

bool TerminalSession::BreakRequested() {
  return g_state.break_requested != 0;
}

bool TerminalSession::TakeResize() {
  DrainWakePipe();
  const bool resized = g_state.resized != 0;
  g_state.resized = 0;
  return resized;
}

int TerminalSession::WakeFd() {
  return g_state.wake_pipe[0];
}

}  // namespace orvanta::terminal
