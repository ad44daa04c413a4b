// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/modules/module_entry.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace orvanta::modules {

std::string ProgramDirectory() {
  std::array<char, 4096> buffer{};
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return "";
  const std::string path(buffer.data(), static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

void* OpenModuleEntry(const std::string& directory, const char* file_name, const char* entry_name) {
  std::string problem;
  void* entry = OpenModuleEntry(directory, file_name, entry_name, &problem);
  if (entry == nullptr) TraceModules("module not loaded: %s", problem.c_str());
  return entry;
}

void* OpenModuleEntry(const std::string& directory, const char* file_name, const char* entry_name,
                      std::string* problem) {
  if (directory.empty() || directory.front() != '/') {
    *problem = std::string(file_name) + ": the program's folder cannot be told";
    return nullptr;
  }
  const std::string path = directory + "/" + file_name;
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

void TraceModules(const char* format, const char* detail) {
  if (std::getenv(kTraceModulesVariable) == nullptr) return;
  std::fprintf(stderr, "orvanta: ");
  std::fprintf(stderr, format, detail != nullptr ? detail : "(no detail)");
  std::fprintf(stderr, "\n");
}

}  // namespace orvanta::modules
