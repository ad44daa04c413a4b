// SPDX-License-Identifier: GPL-2.0-or-later
// Modules beside the programs: shared objects that a program opens only when it needs what
// is in them, so that its start never loads the libraries behind them.
#pragma once

#include <string>

namespace orvanta::modules {

// The folder the running program's file is in ("" when it cannot be told).
std::string ProgramDirectory();

// Opens directory/file_name and returns its symbol entry_name; nullptr when the directory is
// not absolute, the module or a library it needs cannot be loaded, or it lacks the entry
// (nothing is printed). Only that folder is searched, never the library path. The module
// stays loaded to the end of the process: the libraries behind it may keep threads and
// exit handlers. May block while the module and its libraries load.
void* OpenModuleEntry(const std::string& directory, const char* file_name, const char* entry_name);

}  // namespace orvanta::modules
