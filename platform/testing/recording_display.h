// SPDX-License-Identifier: GPL-2.0-or-later
// Testing display: the console's own screen model is what tests inspect, so this
// only counts presents and keeps the streamed text.
#pragma once

#include <string>

#include "platform/console/text_display.h"

namespace orvanta::testing {

class RecordingDisplay final : public console::TextDisplay {
 public:
  void Present(const console::TextScreen&, console::CursorShape shape) override {
    ++presents_;
    shape_ = shape;
  }
  void Update(const console::TextScreen&, console::CursorShape shape) override { shape_ = shape; }
  void Stream(std::string_view text, bool line_end) override {
    stream_.append(text);
    if (line_end) stream_.push_back('\n');
  }
  int presents() const { return presents_; }
  console::CursorShape shape() const { return shape_; }
  const std::string& stream() const { return stream_; }

 private:
  int presents_ = 0;
  console::CursorShape shape_ = console::CursorShape::kUnderline;
  std::string stream_;
};

}  // namespace orvanta::testing
