// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/program_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace orvanta::common {
namespace {

// Checks the command line shared by several programs, each described by a ProgramOptionsForm that
// says which options it takes and what its help tells. Parse runs ParseProgramOptions on string
// streams and gathers the result with both texts. Each parse ends in one of three ways: options
// and no output, a usage error on the error stream, or an answer to --help or --version with exit
// code 0. An empty options value therefore does not mean failure by itself; exit_code tells the
// two apart.
constexpr ProgramOptionsForm kEditor{"orvprep", "Edits.\n", "Where.\n", true, true, ""};
// Unlike the editor, this form takes no --file but accepts one operand, which its help shows as
// FOLDER. Both take --quiet, and the viewer below takes none of the three.
constexpr ProgramOptionsForm kLauncher{"orvauto", "Runs.\n", "", false, true, "FOLDER"};
constexpr ProgramOptionsForm kViewer{"orvread", "Shows.\n", "", false, false, ""};

struct Outcome {
  ParsedProgramOptions parsed;
  std::string out, err;
};

Outcome Parse(const ProgramOptionsForm& form, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  // The texts are copied only after the parse has finished, so they hold all that it wrote to
  // either stream.
  Outcome outcome{ParseProgramOptions(form, args, out, err), "", ""};
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

// The brackets keep an empty argument visible: a list with one empty string gives "[]", and an
// empty list gives nothing.
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += "[" + arg + "]";
  return text;
}

TEST(ProgramOptions, ValidForms) {
  // Expected options are the file, the operand and the quiet flag, in that order. An operand of ""
  // is not the same as none: the launcher given an empty argument has an operand, and without
  // arguments it has not.
  const struct {
    const ProgramOptionsForm& form;
    std::vector<std::string> args;
    ProgramOptions options;
  } cases[] = {
      {kEditor, {}, {}},
      {kEditor, {"--file", "p.cfg"}, {"p.cfg", {}}},
      {kEditor, {"--file=/tmp/my persons.cfg"}, {"/tmp/my persons.cfg", {}}},
      {kLauncher, {}, {}},
      {kLauncher, {"C:\\ORVANT"}, {{}, "C:\\ORVANT"}},
      // The first operand counts, as on the old system; "--" lets a folder begin with "-".
      {kLauncher, {"/a", "/b"}, {{}, "/a"}},
      {kLauncher, {"--", "-dash"}, {{}, "-dash"}},
      {kLauncher, {""}, {{}, ""}},
      // --quiet anywhere among the arguments.
      {kEditor, {"--quiet", "--file", "p.cfg"}, {"p.cfg", {}, true}},
      {kLauncher, {"/a", "--quiet"}, {{}, "/a", true}},
      {kLauncher, {"--quiet"}, {{}, {}, true}},
      {kViewer, {}, {}},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Parse(c.form, c.args);
    // The assertion stops before the next line would read options that are not there, and prints
    // the message the parser gave.
    ASSERT_TRUE(outcome.parsed.options.has_value()) << Joined(c.args) << outcome.err;
    EXPECT_EQ(*outcome.parsed.options, c.options) << Joined(c.args);
    EXPECT_EQ(outcome.out + outcome.err, "") << Joined(c.args);
  }
}

TEST(ProgramOptions, UsageErrorsAreOneLineAndAHint) {
  // An option outside the program's form is unknown even if another program has it, such as --file
  // or --quiet for the viewer. "--file=" counts as a missing name, and options without a value
  // refuse any "=" text, even "=0".
  const struct {
    const ProgramOptionsForm& form;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {kEditor, {"--bogus"}, "unknown option '--bogus'"},
      {kEditor, {"-x"}, "unknown option '-x'"},
      {kEditor, {"extra"}, "unexpected argument 'extra'"},
      {kEditor, {"--file"}, "--file needs a file name"},
      {kEditor, {"--file="}, "--file needs a file name"},
      {kViewer, {"--file", "p.cfg"}, "unknown option '--file'"},
      {kViewer, {"README.TXT"}, "unexpected argument 'README.TXT'"},
      {kLauncher, {"--folder", "/a"}, "unknown option '--folder'"},
      {kViewer, {"--quiet"}, "unknown option '--quiet'"},
      {kEditor, {"--quiet=1"}, "--quiet takes no value"},
      {kViewer, {"--version=0"}, "--version takes no value"},
      {kLauncher, {"--help=x"}, "--help takes no value"},
      // What was typed is shown, its control bytes escaped.
      {kLauncher, {"--\x1b[2J"}, "unknown option '--\\x1b[2J'"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Parse(c.form, c.args);
    EXPECT_FALSE(outcome.parsed.options.has_value()) << Joined(c.args);
    EXPECT_EQ(outcome.parsed.exit_code, kUsageExitCode) << Joined(c.args);
    const std::string program(c.form.program);
    // The whole text is compared, so a second message or a missing line end would fail.
    EXPECT_EQ(outcome.err,
              program + ": " + c.message + "\nTry '" + program + " --help' for more information.\n")
        << Joined(c.args);
    EXPECT_EQ(outcome.out, "") << Joined(c.args);
  }
}

// The answer is given wherever the option stands, also behind other valid arguments, and those
// arguments are then not returned.
TEST(ProgramOptions, HelpAndVersionAnswerOnTheOutputWithExitZero) {
  const struct {
    const ProgramOptionsForm& form;
    std::vector<std::string> args;
    std::vector<std::string> lines;  // each must be in the answer
  } cases[] = {
      {kEditor,
       {"--help"},
       {"Usage: orvprep [OPTION]...\nEdits.\n", "  --file PATH ", "  -h, --help ", "  --version ",
        "\nWhere.\n"}},
      {kEditor, {"--file", "p.cfg", "-h"}, {"Usage: orvprep [OPTION]...\n"}},
      {kLauncher, {"--help"}, {"Usage: orvauto [OPTION]... [FOLDER]\n"}},
      {kViewer, {"--version"}, {"orvread (Orvanta) 2.5\nLicense GPLv2+: GNU GPL version 2"}},
      {kLauncher, {"/orvant", "--version"}, {"orvauto (Orvanta) 2.5\n"}},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Parse(c.form, c.args);
    EXPECT_FALSE(outcome.parsed.options.has_value()) << Joined(c.args);
    EXPECT_EQ(outcome.parsed.exit_code, 0) << Joined(c.args);
    EXPECT_EQ(outcome.err, "") << Joined(c.args);
    for (const std::string& line : c.lines) {
      EXPECT_NE(outcome.out.find(line), std::string::npos) << Joined(c.args) << outcome.out;
    }
    // Only help is held to 80 columns; the version text does not start with "Usage:" and is left
    // out.
    if (outcome.out.starts_with("Usage:")) {
      std::istringstream lines(outcome.out);
      for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    }
  }
  // Help lists only what the form takes, so the viewer's must not mention --file.
  EXPECT_EQ(Parse(kViewer, {"--help"}).out.find("--file"), std::string::npos);
}

TEST(ProgramOptions, AnAnswerThatCannotBeWrittenIsAWriteError) {
  for (const char* option : {"--help", "--version"}) {
    std::ostringstream out, err;
    // With this bit set each write to the stream fails, so the parser has to look at the stream's
    // state to notice that its answer was lost.
    out.setstate(std::ios::badbit);  // as a full disk leaves it
    const ParsedProgramOptions parsed = ParseProgramOptions(kEditor, {option}, out, err);
    EXPECT_FALSE(parsed.options.has_value()) << option;
    EXPECT_EQ(parsed.exit_code, 101) << option;
    // Only the start of the message is fixed; what follows the colon may vary.
    EXPECT_TRUE(err.str().starts_with("orvprep: standard output: ")) << option << err.str();
  }
}

}  // namespace
}  // namespace orvanta::common
