// SPDX-License-Identifier: GPL-2.0-or-later
// Where the programs find their files on a Linux desktop, whatever folder they start in:
// the person file in the current folder as the programs always read it, else in the user's
// data folder (XDG base directories), or where --file puts it; the documents in the current
// folder, else in the documentation folder installed with the programs. The environment is
// handed in, so these are the same for every program and for the tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::common {

struct UserEnvironment {
  std::string home;               // $HOME; "" when unset
  std::string xdg_data_home;      // $XDG_DATA_HOME; "" when unset
  std::string working_directory;  // absolute; only for naming places in messages
};

// The environment of this process, as a program's main reads it to hand it down. Does not block.
UserEnvironment ProcessUserEnvironment();

// The user's folder of Orvanta data: $XDG_DATA_HOME/orvanta, else ~/.local/share/orvanta
// (an XDG_DATA_HOME that is not an absolute path is ignored, as the XDG rules say); "" when
// neither variable gives an absolute folder.
std::string DataFolder(const UserEnvironment& environment);

// The user's folder of Orvanta state (what was already told): $XDG_STATE_HOME/orvanta, else
// ~/.local/state/orvanta, by the same rules; "" when neither gives an absolute folder.
std::string StateFolder(std::string_view home, std::string_view xdg_state_home);
// The same from this process's environment. Does not block.
std::string ProcessStateFolder();

// The host paths of the person file, in order of preference (dos::PlacedFiles): the --file
// path alone when given; else 25ORVAN.CFG in the working directory, then in the data folder,
// where a new one is created.
std::vector<std::string> PersonFilePlaces(const std::optional<std::string>& file_option,
                                          const UserEnvironment& environment);

// The places as a user reads them, absolute: "/a/25ORVAN.CFG" or "/a/25ORVAN.CFG and
// /b/25ORVAN.CFG".
std::string PlacesText(const std::vector<std::string>& places, const UserEnvironment& environment);

// The line that follows a file-missing message: where the person file was looked for.
std::string LookedForLine(std::string_view program, const std::vector<std::string>& places,
                          const UserEnvironment& environment);

// The host paths of a document (README.TXT, ...): in the working directory, then in the
// documentation folder found from the folder the program's file is in: the standard layout's
// (documents_from_program relative to it), then that folder itself (the one-folder layout, the
// build tree). Never a search path.
std::vector<std::string> DocumentPlaces(std::string_view dos_name,
                                        const std::string& program_directory,
                                        std::string_view documents_from_program);

}  // namespace orvanta::common
