// SPDX-License-Identifier: GPL-2.0-or-later
// Modules beside the programs: shared objects that a program opens only when it needs what
// is in them, so that its start never loads the libraries behind them.
#pragma once

#include <string>

namespace orvanta::modules {

#ifndef ORVANTA_MODULES_FROM_PROGRAM
#error "ORVANTA_MODULES_FROM_PROGRAM names the modules' folder relative to the programs'"
#endif
// Where the install puts the modules, relative to the programs' folder (the build sets it
// from the install layout).
inline constexpr const char* kModulesFromProgram = ORVANTA_MODULES_FROM_PROGRAM;

// The folder the running program's file is in ("" when it cannot be told).
std::string ProgramDirectory();

// The folder of the module file_name, found from the running program's folder: the install's
// module folder (modules_from_program relative to the program's folder, "../lib/orvanta" in
// the standard layout) when it holds the module, else the program's folder itself (the
// one-folder layout, the build tree). Only these two, never a search path; "" when the
// program's folder cannot be told.
std::string ModuleDirectory(const char* file_name);
// The same from a given program folder and install layout.
std::string ModuleDirectoryOf(const std::string& program_directory,
                              const std::string& modules_from_program, const char* file_name);

// Whether the program in program_directory is installed in the standard layout: its install's
// module folder (modules_from_program relative to it) is a folder. False in the one-folder
// layout and the build tree, which keep the modules beside the programs, and when the
// program's folder cannot be told. Blocks on the disk.
bool InStandardLayout(const std::string& program_directory,
                      const std::string& modules_from_program);

// Opens directory/file_name and returns its symbol entry_name; nullptr when the directory is
// not absolute, the module or a library it needs cannot be loaded, or it lacks the entry
// (nothing is printed unless tracing). Only that folder is searched, never the library path. The
// module stays loaded to the end of the process: the libraries behind it may keep threads and exit
// handlers. May block while the module and its libraries load.
void* OpenModuleEntry(const std::string& directory, const char* file_name, const char* entry_name);
// The same, saying in *problem why there is no entry: the loader's reason, or that the module
// lacks the entry, which is what a module made for another version of the interfaces does.
void* OpenModuleEntry(const std::string& directory, const char* file_name, const char* entry_name,
                      std::string* problem);

// The interface that the entry of a module beside the program gives (its entry takes no
// arguments and returns an Interface*), or nullptr with *problem saying why: the module could
// not be opened, lacks the entry, or its entry gave nothing. Every module is loaded this way.
template <typename Interface>
Interface* LoadModuleInterface(const char* file_name, const char* entry_name,
                               std::string& problem) {
  const std::string directory = ModuleDirectory(file_name);
  void* entry = OpenModuleEntry(directory, file_name, entry_name, &problem);
  if (entry == nullptr) return nullptr;
  Interface* made = reinterpret_cast<Interface* (*)()>(entry)();
  if (made == nullptr) {
    problem = directory + "/" + file_name + ": its " + entry_name + " gave nothing";
  }
  return made;
}

// With this variable set, why a module or the device behind it could not be used is told
// on stderr; without it nothing is printed. For diagnosing a display that is not found.
inline constexpr const char* kTraceModulesVariable = "ORVANTA_TRACE_MODULES";
// Prints "orvanta: " and format with detail in place of its one %s as one line, when
// tracing. On a terminal the lines wait for the program's end (they come below what it
// left, never inside its screen; a program killed by a signal drops them); elsewhere each
// goes at once, in one write. Does not block.
void TraceModules(const char* format, const char* detail);

}  // namespace orvanta::modules
