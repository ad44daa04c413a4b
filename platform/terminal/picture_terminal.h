// SPDX-License-Identifier: GPL-2.0-or-later
// The chart's graphics in the terminal the program was started from, as pictures in the
// best protocol the terminal speaks (kitty graphics, iTerm2 inline images or sixel), with
// the terminal's keys.
//
// Detection asks the terminal in one write whether it takes kitty graphics (a query that
// shows nothing), for its primary device attributes (and, when the terminal driver does
// not know them, its text area and cell size in pixels), and waits for the attributes'
// answer at most kAnswerTimeout; every terminal answers that one, after the others. A
// kitty answer means kitty; else the environment's guess of iTerm2 (which cannot be
// asked) means iTerm2; else attribute 4 means sixel. Keys typed meanwhile are kept for the
// program, and answers coming later are taken out of the input as they come.
//
// The image stands at the program's start row: opening makes room below the cursor for
// the rows the image covers (scrolling the terminal as command output would) and keeps
// that place; every image is drawn there. An image goes out only when what it shows
// changed (the page, or the colour of a palette entry the page uses): the whole picture
// for a new page, and for new colours only the parts of the picture that show them (a
// small picture over each, see PictureEncoder::EncodeRecolour); and only once the
// terminal has taken the one before: each image is followed by an attributes request,
// and the next image waits for its answer (or, from a terminal that never answers, for
// kSilentTerminalPace; and so from one whose answer is kImageTimeout overdue, until it
// answers again). Images asked for meanwhile collapse into the latest. A resize
// (SIGWINCH) fits the picture to the new text area and draws it again. Closing
// clears the image and leaves the cursor at the start row, shown, in text as before.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/keyboard.h"
#include "platform/graphics/graphics_device.h"
#include "platform/terminal/picture_encoder.h"
#include "platform/terminal/picture_services.h"
#include "platform/terminal/terminal_input.h"

namespace orvanta::terminal {

class PictureTerminal final : public graphics::GraphicsDevice, public console::KeyboardDevice {
 public:
  using Millis = TerminalInput::Millis;
  // A terminal that answers nothing gets the text chart within 200 ms of the request.
  static constexpr Millis kAnswerTimeout{100};
  // The wait for the first answers when the environment names a terminal with pictures,
  // which almost surely answers, if late: kitty just opened on a busy machine took over
  // 150 ms, and a late answer would cost the pictures for the whole run.
  static constexpr Millis kGuessedAnswerTimeout{2000};
  // How long an answering terminal may take to show an image before the next one goes.
  static constexpr Millis kImageTimeout{2000};
  static constexpr Millis kSilentTerminalPace{100};

  struct Config {
    int input_fd = 0;
    int output_fd = 1;
    std::vector<KeySequence> keys;
    int wake_fd = -1;                       // readable once a break arrives (or -1)
    std::function<bool()> break_requested;  // whether Ctrl-C was pressed
    // The protocol to use whatever the terminal answers; nothing: the one it answers for.
    std::optional<PictureProtocol> forced;
    // The protocols the environment suggests, best first (see protocol_guess.h).
    std::vector<PictureProtocol> guessed;
    // Whether to ask for kitty graphics (not where the query would show as text).
    bool ask_kitty = true;
  };

  explicit PictureTerminal(Config config);
  ~PictureTerminal() override;
  PictureTerminal(const PictureTerminal&) = delete;
  PictureTerminal& operator=(const PictureTerminal&) = delete;

  // Asks the terminal once (later calls give the same answer); blocks up to kAnswerTimeout
  // (kGuessedAnswerTimeout when the environment guessed a protocol).
  bool DisplayAvailable() override;
  // Makes room for the image at the cursor's row and hides the cursor; false when the
  // terminal shows no pictures. Blocks as DisplayAvailable on the first call.
  bool Open() override;
  // Sends the image when it changed and the terminal took the last one; otherwise keeps it
  // for later. Blocks only while the terminal takes in one image.
  void Present(const graphics::Page& page, const graphics::Palette& palette) override;
  // Where the protocol has pictures that play by themselves (iTerm2's animated GIFs), the
  // blink's first step after this sends its parts as such pictures, once; its later steps
  // send nothing. Its end sends the parts in the colour of that moment.
  void SetBlink(const std::optional<graphics::Blink>& blink) override;
  // Clears the image and shows the cursor at the start row; waits up to
  // TerminalSession::kAnswerDrainMs for the answers still owed, so that none reaches the
  // shell. Any other ending (a signal, a stop) clears the image too, through the session;
  // after a stop the image is drawn again at the cursor's row.
  void Close() override;

