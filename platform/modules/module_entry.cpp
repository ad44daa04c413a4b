// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/modules/module_entry.h"

#include <dlfcn.h>
#include <sys/stat.h>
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
  if (::stat(installed_file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return installed;
  return program_directory;
}

void* OpenModuleEntry(const std::string& directory, const char* file_name, const char* entry_name) {
  if (directory.empty() || directory.front() != '/') return nullptr;
  const std::string path = directory + "/" + file_name;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* entry = handle != nullptr ? dlsym(handle, entry_name) : nullptr;
  if (entry == nullptr) TraceModules("module not loaded: %s", dlerror());
  return entry;
}

void TraceModules(const char* format, const char* detail) {
  if (std::getenv(kTraceModulesVariable) == nullptr) return;
  std::fprintf(stderr, "orvanta: ");
  std::fprintf(stderr, format, detail != nullptr ? detail : "(no detail)");
  std::fprintf(stderr, "\n");
}

}  // namespace orvanta::modules
