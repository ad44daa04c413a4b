// SPDX-License-Identifier: GPL-2.0-or-later
// orvread, the document viewer: the menu of the package's three documents, each read in
// the pager, until Esc in the menu.
#pragma once

#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/dos/files.h"

namespace orvanta::viewer {

// The whole program. Returns after Esc in the menu (exit code 0), with the start colours
// back, the cursor shown and the screen cleared; a document that cannot be opened or read
// ends it by throwing RuntimeError, and Ctrl-C by throwing ProgramExit (255). Blocks for keys.
void RunViewer(console::Console& console, clock::Clock& clock, dos::Files& files);

}  // namespace orvanta::viewer
