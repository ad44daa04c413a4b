// SPDX-License-Identifier: GPL-2.0-or-later
// The chart as text for the page: follows a run of the chart program from the outside,
// through the keys it takes and the pictures it presents, and gives the chart's date and
// persons as --report writes them. The chart program is not changed for it: a run shows
// the title until its first key or its time, then charts; the title never blinks palette
// entry 11, the chart's wait always does, so a key taken after the first blink is a
// command, carried out on a copy of the chart's state by the program's own command code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "biorhythm/chart_pass.h"
#include "platform/clock/clock.h"
#include "platform/console/keyboard.h"
#include "platform/dos/files.h"
#include "platform/graphics/graphics_device.h"

namespace orvanta::web {

// The chart's text, one line a part: a kind letter, a tab, the fields split by tabs.
//   D  the heading ("Biorhythm chart for Monday, March 1, 2027")
//   P  slot, name                         a person's heading
//   L  text                               the birth date, the ages and the sign
//   R  rhythm, signed value, state label  one of the three rhythms
//   I  text                               a line of the interpretation
//   C  name, name, physical, emotional, intellectual, mean
//                                         how well two persons' rhythms agree, in percent
//                                         (biorhythm/compatibility.h), for each pair of
//                                         persons in slot order, after all the persons
// Texts are UTF-8. An empty text when the persons cannot be charted.
std::string ChartText(const common::PersonSlots& slots, const chart::DateAndWeekday& day);

class ChartWatch final : public graphics::GraphicsDevice, public console::KeyboardDevice {
 public:
  // on_chart is told of each chart the program goes on to, when it goes on to it; the
  // text is made only when asked for (Text), so that nothing is reckoned before the
  // program's first frame that it does not need.
  ChartWatch(graphics::GraphicsDevice& display, console::KeyboardDevice& keys, clock::Clock& clock,
             std::function<void()> on_chart)
      : display_(display), keys_(keys), clock_(clock), on_chart_(std::move(on_chart)) {}

  // A run begins with these persons, at today.
  void StartRun(dos::Files& files);
  // The text of the chart the program is on (ChartText); empty before a run, or when the
  // persons cannot be charted.
  std::string Text() const;
  // Whether the run is past its title (the chart stands, or is being drawn).
  bool PastTitle() const { return past_title_; }

  bool DisplayAvailable() override { return display_.DisplayAvailable(); }
  bool Open() override { return display_.Open(); }
  void Present(const graphics::Page& page, const graphics::Palette& palette) override;
  void Close() override { display_.Close(); }

  bool KeyWaiting() override { return keys_.KeyWaiting(); }
  console::Key WaitKey() override;
  bool BreakRequested() override { return keys_.BreakRequested(); }
  bool AtEndOfInput() override { return keys_.AtEndOfInput(); }

 private:
  void Tell();

  graphics::GraphicsDevice& display_;
  console::KeyboardDevice& keys_;
  clock::Clock& clock_;
  std::function<void()> on_chart_;
  std::optional<chart::ChartState> state_;  // nothing: the persons cannot be charted
  std::optional<std::uint8_t> blink_colour_;
  bool past_title_ = false;
};

}  // namespace orvanta::web
