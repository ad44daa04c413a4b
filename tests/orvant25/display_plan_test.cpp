// SPDX-License-Identifier: GPL-2.0-or-later
#include "orvant25/display_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvanta::orvant25 {
namespace {

using chart::ChartAction;
using chart::TerminalMode;

// Runs ChooseDisplay over the full cross of 2 window states, 4 surroundings and 4 options, 32 rows
// in one table. Each row is translated into DisplayFacts, where the window and the pictures are
// callbacks that count their calls. A row thus checks both which display is chosen and which
// questions were asked on the way. Name turns a row into words for a failure message and indexes
// its text arrays by enumerator, so the order of the enumerators here and in Around is part of the
// test.
enum class Option { kNone, kTerminal, kTerminalText, kTerminalKitty };
// The first two both become a kScreen terminal and differ only in what pictures_available answers;
// the last two become terminal kinds of their own.
enum class Around { kPictures, kNoPictures, kPlainLines, kNoTerminal };

// Rows fill this by position, so a new or moved field means going through the whole table.
struct Case {
  bool window;
  Around around;
  Option option;
  DisplayKind expected;
};

// The row {false, kNoPictures, kTerminal, ...} reads "no window, no pictures, --terminal".
std::string Name(const Case& c) {
  static const char* const kAround[] = {"pictures", "no pictures", "plain lines", "no terminal"};
  static const char* const kOption[] = {"none", "--terminal", "--terminal=text",
                                        "--terminal=kitty"};
  return std::string(c.window ? "window" : "no window") + ", " +
         kAround[static_cast<int>(c.around)] + ", " + kOption[static_cast<int>(c.option)];
}

TEST(ChooseDisplay, EveryDisplayAroundEveryOption) {
  using D = DisplayKind;
  using A = Around;
  using O = Option;
  const Case cases[] = {
      // Without --terminal the window wins wherever it is there.
      {true, A::kPictures, O::kNone, D::kWindow},
      {true, A::kNoPictures, O::kNone, D::kWindow},
      {true, A::kPlainLines, O::kNone, D::kWindow},
      {true, A::kNoTerminal, O::kNone, D::kWindow},
      {false, A::kPictures, O::kNone, D::kPicture},
      {false, A::kNoPictures, O::kNone, D::kTextChart},
      {false, A::kPlainLines, O::kNone, D::kTextChart},
      {false, A::kNoTerminal, O::kNone, D::kNone},
      // --terminal never takes the window.
      {true, A::kPictures, O::kTerminal, D::kPicture},
      {true, A::kNoPictures, O::kTerminal, D::kTextChart},
      {true, A::kPlainLines, O::kTerminal, D::kTextChart},
      {true, A::kNoTerminal, O::kTerminal, D::kNone},
      {false, A::kPictures, O::kTerminal, D::kPicture},
      {false, A::kNoPictures, O::kTerminal, D::kTextChart},
      {false, A::kPlainLines, O::kTerminal, D::kTextChart},
      {false, A::kNoTerminal, O::kTerminal, D::kNone},
      // --terminal=text: text even where pictures would show.
      {true, A::kPictures, O::kTerminalText, D::kTextChart},
      {true, A::kNoPictures, O::kTerminalText, D::kTextChart},
      {true, A::kPlainLines, O::kTerminalText, D::kTextChart},
      {true, A::kNoTerminal, O::kTerminalText, D::kNone},
      {false, A::kPictures, O::kTerminalText, D::kTextChart},
      {false, A::kNoPictures, O::kTerminalText, D::kTextChart},
      {false, A::kPlainLines, O::kTerminalText, D::kTextChart},
      {false, A::kNoTerminal, O::kTerminalText, D::kNone},
      // --terminal=kitty: pictures forced on a screen (the forced protocol makes them
      // available); lines cannot show them.
      {true, A::kPictures, O::kTerminalKitty, D::kPicture},
      {true, A::kNoPictures, O::kTerminalKitty, D::kPicture},
      {true, A::kPlainLines, O::kTerminalKitty, D::kTextChart},
      {true, A::kNoTerminal, O::kTerminalKitty, D::kNone},
      {false, A::kPictures, O::kTerminalKitty, D::kPicture},
      {false, A::kNoPictures, O::kTerminalKitty, D::kPicture},
      {false, A::kPlainLines, O::kTerminalKitty, D::kTextChart},
      {false, A::kNoTerminal, O::kTerminalKitty, D::kNone},
  };
  // The counters are declared inside the loop, so each row starts from zero.
  for (const Case& c : cases) {
    int window_asked = 0;
    int pictures_asked = 0;
    const bool forced = c.option == Option::kTerminalKitty;
    DisplayFacts facts;
    // Any form of --terminal becomes the same action; the form itself travels in mode.
    facts.action = c.option == Option::kNone ? ChartAction::kChartScreen : ChartAction::kTerminal;
    facts.mode = c.option == Option::kTerminalText    ? TerminalMode::kText
                 : c.option == Option::kTerminalKitty ? TerminalMode::kKitty
                                                      : TerminalMode::kAuto;
    facts.terminal = c.around == Around::kNoTerminal   ? TerminalKind::kNone
                     : c.around == Around::kPlainLines ? TerminalKind::kPlainLines
                                                       : TerminalKind::kScreen;
    // Both callbacks hold references to this pass's locals, so facts must not be used after the
    // pass ends.
    facts.window_available = [&] {
      ++window_asked;
      return c.window;
    };
    // With kitty forced the answer is yes even for kNoPictures, which is why those rows expect a
    // picture.
    facts.pictures_available = [&] {
      ++pictures_asked;
      return forced || c.around == Around::kPictures;
    };
    EXPECT_EQ(ChooseDisplay(facts), c.expected) << Name(c);
    // Asking the window loads the media module: never with --terminal, never twice.
    EXPECT_EQ(window_asked, c.option == Option::kNone ? 1 : 0) << Name(c);
    // Only an upper bound here: a text chart on a screen may come after a refused question, and
    // the two checks below fix the count where the row decides it.
    EXPECT_LE(pictures_asked, 1) << Name(c);
    // The terminal is asked for pictures only when the choice is a picture or the text
    // chart instead of one.
    if (c.expected == DisplayKind::kPicture) {
      EXPECT_EQ(pictures_asked, 1) << Name(c);
    }
    // With plain lines and kitty the callback would say yes, so a zero count shows that the
    // terminal kind settled the choice.
    if (c.expected == DisplayKind::kWindow || c.expected == DisplayKind::kNone ||
        c.around == Around::kPlainLines || c.option == Option::kTerminalText) {
      EXPECT_EQ(pictures_asked, 0) << Name(c);
    }
  }
}

}  // namespace
}  // namespace orvanta::orvant25
