// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/home_places.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvanta::common {
namespace {

using Places = std::vector<std::string>;

// Checks how a user's environment becomes the ordered list of places where the person file and the
// documents are looked for, and how messages name those places. DataFolder settles the per-user
// folder, PersonFilePlaces puts it behind the current folder, and PlacesText and LookedForLine
// turn such a list into text. The functions are given their environment as a value, so the tests
// never touch the real one.
TEST(DataFolder, FollowsTheXdgRules) {
  const struct {
    UserEnvironment environment;
    std::string folder;
  } cases[] = {
      {{"/home/ada", "/data", "/w"}, "/data/orvanta"},
      {{"/home/ada", "/data/", "/w"}, "/data/orvanta"},
      {{"/home/ada", "", "/w"}, "/home/ada/.local/share/orvanta"},
      // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
      {{"/home/ada", "data", "/w"}, "/home/ada/.local/share/orvanta"},
      {{"/home/ada/", "", "/w"}, "/home/ada/.local/share/orvanta"},
      {{"", "/data", "/w"}, "/data/orvanta"},
      {{"", "", "/w"}, ""},
      {{"relative", "", "/w"}, ""},
  };
  // The third value, the current folder, never shows up in a result. A home that is empty or
  // relative gives no folder at all, unless an absolute XDG_DATA_HOME makes the home unnecessary.
  for (const auto& c : cases) {
    EXPECT_EQ(DataFolder(c.environment), c.folder)
        << "HOME=" << c.environment.home << " XDG_DATA_HOME=" << c.environment.xdg_data_home;
  }
}

TEST(PersonFilePlaces, CurrentFolderThenDataFolderUnlessFileIsGiven) {
  const UserEnvironment home{"/home/ada", "", "/work"};
  EXPECT_EQ(PersonFilePlaces(std::nullopt, home),
            (Places{"25ORVAN.CFG", "/home/ada/.local/share/orvanta/25ORVAN.CFG"}));
  // A file given by the user replaces the whole list: there is no second place to fall back on,
  // and a relative name stays as typed.
  EXPECT_EQ(PersonFilePlaces(std::string("family.cfg"), home), (Places{"family.cfg"}));
  EXPECT_EQ(PersonFilePlaces(std::string("/tmp/p.cfg"), home), (Places{"/tmp/p.cfg"}));
  // Without a home there is only the current folder, where the file was always kept.
  EXPECT_EQ(PersonFilePlaces(std::nullopt, UserEnvironment{"", "", "/work"}),
            (Places{"25ORVAN.CFG"}));
}

TEST(PersonFilePlaces, MessagesNameThePlacesAbsolutely) {
  const UserEnvironment home{"/home/ada", "", "/work"};
  const Places places = PersonFilePlaces(std::nullopt, home);
  EXPECT_EQ(PlacesText(places, home),
            "/work/25ORVAN.CFG and /home/ada/.local/share/orvanta/25ORVAN.CFG");
  // Relative names get the current folder in front and absolute ones stay as they are. Commas
  // separate the places, with "and" before the last.
  EXPECT_EQ(PlacesText({"a.cfg", "/b.cfg", "c.cfg"}, home), "/work/a.cfg, /b.cfg and /work/c.cfg");
  // Without a current folder there is nothing to put in front, so the relative name is shown
  // unchanged.
  EXPECT_EQ(PlacesText({"a.cfg"}, UserEnvironment{}), "a.cfg");
  EXPECT_EQ(LookedForLine("orvant25", {"/x/25ORVAN.CFG"}, home),
            "orvant25: the person file was looked for as /x/25ORVAN.CFG; orvprep creates it");
  // A folder's name may hold a terminal's escape sequence: it is shown, never sent.
  EXPECT_EQ(LookedForLine("orvant25", {"25ORVAN.CFG"}, UserEnvironment{"", "", "/t\x1b]0;x\a"}),
            "orvant25: the person file was looked for as /t\\x1b]0;x\\x07/25ORVAN.CFG; orvprep "
            "creates it");
}

TEST(DocumentPlaces, CurrentFolderThenTheInstalledDocumentationFolder) {
  // The order is the current folder, the documentation folder seen from the program, then the
  // program's own folder. With "." or an empty path the last two are the same folder, which is
  // listed once, so two places remain instead of three. The ".." in a path is kept and not
  // resolved.
  const struct {
    std::string program_directory;
    std::string documents_from_program;
    Places places;
  } cases[] = {
      {"/usr/bin",
       "../share/doc/orvanta",
       {"README.TXT", "/usr/bin/../share/doc/orvanta/README.TXT", "/usr/bin/README.TXT"}},
      {"/opt/orvanta", ".", {"README.TXT", "/opt/orvanta/README.TXT"}},
      {"/opt/orvanta", "", {"README.TXT", "/opt/orvanta/README.TXT"}},
      // A program whose folder cannot be told reads the current folder only.
      {"", "../share/doc/orvanta", {"README.TXT"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DocumentPlaces("README.TXT", c.program_directory, c.documents_from_program), c.places)
        << c.program_directory << " " << c.documents_from_program;
  }
}

}  // namespace
}  // namespace orvanta::common
