// SPDX-License-Identifier: GPL-2.0-or-later
// The window's frame pacing, as scripts of pages handed over, repaints asked for, and
// polls that show whatever frame is due.
#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvanta::sdl {
namespace {

using Frame = FramePacer::Frame;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A settle stands for the program beginning to wait. Settled() is given no time, so the at_ms of a
// settle only places it in the script.
enum class Step { kPage, kRepaint, kSettle, kPoll };

// The times are handed to the pacer as its now, so nothing sleeps and a script runs at once. The
// default for shown means that a poll with no frame named expects nothing to be due.
struct Event {
  int at_ms;
  Step step;
  Frame shown = Frame::kNone;  // for a poll: the frame it shows
};

constexpr milliseconds kInterval{16};

TEST(FramePacer, ScriptsOfPagesRepaintsAndPolls) {
  struct Case {
    const char* what;
    std::vector<Event> events;
  };
  // A page's 16 ms count from the first page not yet shown, and a replacement does not start them
  // again: pages at 17 and 24 go out at 33. Frames also stand 16 ms apart, and the later limit
  // wins: after a frame at 33, a page at 34 waits until 50, not 49. A settle lifts only the first
  // limit, so a page at 5 settled at 6 still waits until 17 after a frame at 1.
  const Case cases[] = {
      {"a new page waits one frame, then goes out once",
       {{0, Step::kPage},
        {0, Step::kPoll},
        {15, Step::kPoll},
        {16, Step::kPoll, Frame::kNewPage},
        {40, Step::kPoll}}},
      {"a page replaced within a frame never reaches the screen",
       {{0, Step::kPage},
        {1, Step::kPoll},
        {1, Step::kPage},
        {2, Step::kPoll},
        {16, Step::kPoll, Frame::kNewPage},
        {17, Step::kPoll}}},
      {"pages handed over without pause give one frame per refresh",
       {{0, Step::kPage},
        {8, Step::kPage},
        {16, Step::kPoll, Frame::kNewPage},
        {17, Step::kPage},
        {24, Step::kPage},
        {32, Step::kPoll},
        {33, Step::kPoll, Frame::kNewPage},
        {34, Step::kPage},
        {49, Step::kPoll},
        {50, Step::kPoll, Frame::kNewPage}}},
      {"a frame is late when the program looks late, and then on time again",
       {{0, Step::kPage},
        {90, Step::kPoll, Frame::kNewPage},
        {91, Step::kPage},
        {106, Step::kPoll},
        {107, Step::kPoll, Frame::kNewPage}}},
      {"a repaint goes out at once when the rate allows",
       {{5, Step::kRepaint},
        {5, Step::kPoll, Frame::kRepaint},
        {6, Step::kRepaint},
        {21, Step::kPoll, Frame::kRepaint},
        {22, Step::kPoll}}},
      {"a repaint shows the old page and does not bring the new one forward",
       {{0, Step::kPage},
        {5, Step::kRepaint},
        {5, Step::kPoll, Frame::kRepaint},
        {16, Step::kPoll},
        {21, Step::kPoll, Frame::kNewPage}}},
      {"a page the program waits on goes out at once, as the rate allows",
       {{0, Step::kPage},
        {1, Step::kSettle},
        {1, Step::kPoll, Frame::kNewPage},
        {5, Step::kPage},
        {6, Step::kSettle},
        {16, Step::kPoll},
        {17, Step::kPoll, Frame::kNewPage}}},
      {"a page handed over after the wait began stands its frame again",
       {{0, Step::kSettle},
        {0, Step::kPage},
        {1, Step::kPoll},
        {2, Step::kSettle},
        {3, Step::kPage},
        {10, Step::kPoll},
        {16, Step::kPoll, Frame::kNewPage}}},
      {"a new page's frame covers a repaint due with it",
       {{0, Step::kPage},
        {16, Step::kRepaint},
        {16, Step::kPoll, Frame::kNewPage},
        {40, Step::kPoll}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh pacer for each case, so that no frame of an earlier script holds back the first one
    // of this script.
    FramePacer pacer(kInterval);
    for (const Event& e : c.events) {
      const microseconds now = milliseconds(e.at_ms);
      switch (e.step) {
        case Step::kPage:
          pacer.PageChanged(now);
          break;
        case Step::kRepaint:
          pacer.RepaintNeeded(now);
          break;
        case Step::kSettle:
          pacer.Settled();
          break;
        case Step::kPoll: {
          const Frame due = pacer.Due(now);
          EXPECT_EQ(due, e.shown) << "poll at " << e.at_ms << " ms";
          // A frame that is not due yet is due at the time NextDue gives.
          if (due == Frame::kNone && pacer.NextDue()) {
            // Strictly later: a time equal to now would mean that Due had held back a frame
            // already due.
            EXPECT_GT(*pacer.NextDue(), now);
          }
          if (due != Frame::kNone) {
            // The due time may lie well in the past: a page of time 0 polled at 90 was due at 16.
            EXPECT_LE(*pacer.NextDue(), now);
          }
          // Called for a poll that shows nothing too. Such a call must not count as a frame, or
          // the empty poll at 15 would hold back the page due at 16.
          pacer.Shown(due, now);
          break;
        }
      }
    }
  }
}

TEST(FramePacer, NextDueAndReset) {
  FramePacer pacer(kInterval);
  EXPECT_FALSE(pacer.NextDue());
  pacer.PageChanged(milliseconds(100));
  EXPECT_EQ(pacer.NextDue(), microseconds(milliseconds(116)));
  // Nothing has been shown yet, so the repaint is due at once, and NextDue gives the earlier of
  // 104 and the page's 116.
  pacer.RepaintNeeded(milliseconds(104));
  EXPECT_EQ(pacer.NextDue(), microseconds(milliseconds(104)));
  pacer.Reset();
  EXPECT_FALSE(pacer.NextDue());
  // Time 1000 is past both earlier due times, so kNone here means that the page and the repaint
  // were dropped, not that they are still waiting.
  EXPECT_EQ(pacer.Due(milliseconds(1000)), Frame::kNone);
}

TEST(FramePacer, IntervalOfTheDisplaysRefreshRate) {
  // The interval is cut to whole microseconds: 1,000,000 / 60 is 16,666.67 and gives 16,666. A
  // rate of 0 is taken as 60.
  EXPECT_EQ(FrameInterval(60), microseconds(16'666));
  EXPECT_EQ(FrameInterval(0), microseconds(16'666));  // unknown
  EXPECT_EQ(FrameInterval(75), microseconds(13'333));
  EXPECT_EQ(FrameInterval(144), microseconds(6'944));
}

}  // namespace
}  // namespace orvanta::sdl
