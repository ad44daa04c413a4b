// SPDX-License-Identifier: GPL-2.0-or-later
// Everything a text program needs, on the testing backend, in one object.
#pragma once

#include "platform/console/console.h"
#include "platform/testing/recording_display.h"
#include "platform/testing/recording_speaker.h"
#include "platform/testing/scripted_keyboard.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::testing {

struct TextRig {
  ScriptedKeyboard keys;
  console::Keyboard keyboard{keys};
  RecordingDisplay display;
  console::Console console{display, keyboard};
  VirtualClock clock;
  RecordingSpeaker speaker{&clock};
};

}  // namespace orvanta::testing
