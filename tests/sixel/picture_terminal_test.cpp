// SPDX-License-Identifier: GPL-2.0-or-later
// The sixel display against a scripted terminal on the other end of a socket pair:
// detection with its answers, the images it sends (decoded again), and when it sends them.
#include "platform/terminal/picture_terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/sixel/picture_decoder.h"
#include "tests/sixel/sixel_decoder.h"

namespace orvanta::terminal {
namespace {

namespace k = console::keys;
using console::Key;
using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kSixelAnswer = "\x1b[?62;4;22c";
constexpr const char* kAttributesRequest = "\x1b[c";

// The display on one end of a socket pair; the test is the terminal on the other.
struct TerminalRig {
  explicit TerminalRig(std::optional<PictureProtocol> forced = std::nullopt,
                       std::vector<PictureProtocol> guessed = {}) {
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    display = std::make_unique<PictureTerminal>(PictureTerminal::Config{
        fds[0], fds[0], FallbackKeySequences(), -1, {}, forced, std::move(guessed), true});
  }
  // On a pseudo-terminal in raw mode whose driver knows its cells: 80 x 25 of 8 x 16 pixels.
  struct WithCells {};
  TerminalRig(WithCells, PictureProtocol forced) {
    winsize size{25, 80, 640, 400};
    EXPECT_EQ(openpty(&fds[1], &fds[0], nullptr, nullptr, &size), 0);
    termios raw{};
    tcgetattr(fds[0], &raw);
    cfmakeraw(&raw);
    tcsetattr(fds[0], TCSANOW, &raw);
    display = std::make_unique<PictureTerminal>(
        PictureTerminal::Config{fds[0], fds[0], FallbackKeySequences(), -1, {}, forced, {}, true});
  }
  ~TerminalRig() {
    display.reset();
    close(fds[0]);
    close(fds[1]);
  }
  // The terminal types or answers.
  void Send(std::string_view bytes) {
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything the display has sent so far.
  std::string Received() {
    std::string bytes;
    pollfd fd{fds[1], POLLIN, 0};
    while (poll(&fd, 1, 0) > 0) {
      char buffer[65536];
      const ssize_t n = read(fds[1], buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
  // Detection answered with sixel, the display open, what it sent so far read.
  void OpenAnswered() {
    Send(kSixelAnswer);
    ASSERT_TRUE(display->DisplayAvailable());
    ASSERT_TRUE(display->Open());
    Received();
  }

  int fds[2] = {-1, -1};
  std::unique_ptr<PictureTerminal> display;
};

std::unique_ptr<graphics::Page> PageOf(std::uint8_t colour) {
  auto page = std::make_unique<graphics::Page>();
  page->fill(colour);
  return page;
}

TEST(PictureDetection, TheAnswersAndTheGuessDecide) {
  using P = PictureProtocol;
  constexpr const char* kKittyAnswer = "\x1b_Gi=31;OK\x1b\\";
  struct Case {
    const char* what;
    std::string answer;  // sent before detection asks
    std::optional<P> forced;
    std::vector<P> guessed;
    bool available;
    P protocol;  // when available
  };
  const Case cases[] = {
      {"sixel reported", kSixelAnswer, {}, {}, true, P::kSixel},
      {"no sixel", "\x1b[?62;1;6;22c", {}, {}, false, P::kSixel},
      {"no answer", "", {}, {}, false, P::kSixel},
      {"kitty answers OK", std::string(kKittyAnswer) + "\x1b[?62;22c", {}, {}, true, P::kKitty},
      {"kitty is better than sixel",
       std::string(kKittyAnswer) + kSixelAnswer,
       {},
       {},
       true,
       P::kKitty},
      {"a kitty error is no kitty",
       "\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62;22c",
       {},
       {},
       false,
       P::kSixel},
      {"kitty guessed but not answered", "\x1b[?62;22c", {}, {P::kKitty}, false, P::kSixel},
      {"iTerm2 guessed, the terminal answers",
       "\x1b[?62;4;22c",
       {},
       {P::kIterm, P::kSixel},
       true,
       P::kIterm},
      {"iTerm2 guessed, no answer", "", {}, {P::kIterm}, false, P::kSixel},
      // iTerm2 3.5 and later speak kitty graphics too, which keep the picture.
      {"iTerm2 guessed, kitty answers",
       std::string(kKittyAnswer) + "\x1b[?62;22c",
       {},
       {P::kIterm},
       true,
       P::kKitty},
      // The guess needs the picture module; iTerm2's pictures do not.
      {"--terminal=iterm with no guess and no answer", "", P::kIterm, {}, true, P::kIterm},
      {"--terminal=sixel with no sixel", "\x1b[?62;22c", P::kSixel, {}, true, P::kSixel},
      {"--terminal=sixel with no answer", "", P::kSixel, {}, true, P::kSixel},
      {"--terminal=kitty with no answer", "", P::kKitty, {}, true, P::kKitty},
      {"--terminal=iterm against a kitty answer", kKittyAnswer, P::kIterm, {}, true, P::kIterm},
  };
  for (const Case& c : cases) {
    TerminalRig rig(c.forced, c.guessed);
    rig.Send(c.answer);
    EXPECT_EQ(rig.display->DisplayAvailable(), c.available) << c.what;
    if (c.available) {
      EXPECT_EQ(rig.display->protocol(), c.protocol) << c.what;
    }
    const std::string asked = rig.Received();
    const std::size_t attributes_at = asked.find(kAttributesRequest);
    EXPECT_NE(attributes_at, std::string::npos) << c.what;
    // The kitty query goes before the attributes request, whose answer ends the wait.
    const std::size_t kitty_at = asked.find("\x1b_Gi=31,");
    EXPECT_EQ(kitty_at != std::string::npos, !c.forced) << c.what;
    if (kitty_at != std::string::npos) {
      EXPECT_LT(kitty_at, attributes_at) << c.what;
    }
    EXPECT_EQ(rig.display->DisplayAvailable(), c.available) << c.what << ", asked again";
    EXPECT_EQ(rig.Received(), "") << c.what << ": the terminal is asked once";
  }
}

TEST(PictureDetection, NoAnswerEndsTheWaitAtItsBoundAndAGuessWaitsLonger) {
  const struct {
    std::vector<PictureProtocol> guessed;
    milliseconds bound;
  } cases[] = {
      {{}, PictureTerminal::kAnswerTimeout},
      {{PictureProtocol::kSixel}, PictureTerminal::kGuessedAnswerTimeout},
  };
  static_assert(PictureTerminal::kGuessedAnswerTimeout > PictureTerminal::kAnswerTimeout);
  for (const auto& c : cases) {
    TerminalRig rig(std::nullopt, c.guessed);
    const auto start = SteadyClock::now();
    EXPECT_FALSE(rig.display->DisplayAvailable());
    const auto waited = SteadyClock::now() - start;
    EXPECT_GE(waited, c.bound);
    EXPECT_LT(waited, c.bound + milliseconds(1000));  // room for a busy machine
  }
}

TEST(PictureDetection, KeysTypedBeforeTheAnswerAreKept) {
  TerminalRig rig;
  rig.Send("x\x1b[B");
  rig.Send(kSixelAnswer);
  rig.Send("\x1bOP");  // F1 in the cursor-key mode, right behind the answer
  ASSERT_TRUE(rig.display->DisplayAvailable());
  EXPECT_TRUE(rig.display->KeyWaiting());
  EXPECT_EQ(rig.display->WaitKey(), Key::Char('x'));
  EXPECT_EQ(rig.display->WaitKey(), Key::Extended(k::kDown));
  EXPECT_EQ(rig.display->WaitKey(), Key::Extended(k::kF1));
  EXPECT_FALSE(rig.display->KeyWaiting());
}

TEST(PictureDetection, TheTextAreaAnswerSizesTheImage) {
  TerminalRig rig;  // a socket has no window size, so the display asks for the text area
  rig.Send("\x1b[4;200;320t");
  rig.Send(kSixelAnswer);
  ASSERT_TRUE(rig.display->DisplayAvailable());
  EXPECT_TRUE(rig.Received().starts_with("\x1b[14t"));
  EXPECT_EQ(rig.display->layout().width_px, 320);
  EXPECT_EQ(rig.display->layout().height_px, 175);
}

// A sixel picture is no larger than the terminal says it takes, and no larger than xterm's
// 1000 x 1000 when it says nothing (xterm does not, and shows nothing larger); kitty has
// no such limit. The question goes before the attributes request, whose answer ends the
// wait, and only where the answer may be sixel.
TEST(PictureDetection, ASixelPictureIsNoLargerThanTheTerminalTakes) {
  using P = PictureProtocol;
  struct Case {
    const char* what;
    std::string answer;  // before the attributes answer
    std::optional<P> forced;
    int width_px, height_px;
    bool asked;
  };
  const Case cases[] = {
      {"no answer: 1000 x 1000", "", {}, 1000, 546, true},
      {"up to 4096 x 4096", "\x1b[?2;0;4096;4096S", {}, 1600, 875, true},
      {"up to 800 x 480", "\x1b[?2;0;800;480S", {}, 800, 437, true},
      {"an error answered (status 3)", "\x1b[?2;3;0S", {}, 1000, 546, true},
      {"the colour registers' answer is not the size", "\x1b[?1;0;256S", {}, 1000, 546, true},
      {"--terminal=sixel, no answer", "", P::kSixel, 1000, 546, true},
      {"--terminal=kitty: not asked, no limit", "", P::kKitty, 1600, 875, false},
  };
  for (const Case& c : cases) {
    TerminalRig rig(c.forced);
    rig.Send("\x1b[4;900;1600t");
    rig.Send(c.answer + kSixelAnswer);
    ASSERT_TRUE(rig.display->DisplayAvailable()) << c.what;
    EXPECT_EQ(rig.display->layout().width_px, c.width_px) << c.what;
    EXPECT_EQ(rig.display->layout().height_px, c.height_px) << c.what;
    EXPECT_FALSE(rig.display->KeyWaiting()) << c.what << ": the answers are no keys";
    const std::string asked = rig.Received();
    const std::size_t question = asked.find("\x1b[?2;1S");
    EXPECT_EQ(question != std::string::npos, c.asked) << c.what;
    if (question != std::string::npos) {
      EXPECT_LT(question, asked.find(kAttributesRequest)) << c.what;
    }
  }
}

// A terminal whose driver knows no pixels tells its text area in answers; a new one (as
// after a resize) takes the picture away and draws it whole at its new size.
TEST(PictureTerminal, ANewTextAreaFitsThePictureAgainAndSendsItWhole) {
  TerminalRig rig;
  rig.Send("\x1b[?2;0;2000;2000S");  // it takes sixel images of up to 2000 x 2000
  rig.Send("\x1b[4;400;640t");
  rig.OpenAnswered();
  EXPECT_EQ(rig.display->layout().width_px, 640);
  rig.display->Present(*PageOf(11), graphics::kDefaultPalette);
  ASSERT_EQ(testing::DcsStrings(rig.Received()).size(), 1u);
  rig.Send(kSixelAnswer);
  rig.Send("\x1b[4;700;1100t");
  EXPECT_FALSE(rig.display->KeyWaiting());
  EXPECT_EQ(rig.display->layout().width_px, 1100);
  EXPECT_EQ(rig.display->layout().height_px, 601);
  const std::string sent = rig.Received();
  const std::size_t cleared = sent.find(
      "\x1b"
      "8\x1b[J");
  const std::size_t room = sent.find("\r\n");
  ASSERT_NE(cleared, std::string::npos) << "the old picture taken away";
  ASSERT_NE(room, std::string::npos) << "room made anew";
  EXPECT_LT(cleared, room);
  const auto images = testing::DcsStrings(sent.substr(room));
  ASSERT_EQ(images.size(), 1u);
  const testing::DecodedImage image = testing::Decode(images[0]);
  EXPECT_EQ(image.width_px, 1100);
  EXPECT_TRUE(
      testing::Near(image.At(1000, 500), graphics::EgaToRgb(graphics::kDefaultPalette[11])));
  rig.Send(kSixelAnswer);  // taken: the ending need not wait for it
}

TEST(PictureTerminal, OpenMakesRoomBelowTheStartRowAndKeepsItsPlace) {
  TerminalRig rig;
  rig.Send(kSixelAnswer);
  ASSERT_TRUE(rig.display->DisplayAvailable());
  rig.Received();
  ASSERT_TRUE(rig.display->Open());
  const int rows = rig.display->layout().rows;
  EXPECT_EQ(rig.Received(), "\x1b[?25l\r" + std::string(static_cast<std::size_t>(rows), '\n') +
                                "\x1b[" + std::to_string(rows) +
                                "A\x1b"
                                "7");
}

TEST(PictureTerminal, TheImageSentDecodesToThePageInItsPalettesColours) {
  TerminalRig rig;
  rig.OpenAnswered();
  auto page = PageOf(1);
  for (int x = 0; x < 640; ++x) (*page)[static_cast<std::size_t>(200 * 640 + x)] = 14;
  graphics::Palette palette = graphics::kDefaultPalette;
  palette[14] = 36;
  rig.display->Present(*page, palette);
  const std::string sent = rig.Received();
  EXPECT_TRUE(
      sent.starts_with("\x1b"
                       "8\x1bP"))
      << "drawn at the start row";
  EXPECT_TRUE(sent.ends_with(kAttributesRequest))
      << "followed by the request that tells it was taken";
  const auto images = testing::DcsStrings(sent);
  ASSERT_EQ(images.size(), 1u);
  const testing::DecodedImage image = testing::Decode(images[0]);
  ASSERT_EQ(image.width_px, 640);
  ASSERT_EQ(image.height_px, 350);
  EXPECT_TRUE(testing::Near(image.At(0, 0), graphics::EgaToRgb(1)));
  EXPECT_TRUE(testing::Near(image.At(639, 349), graphics::EgaToRgb(1)));
  EXPECT_TRUE(testing::Near(image.At(320, 200), graphics::EgaToRgb(36)));
  EXPECT_TRUE(testing::Near(image.At(320, 201), graphics::EgaToRgb(1)));
}

TEST(PictureTerminal, OnlyAChangeOnScreenSendsAnImage) {
  TerminalRig rig;
  rig.OpenAnswered();
  const auto page = PageOf(11);
  graphics::Palette palette = graphics::kDefaultPalette;
  rig.display->Present(*page, palette);
  ASSERT_EQ(testing::DcsStrings(rig.Received()).size(), 1u);
  rig.Send(kSixelAnswer);  // the terminal took it

  struct Step {
    const char* what;
    int entry, ega_value;  // entry -1: no palette change
    std::size_t images;
  };
  const Step steps[] = {
      {"the same page and palette", -1, 0, 0},
      {"an entry the page does not use", 4, 5, 0},
      {"the blink of the entry it uses", 11, 62, 1},
      {"the same blink colour again", 11, 62, 0},
  };
  for (const Step& step : steps) {
    if (step.entry >= 0)
      palette[static_cast<std::size_t>(step.entry)] = static_cast<std::uint8_t>(step.ega_value);
    rig.display->Present(*page, palette);
    const auto images = testing::DcsStrings(rig.Received());
    EXPECT_EQ(images.size(), step.images) << step.what;
    if (!images.empty()) {
      EXPECT_TRUE(testing::Near(testing::Decode(images[0]).At(5, 5), graphics::EgaToRgb(62)))
          << step.what;
      rig.Send(kSixelAnswer);
    }
  }
}

TEST(PictureTerminal, ImagesWaitForTheTerminalAndOnlyTheLatestGoes) {
  TerminalRig rig;
  rig.OpenAnswered();
  graphics::Palette palette = graphics::kDefaultPalette;
  const auto page = PageOf(11);
  rig.display->Present(*page, palette);
  ASSERT_EQ(testing::DcsStrings(rig.Received()).size(), 1u);
  for (const std::uint8_t colour : {std::uint8_t{58}, std::uint8_t{59},
                                    std::uint8_t{62}}) {  // the blink runs on; the terminal is busy
    palette[11] = colour;
    rig.display->Present(*page, palette);
  }
  EXPECT_FALSE(rig.display->KeyWaiting());
  EXPECT_EQ(rig.Received(), "") << "nothing before the terminal took the first image";
  rig.Send(kSixelAnswer);
  rig.Send("q");
  EXPECT_TRUE(rig.display->KeyWaiting());
  const auto images = testing::DcsStrings(rig.Received());
  ASSERT_EQ(images.size(), 1u);
  EXPECT_TRUE(testing::Near(testing::Decode(images[0]).At(0, 0), graphics::EgaToRgb(62)));
  EXPECT_EQ(rig.display->WaitKey(), Key::Char('q'));
}

TEST(PictureTerminal, AWaitForAKeySendsTheKeptImageOnceTheTerminalTookTheLastOne) {
  TerminalRig rig;
  rig.OpenAnswered();
  graphics::Palette palette = graphics::kDefaultPalette;
  const auto page = PageOf(11);
  rig.display->Present(*page, palette);
  palette[11] = 62;
  rig.display->Present(*page, palette);
  rig.Received();
  std::thread terminal([&] {
    std::this_thread::sleep_for(milliseconds(20));
    rig.Send(kSixelAnswer);
    std::this_thread::sleep_for(milliseconds(50));
    rig.Send("q");
  });
  EXPECT_EQ(rig.display->WaitKey(), Key::Char('q'));
  terminal.join();
  EXPECT_EQ(testing::DcsStrings(rig.Received()).size(), 1u);
}

TEST(PictureTerminal, ATerminalThatNeverAnswersGetsImagesAtAPace) {
  TerminalRig rig(PictureProtocol::kSixel);
  ASSERT_TRUE(rig.display->Open());
  rig.Received();
  graphics::Palette palette = graphics::kDefaultPalette;
  const auto page = PageOf(11);
  rig.display->Present(*page, palette);
  palette[11] = 62;
  rig.display->Present(*page, palette);
  EXPECT_EQ(testing::DcsStrings(rig.Received()).size(), 1u);
  std::this_thread::sleep_for(PictureTerminal::kSilentTerminalPace + milliseconds(10));
  rig.display->KeyWaiting();
  EXPECT_EQ(testing::DcsStrings(rig.Received()).size(), 1u);
}

TEST(PictureTerminal, CloseClearsTheImageAndTakesTheAnswersStillOwed) {
  TerminalRig rig;
  rig.OpenAnswered();
  rig.display->Present(*PageOf(1), graphics::kDefaultPalette);
  rig.Received();
  std::thread terminal([&] {
    std::this_thread::sleep_for(milliseconds(20));
    rig.Send(kSixelAnswer);
  });
  rig.display->Close();
  terminal.join();
  EXPECT_EQ(rig.Received(),
            "\x1b"
            "8\x1b[J\x1b[?25h");
  rig.Send("z");
  EXPECT_EQ(rig.display->WaitKey(), Key::Char('z')) << "the owed answer was not left in the input";
  rig.display->Present(*PageOf(2), graphics::kDefaultPalette);
  EXPECT_EQ(rig.Received(), "") << "nothing is shown once closed";
}

// The files of every iTerm2 inline image in bytes, in order.
std::vector<std::vector<std::uint8_t>> ItermFiles(std::string_view bytes) {
  std::vector<std::vector<std::uint8_t>> files;
  for (std::size_t start = bytes.find("\x1b]1337;File="); start != std::string_view::npos;
       start = bytes.find("\x1b]1337;File=", start + 1)) {
    const std::size_t colon = bytes.find(':', start);
    const std::size_t end = bytes.find('\a', colon);
    if (colon == std::string_view::npos || end == std::string_view::npos) break;
    files.push_back(testing::Base64Decode(bytes.substr(colon + 1, end - colon - 1)));
  }
  return files;
}

bool IsGif(const std::vector<std::uint8_t>& file) {
  return file.size() > 6 && std::string(file.begin(), file.begin() + 6) == "GIF89a";
}

// What the display sends until it has sent `images` iTerm2 images (or 10 s went by), pumping
// it meanwhile: on a pseudo-terminal the bytes each way arrive a moment later.
std::string ReceivedUntilImages(TerminalRig& rig, std::size_t images) {
  std::string bytes;
  const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
  while (ItermFiles(bytes).size() < images && SteadyClock::now() < deadline) {
    rig.display->KeyWaiting();
    bytes += rig.Received();
    if (ItermFiles(bytes).size() < images) std::this_thread::sleep_for(milliseconds(1));
  }
  return bytes;
}

// iTerm2 plays animated GIFs: the first step of a blink sends each blinking part once as a
// picture of the whole blink; the steps after send nothing; the blink's end sends the parts
// as still pictures in the colour of that moment.
TEST(PictureTerminal, ItermPlaysTheBlinkByItselfAndGetsItsColourWhenItEnds) {
  TerminalRig rig(TerminalRig::WithCells{}, PictureProtocol::kIterm);
  rig.OpenAnswered();
  auto page = PageOf(1);
  for (int x = 100; x < 140; ++x) (*page)[static_cast<std::size_t>(100 * 640 + x)] = 11;
  graphics::Palette palette = graphics::kDefaultPalette;
  rig.display->Present(*page, palette);
  ASSERT_EQ(ItermFiles(ReceivedUntilImages(rig, 1)).size(), 1u) << "the whole picture";
  rig.Send(kSixelAnswer);

  rig.display->SetBlink(graphics::Blink{11, {62, 59, 58, 59, 58, 59}, milliseconds(150)});
  palette[11] = 62;
  rig.display->Present(*page, palette);
  const auto parts = ItermFiles(ReceivedUntilImages(rig, 1));
  ASSERT_EQ(parts.size(), 1u) << "the one blinking part";
  EXPECT_TRUE(IsGif(parts[0]));
  rig.Send(kSixelAnswer);
  // The steps the terminal plays by itself: whenever the display looks at them (once it
  // has the terminal's answer), there is nothing to send.
  for (const int colour : {59, 58, 59}) {
    palette[11] = static_cast<std::uint8_t>(colour);
    rig.display->Present(*page, palette);
    EXPECT_FALSE(rig.display->KeyWaiting());
  }
  rig.display->SetBlink(std::nullopt);
  const std::string still = ReceivedUntilImages(rig, 1);
  const auto after = ItermFiles(still);
  ASSERT_EQ(after.size(), 1u) << "only the still part, nothing for the steps before it";
  EXPECT_FALSE(IsGif(after[0]));
  const testing::DecodedImage image = testing::DecodeIterm(still);
  ASSERT_GT(image.width_px, 0);
  bool in_the_colour_of_now = false;
  for (const graphics::Rgb& pixel : image.pixels) {
    in_the_colour_of_now = in_the_colour_of_now || pixel == graphics::EgaToRgb(59);
  }
  EXPECT_TRUE(in_the_colour_of_now);
}

// In kitty the picture stays on the screen until it is deleted: the blink replaces the
// one picture, and Close deletes it before clearing the rows.
TEST(PictureTerminal, KittyPicturesReplaceEachOtherAndCloseDeletesThem) {
  constexpr const char* kKittyAnswer = "\x1b_Gi=31;OK\x1b\\";
  TerminalRig rig;
  rig.Send(std::string(kKittyAnswer) + "\x1b[?62;22c");
  ASSERT_TRUE(rig.display->DisplayAvailable());
  ASSERT_EQ(rig.display->protocol(), PictureProtocol::kKitty);
  ASSERT_TRUE(rig.display->Open());
  rig.Received();
  graphics::Palette palette = graphics::kDefaultPalette;
  const auto page = PageOf(11);
  for (const int ega : {62, 59}) {
    palette[11] = static_cast<std::uint8_t>(ega);
    rig.display->Present(*page, palette);
    const std::string sent = rig.Received();
    const testing::DecodedImage image = testing::DecodeKitty(sent);
    ASSERT_EQ(image.width_px, 640) << ega;
    EXPECT_EQ(image.At(5, 5), graphics::EgaToRgb(ega));
    EXPECT_NE(sent.find("i=1,"), std::string::npos) << "the same picture number";
    rig.Send("\x1b[?62;22c");  // taken: the next may go
    rig.display->KeyWaiting();
  }
  rig.display->Close();
  const std::string closing = rig.Received();
  const std::size_t deleted = closing.find("\x1b_Ga=d,d=I");
  ASSERT_NE(deleted, std::string::npos) << ::testing::PrintToString(closing);
  EXPECT_LT(deleted, closing.find("\x1b[J"));
}

}  // namespace
}  // namespace orvanta::terminal
