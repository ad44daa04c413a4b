// SPDX-License-Identifier: GPL-2.0-or-later
// The text colours of the viewer's screens.
#pragma once

namespace orvanta::viewer::colours {
inline constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kLightGrey = 7, kLightBlue = 9,
                     kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kYellow = 14, kWhite = 15;
}  // namespace orvanta::viewer::colours
