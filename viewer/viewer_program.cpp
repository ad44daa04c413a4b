// SPDX-License-Identifier: GPL-2.0-or-later
#include "viewer/viewer_program.h"

#include "viewer/document_menu.h"
#include "viewer/document_pager.h"

namespace orvanta::viewer {

// Alternates the menu and the pager until ChooseDocument returns nothing; the menu is drawn anew
// on each pass because the pager clears the screen for its document.
void RunViewer(console::Console& console, clock::Clock& clock, dos::Files& files) {
  console.HideCursor();
  for (;;) {
    DrawMenu(console);
    const auto document = ChooseDocument(console);
    if (!document) break;
    RunPager(console, clock, files, *document);
  }
  console.RestoreStartColours();
  console.UnderlineCursor();
  console.ClearScreen();
}

}  // namespace orvanta::viewer
