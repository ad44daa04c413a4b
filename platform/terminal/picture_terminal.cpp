// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/picture_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/terminal/terminal_session.h"
#include "platform/terminal/text_terminal.h"

namespace orvanta::terminal {

namespace {

constexpr const char* kAttributesRequest = "\x1b[c";
constexpr const char* kTextAreaRequest = "\x1b[14t";
constexpr const char* kCellSizeRequest = "\x1b[16t";
// The largest sixel image the terminal takes (XTSMGRAPHICS, read the sixel geometry). A
// terminal that does not answer it may still have a limit: xterm does not, and shows no
// image wider or taller than 1000 pixels unless told otherwise (its maxGraphicSize).
constexpr const char* kSixelGeometryRequest = "\x1b[?2;1S";
constexpr TextAreaPx kSixelGeometryUnanswered{1000, 1000};
// A kitty graphics query: a one-pixel picture that is checked and never stored or shown.
constexpr const char* kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// A terminal that knows neither query may show its text; the start row is cleared after.
constexpr const char* kClearStartRow = "\r\x1b[K";
constexpr const char* kSaveCursor =
    "\x1b"
    "7";
constexpr const char* kRestoreCursor =
    "\x1b"
    "8";
constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";
constexpr const char* kClearToEnd = "\x1b[J";
// No EGA value: a palette entry so marked differs from every colour.
constexpr std::uint8_t kNoColour = 0xFF;

PictureTerminal::Millis Now() {
  return std::chrono::duration_cast<PictureTerminal::Millis>(
      std::chrono::steady_clock::now().time_since_epoch());
}

int TimeoutMs(PictureTerminal::Millis deadline) {
  return static_cast<int>(std::max<long>(0, (deadline - Now()).count()) + 1);
}

TextArea AreaOf(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_xpixel, ws.ws_ypixel, ws.ws_row, ws.ws_col};
}

bool PixelsKnown(const TextArea& area) {
  return area.width_px > 0 && area.height_px > 0;
}

bool Guessed(const std::vector<PictureProtocol>& guessed, PictureProtocol protocol) {
  return std::find(guessed.begin(), guessed.end(), protocol) != guessed.end();
}

}  // namespace

PictureTerminal::PictureTerminal(Config config)
    : config_(std::move(config)),
      input_(config_.keys),
      wanted_page_(std::make_unique<graphics::Page>()),
      sent_page_(std::make_unique<graphics::Page>()) {}

PictureTerminal::~PictureTerminal() {
  Close();
}

void PictureTerminal::Pump(int timeout_ms) {
  if (!ended_) {
    pollfd fds[2] = {{config_.input_fd, POLLIN, 0}, {config_.wake_fd, POLLIN, 0}};
    const nfds_t count = config_.wake_fd >= 0 ? 2 : 1;
    const int ready = poll(fds, count, timeout_ms);
    if (ready > 0 && count == 2 && (fds[1].revents & POLLIN) != 0) TerminalSession::DrainWake();
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
      char buffer[256];
      const ssize_t n = read(config_.input_fd, buffer, sizeof buffer);
      if (n > 0) {
        input_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), Now());
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        ended_ = true;
        input_.Finish();
      }
    }
  }
  input_.Expire(Now());
  while (input_.HasGraphicsAnswer()) {
    if (input_.PopGraphicsAnswer().ends_with(";OK")) kitty_answered_ = true;
  }
  while (input_.HasAttributes()) {
    sixel_reported_ = input_.PopAttributes().Sixel();
    answered_ = true;
    stalled_ = false;  // it answers again
    ++answers_received_;
    if (answers_owed_ > 0) --answers_owed_;
    TerminalSession::AnswerArrived();
  }
  if (TerminalSession::Continues() != continues_seen_) Continue();
  if (TerminalSession::TakeResize()) {
    AskForPixels();
    Refit();
  }
  if (input_.size_answers() != size_answers_seen_) {
    size_answers_seen_ = input_.size_answers();
    if (detected_) Refit();
  }
  SendIfDue();
}

