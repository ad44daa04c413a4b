// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/modules/module_entry.h"

namespace orvanta::modules {
namespace {

// A folder tree of an install: PREFIX/bin, and the module at PREFIX/lib/orvanta or not.
class ModuleDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "orv-modules-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    prefix_ = pattern;
    std::filesystem::create_directories(prefix_ / "bin");
    std::filesystem::create_directories(prefix_ / "lib" / "orvanta");
  }
  void TearDown() override { std::filesystem::remove_all(prefix_); }
  void Touch(const std::filesystem::path& path) { std::ofstream{path} << "module"; }
  std::string Bin() const { return (prefix_ / "bin").string(); }

  std::filesystem::path prefix_;
};

TEST_F(ModuleDirectoryTest, TheInstallsModuleFolderWhenItHoldsTheModule) {
  Touch(prefix_ / "lib" / "orvanta" / "orvanta-ical.so");
  EXPECT_EQ(ModuleDirectoryOf(Bin(), "../lib/orvanta", "orvanta-ical.so"),
            Bin() + "/../lib/orvanta");
}

TEST_F(ModuleDirectoryTest, ElseTheProgramsOwnFolder) {
  // The build tree and copies of a program keep their modules beside them.
  EXPECT_EQ(ModuleDirectoryOf(Bin(), "../lib/orvanta", "orvanta-ical.so"), Bin());
  // A folder of the module's name is no module.
  std::filesystem::create_directory(prefix_ / "lib" / "orvanta" / "orvanta-ical.so");
  EXPECT_EQ(ModuleDirectoryOf(Bin(), "../lib/orvanta", "orvanta-ical.so"), Bin());
  // The one-folder layout.
  EXPECT_EQ(ModuleDirectoryOf(Bin(), ".", "orvanta-ical.so"), Bin());
  EXPECT_EQ(ModuleDirectoryOf("", "../lib/orvanta", "orvanta-ical.so"), "");
}

TEST_F(ModuleDirectoryTest, StandardLayoutWhereTheInstallsModuleFolderIs) {
  EXPECT_TRUE(InStandardLayout(Bin(), "../lib/orvanta"));
  EXPECT_TRUE(InStandardLayout(Bin(), "../lib"));
  EXPECT_FALSE(InStandardLayout(Bin(), "../lib/x86_64-linux-gnu/orvanta"));
  EXPECT_FALSE(InStandardLayout(Bin(), "."));
  EXPECT_FALSE(InStandardLayout(Bin(), ""));
  EXPECT_FALSE(InStandardLayout("", "../lib/orvanta"));
  // A file of the folder's name is no folder.
  std::filesystem::remove(prefix_ / "lib" / "orvanta");
  Touch(prefix_ / "lib" / "orvanta");
  EXPECT_FALSE(InStandardLayout(Bin(), "../lib/orvanta"));
}

TEST(ModuleDirectory, IsFoundFromTheRunningProgram) {
  // The test program's folder holds no modules of its own.
  EXPECT_EQ(ModuleDirectory("orvanta-none.so"), ProgramDirectory());
  EXPECT_FALSE(ProgramDirectory().empty());
}

}  // namespace
}  // namespace orvanta::modules
