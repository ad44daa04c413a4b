// SPDX-License-Identifier: GPL-2.0-or-later
// Where the plot puts things, in points (1/72 inch) from the top left of a person's panel:
// an A4 landscape page in the PDF, one of the panels stacked in the SVG and the PNG.
#pragma once

#include <array>
#include <cstddef>

namespace orvanta::chart::plot {

inline constexpr double kPanelWidthPt = 841.89;   // 297 mm
inline constexpr double kPanelHeightPt = 595.28;  // 210 mm
inline constexpr double kPngPixelsPerPt = 1.5;

// The area of the curves.
inline constexpr double kAreaLeftPt = 78;
inline constexpr double kAreaRightPt = 806;
inline constexpr double kAreaTopPt = 122;
inline constexpr double kAreaBottomPt = 512;

// The centre of a day's column: the x of its points, critical marks and weekend shading.
constexpr double DayCentreX(int day_index, int days) {
  return kAreaLeftPt + (day_index + 0.5) * (kAreaRightPt - kAreaLeftPt) / days;
}
constexpr double DayWidth(int days) {
  return (kAreaRightPt - kAreaLeftPt) / days;
}
// -100 at the bottom of the area, +100 at its top.
constexpr double ValueY(double value) {
  return (kAreaTopPt + kAreaBottomPt) / 2 - value * (kAreaBottomPt - kAreaTopPt) / 200;
}

// A critical day is a dot on the zero line in the rhythm's colour; when several rhythms
// are critical on one day their dots lie one inside the other, in rhythm order from the
// outermost: the dot of the n-th critical rhythm of the day has the n-th radius. Over
// many days the dots shrink, down to two thirds, so that neighbours stay apart.
inline constexpr std::array<double, 3> kCriticalDotRadiusPt = {6.5, 4.25, 2.0};
constexpr double CriticalDotRadius(int nested, int days) {
  const double scale = DayWidth(days) >= 4   ? 1.0
                       : DayWidth(days) <= 2 ? 2.0 / 3
                                             : 1.0 / 3 + DayWidth(days) / 6;
  return kCriticalDotRadiusPt[static_cast<std::size_t>(nested < 2 ? nested : 2)] * scale;
}

}  // namespace orvanta::chart::plot