void PictureTerminal::AskForPixels() {
  // Their answers refit the picture once more when they come.
  if (!PixelsKnown(AreaOf(config_.output_fd))) {
    TerminalSession::WriteUnbroken(config_.output_fd,
                                   std::string(kTextAreaRequest) + kCellSizeRequest);
  }
}

TextArea PictureTerminal::Area() const {
  TextArea area = AreaOf(config_.output_fd);
  if (!PixelsKnown(area)) {
    if (input_.text_area()) {
      area.width_px = input_.text_area()->width_px;
      area.height_px = input_.text_area()->height_px;
    } else if (input_.cell_size() && area.columns > 0) {
      area.width_px = input_.cell_size()->width_px * area.columns;
      area.height_px = input_.cell_size()->height_px * area.rows;
    }
  }
  if (protocol_ == PictureProtocol::kSixel) {
    const TextAreaPx largest = input_.sixel_geometry().value_or(kSixelGeometryUnanswered);
    area.largest_width_px = largest.width_px;
    area.largest_height_px = largest.height_px;
  }
  return area;
}

void PictureTerminal::Refit() {
  const ImageLayout layout = FitImage(Area());
  if (layout == layout_) return;
  layout_ = layout;
  if (!open_) return;
  // The picture of the old size goes, and the new one gets its rows from the start row.
  TerminalSession::WriteUnbroken(config_.output_fd,
                                 encoder_->RemoveSequence() + kRestoreCursor + kClearToEnd);
  MakeRoom();
  have_sent_ = false;
}

void PictureTerminal::Detect() {
  std::string request;
  const bool size_known = PixelsKnown(AreaOf(config_.output_fd));
  if (!size_known) request += std::string(kTextAreaRequest) + kCellSizeRequest;
  const bool ask_kitty = !config_.forced && config_.ask_kitty;
  if (ask_kitty) request += kKittyQuery;
  if (!config_.forced || *config_.forced == PictureProtocol::kSixel) {
    request += kSixelGeometryRequest;
  }
  request += kAttributesRequest;
  WriteAll(config_.output_fd, request);
  ++answers_owed_;
  TerminalSession::ExpectAnswer();
  const int before = answers_received_;
  const Millis deadline =
      Now() + (config_.guessed.empty() ? kAnswerTimeout : kGuessedAnswerTimeout);
  while (answers_received_ == before && !ended_ && !BreakRequested() && Now() < deadline) {
    Pump(TimeoutMs(deadline) - 1);
  }
  if (ask_kitty) TerminalSession::WriteUnbroken(config_.output_fd, kClearStartRow);
  const bool answered_in_time = answers_received_ > before;
  size_answers_seen_ = input_.size_answers();
  if (config_.forced) {
    protocol_ = *config_.forced;
    usable_ = true;
  } else if (kitty_answered_) {
    protocol_ = PictureProtocol::kKitty;
    usable_ = true;
  } else if (answered_in_time && Guessed(config_.guessed, PictureProtocol::kIterm)) {
    protocol_ = PictureProtocol::kIterm;
    usable_ = true;
  } else {
    protocol_ = PictureProtocol::kSixel;
    usable_ = answered_in_time && sixel_reported_;
  }
  layout_ = FitImage(Area());
  if (usable_) encoder_ = MakePictureEncoder(protocol_);
  usable_ = encoder_ != nullptr;
}

std::string PictureTerminal::Ending() const {
  return encoder_->RemoveSequence() + kRestoreCursor + kClearToEnd + kShowCursor;
}

bool PictureTerminal::DisplayAvailable() {
  if (!detected_) {
    detected_ = true;
    Detect();
  }
  return usable_;
}

bool PictureTerminal::Open() {
  if (open_) return true;
  if (!DisplayAvailable()) return false;
  MakeRoom();
  open_ = true;
  have_sent_ = false;
  have_wanted_ = false;
  continues_seen_ = TerminalSession::Continues();
  // Any ending from here on (a signal, a stop) takes the image away as Close does.
  TerminalSession::SetOverlayEnding(Ending());
  return true;
}

