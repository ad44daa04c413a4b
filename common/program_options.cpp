// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/program_options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <iomanip>
#include <sstream>

#include "platform/dos/file_replacer.h"
#include "platform/dos/files.h"

#ifndef ORVANTA_VERSION
#error "ORVANTA_VERSION names the package version"
#endif

namespace orvanta::common {

// Turns a command line into options to run with, or answers it on the spot. ParseProgramOptions
// sets up a CLI11 parser from the form and returns either filled options or none with an exit
// code. Help and version text goes to out and then through FinishStandardOutput, which can replace
// exit code 0 with a write error; a refusal goes to err in the words of UsageMessage. The form is
// borrowed throughout, so it and the texts it views must outlive the parse.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

namespace {

class HelpFormatter final : public CLI::Formatter {
 public:
  // Keeps a reference to the form, not a copy. That holds because the app that owns the formatter
  // is a local of ParseProgramOptions and ends before the form does.
  explicit HelpFormatter(const ProgramOptionsForm& form) : form_(form) {}
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    std::ostringstream help;
    help << "Usage: " << form_.program << " [OPTION]...";
    if (!form_.operand.empty()) help << " [" << form_.operand << "]";
    help << '\n' << form_.description << '\n';
    for (const CLI::Option* option : app->get_options()) {
      if (option->get_lnames().empty()) continue;  // the operand
      std::string left;
      for (const std::string& name : option->get_snames()) left += "-" + name + ", ";
      for (const std::string& name : option->get_lnames()) left += "--" + name + ", ";
      // Each name was added with ", " behind it, so the last two characters go: "-h, --help, "
      // becomes "-h, --help". The skip above guarantees at least one name here.
      left.resize(left.size() - 2);
      // A flag has type size 0 and no value to name; --file gets " PATH" behind it.
      if (option->get_type_size() != 0) left += " " + option->get_type_name();
      help << "  " << std::left << std::setw(20) << left << ' ' << option->get_description()
           << '\n';
    }
    if (!form_.footer.empty()) help << '\n' << form_.footer;
    return help.str();
  }

 private:
  const ProgramOptionsForm& form_;
};

std::string UsageMessage(const CLI::App& app, const CLI::ParseError& error) {
  // Words that neither an option nor the operand took are reported first, ahead of the library's
  // own message, and just the first of them is named.
  const std::vector<std::string> extras = app.remaining();
  if (!extras.empty()) {
    const std::string& first = extras.front();
    // A lone "-" counts as an argument, not as an option.
    return (first.starts_with("-") && first != "-" ? "unknown option '" : "unexpected argument '") +
           first + "'";
  }
  // The library's wording is recognised by how it ends; a message that matches neither ending is
  // passed on unchanged.
  const std::string message = error.what();
  constexpr std::string_view kFlagValue = " was given a disallowed flag override";
  if (message.ends_with(kFlagValue)) {
    // "quiet was given a disallowed flag override" becomes "--quiet takes no value".
    return "--" + message.substr(0, message.size() - kFlagValue.size()) + " takes no value";
  }
  // --file is the one option with a value.
  if (message.ends_with(" missing")) {
    // The option's name stands before the colon of the message, so the text up to there is kept.
    return message.substr(0, message.find(':')) + " needs a file name";
  }
  return message;
}

}  // namespace

int FinishStandardOutput(std::string_view program, std::ostream& out, std::ostream& err,
                         int exit_code) {
  if (out) {
    // Cleared so that a failing flush reports its own reason and not one left by an earlier call.
    errno = 0;
    // Buffered text may meet a full disk or a closed pipe only here, so success is decided after
    // the flush.
    out.flush();
    if (out) return exit_code;
  }
  // A stream that failed earlier kept the errno of its failed write.
  const int error = errno != 0 ? errno : EIO;
  err << program << ": " << dos::kStandardOutputName << ": " << std::strerror(error) << '\n';
  return dos::kDiskWriteError;
}

std::string VersionLines(std::string_view program) {
  // The version is joined to its neighbours as adjacent string literals, so the macro must expand
  // to a quoted string.
  return std::string(program) + " (Orvanta) " ORVANTA_VERSION
                                "\n"
                                "License GPLv2+: GNU GPL version 2 or later "
                                "<https://gnu.org/licenses/gpl-2.0.html>\n";
}

ParsedProgramOptions ParseProgramOptions(const ProgramOptionsForm& form,
                                         const std::vector<std::string>& args, std::ostream& out,
                                         std::ostream& err) {
  if (args.empty()) return {ProgramOptions{}, 0};
  CLI::App app{std::string(form.description), std::string(form.program)};
  app.formatter(std::make_shared<HelpFormatter>(form));
  // The parser writes into file, operands and quiet through references while it parses, so they
  // must stay alive until it is done.
  std::string file;
  std::vector<std::string> operands;
  CLI::Option* file_option = nullptr;
  // Without takes_file the option is not registered, so --file is refused like any unknown option
  // and file_option stays null.
  if (form.takes_file) {
    file_option = app.add_option("--file", file, "the person file to edit instead of 25ORVAN.CFG")
                      ->type_name("PATH");
  }
  bool quiet = false;
  if (form.takes_quiet) {
    app.add_flag("--quiet", quiet, "play no sound (no audio device is opened)")
        ->disable_flag_override();
  }
  CLI::Option* operand_option = nullptr;
  // Operands after the first are ignored, as a program of the old system never read them.
  if (!form.operand.empty()) operand_option = app.add_option(std::string(form.operand), operands);
  // --help and --version take no value either ("--version=0" asks for nothing else).
  app.set_help_flag("-h,--help", "show this help and exit")->disable_flag_override();
  // The parser gets the text without its final newline; the handler below prints the whole string
  // itself.
  const std::string version = VersionLines(form.program);
  app.set_version_flag("--version", version.substr(0, version.size() - 1),
                       "show the version and the licence and exit")
      ->disable_flag_override();
  try {
    // CLI11 takes a vector of arguments last one first: "--file", "a" is handed over as "a",
    // "--file".
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // The help and version exceptions derive from ParseError, so their handlers must stand before
    // the general one.
    out << app.help();
    return {std::nullopt, FinishStandardOutput(form.program, out, err, 0)};
  } catch (const CLI::CallForVersion&) {
    out << version;
    return {std::nullopt, FinishStandardOutput(form.program, out, err, 0)};
  } catch (const CLI::ParseError& error) {
    // The message can quote the user's own words, so control bytes in it are made visible before
    // they reach the terminal.
    err << form.program << ": " << Printable(UsageMessage(app, error)) << '\n'
        << "Try '" << form.program << " --help' for more information.\n";
    return {std::nullopt, kUsageExitCode};
  }
  // An option that was given but left the path empty is refused in the same words as a missing
  // value.
  if (file_option != nullptr && *file_option && file.empty()) {
    err << form.program << ": --file needs a file name\n"
        << "Try '" << form.program << " --help' for more information.\n";
    return {std::nullopt, kUsageExitCode};
  }
  ProgramOptions options;
  // Set only when the option was given, so the caller can tell "no --file" from a path.
  if (file_option != nullptr && *file_option) options.file = file;
  if (operand_option != nullptr && !operands.empty()) options.operand = operands.front();
  options.quiet = quiet;
  return {options, 0};
}

}  // namespace orvanta::common
