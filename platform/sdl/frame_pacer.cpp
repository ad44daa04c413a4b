// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/frame_pacer.h"

#include <algorithm>

namespace orvanta::sdl {

// Decides when a waiting page or repaint may be shown, from when each began to wait and when the
// last frame went out. PageChanged, Settled and RepaintNeeded record what waits, Due and NextDue
// only read it, and Shown clears what the frame covered.
std::chrono::microseconds FrameInterval(int refresh_hz) {
  constexpr int kUnknownRefreshHz = 60;
  return std::chrono::microseconds(1'000'000 / (refresh_hz > 0 ? refresh_hz : kUnknownRefreshHz));
}

void FramePacer::PageChanged(Time now) {
  // Later pages keep the first one's time, so constant changes cannot postpone the frame forever.
  if (!page_since_) page_since_ = now;
  settled_ = false;
}

void FramePacer::Settled() {
  if (page_since_) settled_ = true;
}

void FramePacer::RepaintNeeded(Time now) {
  if (!repaint_since_) repaint_since_ = now;
}

FramePacer::Time FramePacer::RateLimited(Time when) const {
  // With a 16666 µs interval and a last frame at 100000, a request for 105000 waits until 116666.
  return last_shown_ ? std::max(when, *last_shown_ + interval_) : when;
}

std::optional<FramePacer::Time> FramePacer::NextDue() const {
  std::optional<Time> due;
  if (page_since_) due = RateLimited(PageDue());
  if (repaint_since_) {
    const Time repaint = RateLimited(*repaint_since_);
    due = due ? std::min(*due, repaint) : repaint;
  }
  return due;
}

FramePacer::Frame FramePacer::Due(Time now) const {
  if (page_since_ && RateLimited(PageDue()) <= now) return Frame::kNewPage;
  if (repaint_since_ && RateLimited(*repaint_since_) <= now) return Frame::kRepaint;
  return Frame::kNone;
}

void FramePacer::Shown(Frame frame, Time now) {
  if (frame == Frame::kNone) return;
  if (frame == Frame::kNewPage) {
    page_since_.reset();
    settled_ = false;
  }
  repaint_since_.reset();
  last_shown_ = now;
}

void FramePacer::Reset() {
  page_since_.reset();
  settled_ = false;
  repaint_since_.reset();
  last_shown_.reset();
}

}  // namespace orvanta::sdl
