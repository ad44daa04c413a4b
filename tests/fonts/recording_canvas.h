// SPDX-License-Identifier: GPL-2.0-or-later
// A text canvas that keeps every stroke and dot, and the box they cover.
#pragma once

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/graphics/fonts.h"

namespace orvanta::testing {

// Records drawing calls instead of rendering them: each call appends its end points to a list, in
// call order, and widens one box shared by strokes and dots.
struct Stroke {
  int x0, y0, x1, y1;
  bool operator==(const Stroke&) const = default;
  auto operator<=>(const Stroke&) const = default;
};

struct Box {
  // Inverted limits mean empty, so a first Add(3, 7) sets left and right to 3, top and bottom to
  // 7.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  bool empty() const { return left > right; }
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

class RecordingCanvas final : public graphics::TextCanvas {
 public:
  void Stroke(int x0_px, int y0_px, int x1_px, int y1_px) override {
    strokes.push_back({x0_px, y0_px, x1_px, y1_px});
    ink.Add(x0_px, y0_px);
    ink.Add(x1_px, y1_px);
  }
  void Dot(int x_px, int y_px) override {
    // A dot is kept as a stroke whose two ends coincide.
    dots.push_back({x_px, y_px, x_px, y_px});
    ink.Add(x_px, y_px);
  }
  // Qualified because inside this class plain Stroke names the method.
  std::vector<testing::Stroke> strokes;
  std::vector<testing::Stroke> dots;
  Box ink;
};

}  // namespace orvanta::testing