void PictureTerminal::MakeRoom() {
  // Line feeds scroll the terminal when the rows below the cursor are too few; the
  // cursor then goes back up to the start row, which is where every image is drawn.
  const std::string room = std::string(kHideCursor) + "\r" +
                           std::string(static_cast<std::size_t>(layout_.rows), '\n') + "\x1b[" +
                           std::to_string(layout_.rows) + "A" + kSaveCursor;
  TerminalSession::WriteUnbroken(config_.output_fd, room);
}

void PictureTerminal::Continue() {
  continues_seen_ = TerminalSession::Continues();
  if (!open_) return;
  // The stop took the image away and read the answers owed; the shell wrote below the
  // start row meanwhile, so the image goes again at the cursor's row now. The terminal may
  // have been resized meanwhile, and no signal tells of that (it went to the shell, then
  // in front): the picture is fitted anew.
  answers_owed_ = 0;
  AskForPixels();
  layout_ = FitImage(Area());
  MakeRoom();
  have_sent_ = false;
  sent_at_ = Millis{0};
}

void PictureTerminal::Present(const graphics::Page& page, const graphics::Palette& palette) {
  if (!open_) return;
  *wanted_page_ = page;
  wanted_palette_ = palette;
  have_wanted_ = true;
  Pump(0);
}

bool PictureTerminal::Answering() {
  if (answered_ && !stalled_ && answers_owed_ > 0 && images_sent_ > 0 &&
      Now() - sent_at_ >= kImageTimeout) {
    // An answer overdue: the terminal stopped answering. Its images go at the pace of one
    // that never answered, and nothing waits for the answers it owes; one that comes
    // later still counts (and the terminal answers again).
    stalled_ = true;
    for (; answers_owed_ > 0; --answers_owed_) TerminalSession::AnswerArrived();
  }
  return answered_ && !stalled_;
}

bool PictureTerminal::Waiting() {
  if (images_sent_ == 0) return false;
  if (Answering()) return answers_owed_ > 0 && Now() - sent_at_ < kImageTimeout;
  return Now() - sent_at_ < kSilentTerminalPace;
}

bool PictureTerminal::PageChanged() const {
  return !have_sent_ ||
         std::memcmp(wanted_page_->data(), sent_page_->data(), wanted_page_->size()) != 0;
}

bool PictureTerminal::Changed() const {
  return PageChanged() || ChangedEntries(*wanted_page_, shown_palette_, wanted_palette_) != 0;
}

bool PictureTerminal::BlinkStepOnly() const {
  if (!blink_) return false;
  const auto entry = static_cast<std::size_t>(blink_->entry);
  const unsigned changed = ChangedEntries(*wanted_page_, shown_palette_, wanted_palette_);
  return changed == (1u << entry) && std::find(blink_->ega_values.begin(), blink_->ega_values.end(),
                                               wanted_palette_[entry]) != blink_->ega_values.end();
}

void PictureTerminal::SetBlink(const std::optional<graphics::Blink>& blink) {
  const bool was_playing = blink_playing_;
  const int entry = blink_ ? blink_->entry : 0;
  blink_ = blink;
  blink_start_ = Now();
  blink_playing_ = false;
  if (!was_playing) return;
  // The terminal plays the blink on: the entry's colour of now goes as a still picture
  // (or, when a blink follows at once, as its own playing picture).
  shown_palette_[static_cast<std::size_t>(entry)] = kNoColour;
  if (open_) Pump(0);
}

