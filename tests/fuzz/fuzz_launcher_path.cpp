// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as the launcher's parameter: on its way to a host directory and a host program
// path (never above the root of the drive it names, always an existing directory and
// file), and
// through a whole launcher run on in-memory directories (the directory entered is the one
// given, the program started is the chart program in it, the start directory comes back).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "launcher/launcher_program.h"
#include "platform/console/run_program.h"
#include "platform/dos/posix_directories.h"
#include "platform/dos/posix_programs.h"
#include "platform/testing/memory_directories.h"
#include "platform/testing/memory_programs.h"
#include "platform/testing/text_rig.h"

namespace {

namespace fs = std::filesystem;
namespace launcher = orvanta::launcher;

// The launcher's alarm is 80,080 speaker steps; here they cost nothing.
class SilentSpeaker final : public orvanta::sound::Speaker {
 public:
  void Sound(int) override {}
  void NoSound() override {}
  void Delay(int) override {}
};

// A small installation tree in a folder of its own, drive D: standing for it and E: for
// one folder in it; C: is the host's root, as in the programs.
struct HostTree {
  HostTree() {
    std::string pattern = (fs::temp_directory_path() / "orvanta-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root = fs::canonical(pattern).string();
    fs::create_directories(root + "/ORVANT/Data");
    fs::create_directories(root + "/games/orvant");
    for (const char* program : {"/ORVANT/ORVANT25", "/games/orvant/orvant25.exe"}) {
      const std::string path = root + program;
      std::fclose(std::fopen(path.c_str(), "w"));
      fs::permissions(path, fs::perms::owner_all);
    }
    directories.MapDrive('D', root);
    directories.MapDrive('E', root + "/games");
  }
  ~HostTree() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::string root;
  orvanta::dos::PosixDirectories directories;
};

// The host folder that a path on the drive it names may not leave, or the empty text.
std::string DriveRoot(const HostTree& tree, std::string_view parameter) {
  if (parameter.size() < 2 || parameter[1] != ':') return {};
  const char letter = static_cast<char>(parameter[0] & ~0x20);
  if (letter == 'D') return tree.root;
  if (letter == 'E') return tree.root + "/games";
  return {};
}

bool Within(const std::string& host, const std::string& root) {
  return host.compare(0, root.size(), root) == 0 &&
         (host.size() == root.size() || host[root.size()] == '/');
}

void CheckHostPaths(const std::string& parameter) {
  static const HostTree tree;
  const std::string root = DriveRoot(tree, parameter);
  std::string host;
  if (tree.directories.HostDirectory(parameter, host) == 0) {
    if (host.empty() || host[0] != '/' || !Within(host, root)) std::abort();
    if (!fs::is_directory(host)) std::abort();
  }
  const orvanta::dos::PosixPrograms programs(tree.directories);
  if (programs.FindProgram(parameter + std::string(launcher::kChartProgram), host) == 0) {
    if (host.empty() || host[0] != '/' || !Within(host, root)) std::abort();
    if (!fs::is_regular_file(host)) std::abort();
  }
}

void CheckLauncherRun(const std::string& parameter) {
  orvanta::testing::MemoryDirectories directories;
  directories.AddDirectory("C:\\ORVANT\\DATA");
  directories.AddDirectory("D:\\GAMES");
  orvanta::testing::MemoryPrograms programs(directories);
  programs.AddProgram("C:\\ORVANT\\ORVANT25.EXE");
  programs.AddProgram("D:\\GAMES\\ORVANT25.EXE");
  orvanta::testing::TextRig rig;
  SilentSpeaker speaker;
  static const auto upper = launcher::MakeUpperCaseTable(&launcher::AsciiUpper);
  const int code = orvanta::console::RunProgram(rig.console, [&] {
    launcher::RunLauncher(rig.console, speaker, directories, programs, upper, parameter);
  });
  if (code != 0) std::abort();
  const std::string given =
      parameter.empty() ? std::string(launcher::kDefaultDirectory) : parameter;
  const auto& changes = directories.changes();
  if (changes.empty() || changes.front().dos_path != given) std::abort();
  if (changes.front().result == 0) {
    if (programs.starts().size() != 1) std::abort();
    if (programs.starts().front().dos_path != given + std::string(launcher::kChartProgram))
      std::abort();
    if (directories.CurrentDirectory() != "C:\\") std::abort();  // back where it started
  } else if (!programs.starts().empty()) {
    std::abort();  // nothing is started outside the installation directory
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A command-line argument ends at its first zero byte.
  std::string parameter(reinterpret_cast<const char*>(data), size);
  parameter = parameter.substr(0, parameter.find('\0'));
  CheckHostPaths(parameter);
  CheckLauncherRun(parameter);
  return 0;
}
