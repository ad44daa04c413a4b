// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/text_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/console/run_program.h"
#include "platform/terminal/handover.h"
#include "platform/terminal/plain_display.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_session.h"

namespace orvanta::terminal {

namespace {

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;
constexpr int kTooSmallExitCode = 1;
// How long a terminal gets to follow the request to resize itself.
constexpr auto kResizeWait = std::chrono::milliseconds(300);
constexpr auto kResizePoll = std::chrono::milliseconds(20);

struct TerminalSize {
  int columns = 0;
  int rows = 0;  // 0 and 0 when the terminal does not tell
  bool Fits() const {
    return (columns == 0 && rows == 0) ||
           (columns >= console::TextScreen::kColumns && rows >= console::TextScreen::kRows);
  }
};

// The terminal RunTextProgram is running in, for handing it to a child program.
struct ActiveTerminal {
  TerminalSession* session = nullptr;
  ScreenRenderer* renderer = nullptr;  // null when showing plain lines
  PlainDisplay* plain = nullptr;
  const TerminalCaps* caps = nullptr;  // null when showing plain lines
  bool plain_terminal = false;         // plain lines on a terminal that cannot move its cursor
  console::Console* console = nullptr;
};
ActiveTerminal* g_active = nullptr;

class ActiveScope {
 public:
  explicit ActiveScope(ActiveTerminal& active) : saved_(g_active) { g_active = &active; }
  ~ActiveScope() { g_active = saved_; }
  ActiveScope(const ActiveScope&) = delete;
  ActiveScope& operator=(const ActiveScope&) = delete;

 private:
  ActiveTerminal* saved_;
};

TerminalSize SizeOf(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_col, ws.ws_row};
}

// Asks a terminal smaller than the screen to grow to 80x25 (xterm's window operation;
// terminals without it ignore the request) and waits briefly for it.
bool EnsureScreenFits(int fd) {
  TerminalSize size = SizeOf(fd);
  if (size.Fits()) return true;
  WriteAll(fd, "\x1b[8;25;80t");
  for (auto waited = kResizePoll * 0; waited < kResizeWait; waited += kResizePoll) {
    std::this_thread::sleep_for(kResizePoll);
    size = SizeOf(fd);
    if (size.Fits()) return true;
  }
  const std::string message =
      "Orvanta needs a terminal of at least 80 columns and 25 rows (this one has " +
      std::to_string(size.columns) + " x " + std::to_string(size.rows) + ").\n";
  WriteAll(STDERR_FILENO, message);
  return false;
}

// The screen of a program that went on after a stop is drawn again at the cursor before
// anything else goes to the terminal, whether a key wait wakes or a frame comes first.
class ContinuingDisplay final : public console::TextDisplay {
 public:
  ContinuingDisplay(ScreenRenderer& renderer, std::function<void()> catch_up)
      : renderer_(renderer), catch_up_(std::move(catch_up)) {}
  void Present(const console::TextScreen& screen, console::CursorShape shape) override {
    catch_up_();
    renderer_.Present(screen, shape);
  }

 private:
  ScreenRenderer& renderer_;
  std::function<void()> catch_up_;
};

// A terminal whose type cannot move the cursor (TERM unset, empty or "dumb") still gives
// single keys without echo; the screen comes as plain lines, and the user is told why.
void TellNoCursorAddressing() {
  const char* term = std::getenv("TERM");
  const std::string why = term == nullptr ? "TERM is not set"
                          : *term == '\0' ? "TERM is empty"
                                          : "TERM=" + std::string(term);
  WriteAll(STDERR_FILENO, std::string(program_invocation_short_name) +
                              ": the terminal lacks cursor addressing (" + why +
                              "); the screen is shown as plain lines\n");
}

int RunPlain(const std::function<void(console::Console&)>& body) {
  const bool keys_from_terminal = isatty(kInputFd) != 0;
  if (keys_from_terminal && isatty(kOutputFd) != 0) TellNoCursorAddressing();
  // Keys from a terminal are read one at a time without echo; the output keeps its line ends.
  TerminalSession session(keys_from_terminal ? kInputFd : -1, -1);
  PlainDisplay display([](std::string_view bytes) { WriteAll(kOutputFd, bytes); });
  TerminalKeyboard device(kInputFd, FallbackKeySequences(), TerminalSession::WakeFd(),
                          &TerminalSession::BreakRequested);
  console::Keyboard keyboard(device);
  console::Console console(display, keyboard);
  ActiveTerminal active{
      &session, nullptr, &display, nullptr, keys_from_terminal && isatty(kOutputFd) != 0, &console};
  const ActiveScope scope(active);
  const int code = console::RunProgram(console, [&] { body(console); });
  display.Finish();
  return code;
}

}  // namespace