void PictureTerminal::SendIfDue() {
  if (!open_ || !have_wanted_ || Waiting() || !Changed()) return;
  out_.clear();
  out_ += kRestoreCursor;
  bool sent = false;
  if (have_sent_ && !PageChanged() && BlinkStepOnly()) {
    if (blink_playing_) {
      shown_palette_ = wanted_palette_;  // the terminal shows this step by itself
      return;
    }
    const auto steps = static_cast<std::size_t>((Now() - blink_start_) / blink_->step);
    blink_playing_ = encoder_->EncodeBlink(*wanted_page_, wanted_palette_, *blink_,
                                           steps % blink_->ega_values.size(), layout_, out_);
    sent = blink_playing_;
  }
  // The same page in other colours: only the parts that change, where the encoder can.
  if (!sent &&
      (PageChanged() || !encoder_->EncodeRecolour(*wanted_page_, base_palette_, shown_palette_,
                                                  wanted_palette_, layout_, out_))) {
    out_.resize(std::string_view(kRestoreCursor).size());
    encoder_->Encode(*wanted_page_, wanted_palette_, layout_, out_);
    *sent_page_ = *wanted_page_;
    base_palette_ = wanted_palette_;
    blink_playing_ = false;
  }
  out_ += kAttributesRequest;
  TerminalSession::WriteUnbroken(config_.output_fd, out_);
  ++answers_owed_;
  // A terminal that never answered is not waited for at the end.
  if (Answering()) TerminalSession::ExpectAnswer();
  ++images_sent_;
  sent_at_ = Now();
  shown_palette_ = wanted_palette_;
  have_sent_ = true;
}

std::optional<PictureTerminal::Millis> PictureTerminal::SendDeadline() {
  if (!open_ || !have_wanted_ || !Waiting() || !Changed()) return std::nullopt;
  return sent_at_ + (Answering() ? kImageTimeout : kSilentTerminalPace);
}

void PictureTerminal::Close() {
  if (!open_) return;
  open_ = false;
  const Millis deadline = Now() + Millis(TerminalSession::kAnswerDrainMs);
  while (Answering() && answers_owed_ > 0 && !ended_ && Now() < deadline) {
    Pump(TimeoutMs(deadline) - 1);
  }
  TerminalSession::WriteUnbroken(config_.output_fd, Ending());
  TerminalSession::SetOverlayEnding({});
}

bool PictureTerminal::KeyWaiting() {
  if (!input_.HasKey()) {
    Pump(0);
  } else {
    SendIfDue();
  }
  return input_.HasKey();
}

console::Key PictureTerminal::WaitKey() {
  for (;;) {
    if (input_.HasKey()) return input_.PopKey();
    if (BreakRequested()) return console::Key::Char(console::keys::kCtrlC);
    if (ended_) return console::Key::Char(console::keys::kEsc);
    std::optional<Millis> deadline = input_.Deadline();
    if (const auto send = SendDeadline()) deadline = deadline ? std::min(*deadline, *send) : *send;
    Pump(deadline ? TimeoutMs(*deadline) : -1);
  }
}

bool PictureTerminal::WaitForKey(clock::Clock& /*clock*/, std::chrono::microseconds timeout) {
  const Millis deadline = Now() + std::chrono::ceil<Millis>(timeout);
  for (;;) {
    if (KeyWaiting() || ended_ || BreakRequested()) return true;
    const Millis now = Now();
    if (now >= deadline) return false;
    Millis until = deadline;
    if (const auto pending = input_.Deadline()) until = std::min(until, *pending);
    if (const auto send = SendDeadline()) until = std::min(until, *send);
    Pump(static_cast<int>(std::max<long>(0, (until - now).count())));
  }
}

bool PictureTerminal::AtEndOfInput() {
  if (!ended_ && !input_.HasKey()) Pump(0);
  return ended_ && !input_.HasKey();
}

std::unique_ptr<PictureTerminal> MakePictureTerminal(std::optional<PictureProtocol> forced,
                                                     PictureServices* services) {
  const TerminalCaps* caps = RunningTerminalCaps();
  if (caps == nullptr) return nullptr;
  // The Linux console shows the text of a kitty query: it knows no such strings.
  const char* term = std::getenv("TERM");
  PictureTerminal::Config config{
      STDIN_FILENO,
      STDOUT_FILENO,
      caps->keys,
      TerminalSession::WakeFd(),
      &TerminalSession::BreakRequested,
      forced,
      services != nullptr ? services->GuessProtocols(environ) : std::vector<PictureProtocol>(),
      term == nullptr || std::string_view(term) != "linux"};
  return std::make_unique<PictureTerminal>(std::move(config));
}

}  // namespace orvanta::terminal