  // Key reads also send a kept image as soon as the terminal is ready for it.
  bool KeyWaiting() override;
  console::Key WaitKey() override;
  // Waits on the input for a key (a break, the input's end) for up to timeout, sending a
  // kept image when the terminal is ready for it; the wait ends as the key arrives.
  bool WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) override;
  bool BreakRequested() override { return config_.break_requested && config_.break_requested(); }
  bool AtEndOfInput() override;

  // What detection learnt: whether the terminal answered, and the image's layout.
  bool answered() const { return answered_; }
  const ImageLayout& layout() const { return layout_; }
  // The protocol chosen, once DisplayAvailable is true.
  PictureProtocol protocol() const { return protocol_; }
  int images_sent() const { return images_sent_; }

 private:
  void Detect();
  // What takes the picture away and leaves the terminal as it was.
  std::string Ending() const;
  // Reads what arrives within timeout_ms (-1: until something does) and takes the answers.
  void Pump(int timeout_ms);
  bool Waiting();  // an image is out and not yet taken
  // Whether the terminal answers (it did, and no answer is overdue).
  bool Answering();
  bool PageChanged() const;  // from the last whole picture
  bool Changed() const;      // from what the screen shows
  // Whether the change from the shown palette to the wanted one is a step of blink_ alone.
  bool BlinkStepOnly() const;
  void SendIfDue();
  void MakeRoom();
  // Asks the terminal for its text area's pixels, when its driver does not know them.
  void AskForPixels();
  // The text area as the driver or the terminal's last answers tell it.
  TextArea Area() const;
  // Fits the picture to the text area again; a new size takes the old picture away and
  // sends the page anew.
  void Refit();
  void Continue();
  std::optional<Millis> SendDeadline();

  Config config_;
  TerminalInput input_;
  PictureProtocol protocol_ = PictureProtocol::kSixel;
  std::unique_ptr<PictureEncoder> encoder_;
  bool detected_ = false;
  bool usable_ = false;
  bool answered_ = false;
  bool stalled_ = false;  // an answer is overdue
  bool open_ = false;
  bool ended_ = false;
  ImageLayout layout_;
  bool sixel_reported_ = false;  // by the last answer
  bool kitty_answered_ = false;  // a kitty graphics answer came
  int answers_received_ = 0;
  int answers_owed_ = 0;
  Millis sent_at_{0};
  int images_sent_ = 0;
  int continues_seen_ = 0;
  int size_answers_seen_ = 0;
  bool have_wanted_ = false;
  std::optional<graphics::Blink> blink_;
  Millis blink_start_{0};
  bool blink_playing_ = false;  // the terminal plays blink_ by itself
  bool have_sent_ = false;
  std::unique_ptr<graphics::Page> wanted_page_;
  graphics::Palette wanted_palette_{};
  std::unique_ptr<graphics::Page> sent_page_;  // of the last whole picture
  graphics::Palette base_palette_{};           // of the last whole picture
  graphics::Palette shown_palette_{};          // with the recolourings drawn since
  std::string out_;
};

// The terminal RunTextProgram runs on as a picture display (forced: in that protocol
// whatever the terminal answers), with the environment's guess from services (null: no
// guess, so iTerm2 only when forced); nothing when the program runs as plain lines
// (standard input or output not a terminal) or outside RunTextProgram.
std::unique_ptr<PictureTerminal> MakePictureTerminal(std::optional<PictureProtocol> forced,
                                                     PictureServices* services);

}  // namespace orvanta::terminal