const TerminalCaps* RunningTerminalCaps() {
  return g_active != nullptr ? g_active->caps : nullptr;
}

bool RunningOnPlainTerminal() {
  return g_active != nullptr && g_active->plain_terminal;
}

int RunWithTerminalHandedOver(const std::function<int()>& child) {
  if (g_active == nullptr) return child();
  ActiveTerminal& active = *g_active;
  active.console->ShowPending();  // the child starts below what the program wrote
  if (active.plain != nullptr) active.plain->Finish();  // the child's lines start afresh
  if (active.renderer != nullptr) active.renderer->Suspend();
  active.session->Suspend();
  const auto take_back = [&] {
    active.session->Resume();
    if (active.renderer != nullptr) active.renderer->Resume();
  };
  int result = 0;
  try {
    result = child();
  } catch (...) {
    take_back();
    throw;
  }
  take_back();
  return result;
}

bool RunningScreenFits() {
  return g_active == nullptr || g_active->renderer == nullptr || EnsureScreenFits(kOutputFd);
}

int RunTextProgram(const std::function<void(console::Console&)>& body, bool exact_colours,
                   bool size_checked_by_body) {
  std::optional<TerminalCaps> caps;
  if (isatty(kInputFd) && isatty(kOutputFd)) caps = LoadTerminalCaps(kOutputFd);
  if (!caps) return RunPlain(body);
  if (exact_colours) caps->true_colour = TakesTrueColour(std::getenv("COLORTERM"));
  if (!size_checked_by_body && !EnsureScreenFits(kOutputFd)) return kTooSmallExitCode;

  TerminalSession session(kInputFd, kOutputFd);
  int continues_seen = TerminalSession::Continues();
  // Every frame leaves the bytes that end the program from where it stops.
  const ScreenRenderer* shown = nullptr;
  ScreenRenderer renderer(*caps, [&](std::string_view bytes) {
    session.WriteFrame(bytes, shown != nullptr ? shown->EndingSequence() : std::string());
  });
  shown = &renderer;
  session.SetRestoreSequence(renderer.RestoreSequence());
  const TerminalSize start_size = SizeOf(kOutputFd);
  renderer.Resize(start_size.columns, start_size.rows);
  renderer.Start();
  // A continue after a stop, and a resize, wake a wait for keys, which draws the screen
  // again at once.
  const auto catch_up = [&] {
    if (TerminalSession::Continues() != continues_seen) {
      continues_seen = TerminalSession::Continues();
      // A resize while the program was stopped sent it no signal (the shell was in front):
      // the size is read now in any case.
      TerminalSession::TakeResize();
      const TerminalSize size = SizeOf(kOutputFd);
      renderer.Continue(size.columns, size.rows);
      return;
    }
    if (!TerminalSession::TakeResize()) return;
    const TerminalSize size = SizeOf(kOutputFd);
    renderer.Resize(size.columns, size.rows);
  };
  ContinuingDisplay display(renderer, catch_up);
  TerminalKeyboard device(kInputFd, caps->keys, TerminalSession::WakeFd(),
                          &TerminalSession::BreakRequested, catch_up);
  console::Keyboard keyboard(device);
  console::Console console(display, keyboard);
  ActiveTerminal active{&session, &renderer, nullptr, &*caps, false, &console};
  const ActiveScope scope(active);
  int code = 0;
  try {
    code = console::RunProgram(console, [&] { body(console); });
    console.Present();
  } catch (...) {
    // What the program wrote before it failed stays on the terminal.
    try {
      console.Present();
    } catch (...) {
    }
    session.Restore();
    throw;
  }
  session.Restore();
  return code;
}

}  // namespace orvanta::terminal
