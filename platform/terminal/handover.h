// SPDX-License-Identifier: GPL-2.0-or-later
// Running another program in the same terminal from a text program: the child gets the
// terminal as a shell would give it (normal modes, cursor shown, at the program's cursor)
// and the program takes it back afterwards, going on from the row where the child left
// the cursor, as programs sharing the old machine's one screen did.
#pragma once

#include <functional>
#include <string_view>

#include "platform/dos/programs.h"

namespace orvanta::terminal {

// Runs child (which starts a program and waits for it) with the terminal handed over, and
// returns what it returns; a Ctrl-C pressed meanwhile was the child's and is forgotten.
// Outside RunTextProgram it only runs child. Blocks while child runs.
int RunWithTerminalHandedOver(const std::function<int()>& child);

// Programs whose every child runs with the terminal handed over.
class HandOverPrograms final : public dos::Programs {
 public:
  explicit HandOverPrograms(dos::Programs& programs) : programs_(programs) {}
  // As programs.Run, with the terminal handed to the child; blocks while the child runs.
  int Run(std::string_view dos_path) override {
    return RunWithTerminalHandedOver([&] { return programs_.Run(dos_path); });
  }

 private:
  dos::Programs& programs_;
};

}  // namespace orvanta::terminal
