// SPDX-License-Identifier: GPL-2.0-or-later
#include "orvant25/display_plan.h"

namespace orvanta::orvant25 {

DisplayKind ChooseDisplay(const DisplayFacts& facts) {
  const bool terminal_asked = facts.action == chart::ChartAction::kTerminal;
  if (!terminal_asked && facts.window_available()) return DisplayKind::kWindow;
  switch (facts.terminal) {
    case TerminalKind::kNone:
      return DisplayKind::kNone;
    // Lines show no pictures, whatever was asked: the chart as lines, never a refusal after
    // the terminal was already said to be plain.
    case TerminalKind::kPlainLines:
      return DisplayKind::kTextChart;
    case TerminalKind::kScreen:
      break;
  }
  if (terminal_asked && facts.mode == chart::TerminalMode::kText) return DisplayKind::kTextChart;
  return facts.pictures_available() ? DisplayKind::kPicture : DisplayKind::kTextChart;
}

}  // namespace orvanta::orvant25
