// SPDX-License-Identifier: GPL-2.0-or-later
// A page region as text rows, for readable expectations: '.' for colour 0, the colour's
// hex digit otherwise.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/graphics.h"

namespace orvanta::graphics {

inline std::vector<std::string> Picture(const Graphics& graphics, int left_px, int top_px,
                                        int right_px, int bottom_px) {
  static constexpr char kDigits[] = ".123456789ABCDEF";
  std::vector<std::string> rows;
  for (int y = top_px; y <= bottom_px; ++y) {
    std::string row;
    for (int x = left_px; x <= right_px; ++x) row.push_back(kDigits[graphics.GetPixel(x, y)]);
    rows.push_back(row);
  }
  return rows;
}

// How many pixels of the active page hold colour.
inline int CountColour(const Graphics& graphics, int colour) {
  int count = 0;
  for (int y = 0; y <= graphics.MaxY(); ++y) {
    for (int x = 0; x <= graphics.MaxX(); ++x) count += graphics.GetPixel(x, y) == colour;
  }
  return count;
}

}  // namespace orvanta::graphics
