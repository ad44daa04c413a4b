// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/home_places.h"

#include <cstdlib>
#include <filesystem>

#include "common/person_file.h"
#include "common/printable.h"

namespace orvanta::common {

namespace {

// getenv gives null for an unset variable, and a std::string must not be built from null. Unset
// and empty variables look the same to callers.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

UserEnvironment ProcessUserEnvironment() {
  // With an error_code, current_path does not throw; on failure it returns an empty path, and
  // PlacesText then leaves relative places as they are.
  std::error_code no_directory;
  return {Variable("HOME"), Variable("XDG_DATA_HOME"),
          std::filesystem::current_path(no_directory).string()};
}

namespace {

bool IsAbsolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

// A folder of "" or "." adds nothing, so the bare name comes back; this test also keeps
// path.back() off an empty string. "/a" and "/a/" both give "/a/name".
std::string Joined(std::string_view folder, std::string_view name) {
  if (folder.empty() || folder == ".") return std::string(name);
  std::string path(folder);
  if (path.back() != '/') path += '/';
  return path + std::string(name);
}

}  // namespace

std::string DataFolder(const UserEnvironment& environment) {
  if (IsAbsolute(environment.xdg_data_home)) return Joined(environment.xdg_data_home, "orvanta");
  if (IsAbsolute(environment.home)) return Joined(environment.home, ".local/share/orvanta");
  return "";
}

std::string StateFolder(std::string_view home, std::string_view xdg_state_home) {
  if (IsAbsolute(xdg_state_home)) return Joined(xdg_state_home, "orvanta");
  if (IsAbsolute(home)) return Joined(home, ".local/state/orvanta");
  return "";
}

std::string ProcessStateFolder() {
  return StateFolder(Variable("HOME"), Variable("XDG_STATE_HOME"));
}

std::vector<std::string> PersonFilePlaces(const std::optional<std::string>& file_option,
                                          const UserEnvironment& environment) {
  if (file_option) return {*file_option};
  std::vector<std::string> places{std::string(kPersonFileName)};
  // Without the test for empty, Joined would return the bare file name and the working folder's
  // file would be listed twice.
  if (const std::string data = DataFolder(environment); !data.empty()) {
    places.push_back(Joined(data, kPersonFileName));
  }
  return places;
}

std::string PlacesText(const std::vector<std::string>& places, const UserEnvironment& environment) {
  std::string text;
  for (std::size_t i = 0; i < places.size(); ++i) {
    // The separator is put before each place but the first, and the last one gets the word: a, b
    // and c.
    if (i > 0) text += i + 1 == places.size() ? " and " : ", ";
    const std::string& place = places[i];
    text += IsAbsolute(place) || environment.working_directory.empty()
                ? place
                : Joined(environment.working_directory, place);
  }
  return text;
}

std::string LookedForLine(std::string_view program, const std::vector<std::string>& places,
                          const UserEnvironment& environment) {
  // The places come from the environment and the working folder, which may hold any bytes.
  return std::string(program) + ": the person file was looked for as " +
         Printable(PlacesText(places, environment)) + "; orvprep creates it";
}

std::vector<std::string> DocumentPlaces(std::string_view dos_name,
                                        const std::string& program_directory,
                                        std::string_view documents_from_program) {
  std::vector<std::string> places{std::string(dos_name)};
  // An empty program directory would make Joined return the bare name again, and a relative one
  // would depend on the working folder, so only the first place is kept.
  if (!IsAbsolute(program_directory)) return places;
  // For "" or "." the documents folder is the program's own, which is added below anyway.
  // Otherwise "/opt/bin" with "../share/doc" gives "/opt/bin/../share/doc/README.TXT" first and
  // "/opt/bin/README.TXT" after it; the ".." is left for the system to resolve.
  if (!documents_from_program.empty() && documents_from_program != ".") {
    places.push_back(Joined(Joined(program_directory, documents_from_program), dos_name));
  }
  places.push_back(Joined(program_directory, dos_name));
  return places;
}

}  // namespace orvanta::common
