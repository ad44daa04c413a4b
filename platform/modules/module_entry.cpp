// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/modules/module_entry.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace orvanta::modules {

// Works out which folder holds a module from the running executable's path, opens the module
// there, looks up its entry symbol and traces failures to stderr. An empty folder string means
// failure and passes through the path functions until OpenModuleEntry turns it into a problem
// text. Trace lines are written at once or, on a terminal, kept in a mutex-guarded list that an
// exit handler writes out.
std::string ProgramDirectory() {
  std::array<char, 4096> buffer{};
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long path without an error, so a result that fills all 4096 bytes is refused
  // as possibly incomplete; 4095 is the longest accepted.
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return "";
  const std::string path(buffer.data(), static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string ModuleDirectory(const char* file_name) {
  return ModuleDirectoryOf(ProgramDirectory(), kModulesFromProgram, file_name);
}

std::string ModuleDirectoryOf(const std::string& program_directory,
                              const std::string& modules_from_program, const char* file_name) {
  if (program_directory.empty()) return "";
  if (modules_from_program.empty() || modules_from_program == ".") return program_directory;
  const std::string installed = program_directory + "/" + modules_from_program;
  struct stat info {};
  const std::string installed_file = installed + "/" + file_name;
  // Checks the module file, not just its folder, so an install folder lacking this module falls
  // back to the program's folder.
  if (::stat(installed_file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return installed;
  return program_directory;
}

bool InStandardLayout(const std::string& program_directory,
                      const std::string& modules_from_program) {
  if (program_directory.empty() || modules_from_program.empty() || modules_from_program == ".") {
    return false;
  }
  struct stat info {};
  const std::string installed = program_directory + "/" + modules_from_program;
  return ::stat(installed.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void* OpenModuleEntry(const std::string& directory, const char* file_name, const char* entry_name) {
  std::string problem;
  void* entry = OpenModuleEntry(directory, file_name, entry_name, &problem);
  if (entry == nullptr) TraceModules("module not loaded: %s", problem.c_str());
  return entry;
}

void* OpenModuleEntry(const std::string& directory, const char* file_name, const char* entry_name,
                      std::string* problem) {
  // An absolute path contains a slash, which makes dlopen open that very file instead of searching
  // the library path.
  if (directory.empty() || directory.front() != '/') {
    *problem = std::string(file_name) + ": the program's folder cannot be told";
    return nullptr;
  }
  const std::string path = directory + "/" + file_name;
  // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL keeps the
  // module's symbols from resolving those of objects loaded later. The handle is never closed, so
  // the returned entry stays valid.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    *problem = reason != nullptr ? reason : path + ": cannot be loaded";
    return nullptr;
  }
  dlerror();
  void* entry = dlsym(handle, entry_name);
  if (entry == nullptr) {
    *problem = path + " has no " + entry_name + ": it is not this version's module";
  }
  return entry;
}

namespace {

void WriteWhole(const std::string& line) {
  std::size_t done = 0;
  while (done < line.size()) {
    // A short write continues from done and an interrupted one is retried; on other errors the
    // rest of the line is dropped.
    const ssize_t n = write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Lines for a terminal wait for the end of the program, so that they come below what it
// left instead of inside its screen.
std::mutex g_held_mutex;
std::vector<std::string> g_held_lines;

extern "C" void WriteHeldLines() {
  const std::lock_guard lock(g_held_mutex);
  for (const std::string& line : g_held_lines) WriteWhole(line);
  g_held_lines.clear();
}

}  // namespace

void TraceModules(const char* format, const char* detail) {
  if (std::getenv(kTraceModulesVariable) == nullptr) return;
  char text[512];
  // Text beyond 511 characters is cut, leaving room for the terminating null.
  std::snprintf(text, sizeof text, format, detail != nullptr ? detail : "(no detail)");
  const std::string line = std::string("orvanta: ") + text + "\n";
  if (isatty(STDERR_FILENO) == 0) {
    WriteWhole(line);  // one write: the line is never cut by another's
    return;
  }
  const std::lock_guard lock(g_held_mutex);
  if (g_held_lines.empty()) {
    // The static registers the handler once, with the first held line. Handlers run in reverse
    // order of registration, so this one runs before g_held_lines, constructed earlier, is
    // destroyed.
    static const bool registered = std::atexit(WriteHeldLines) == 0;
    (void)registered;
  }
  g_held_lines.push_back(line);
}

}  // namespace orvanta::modules
