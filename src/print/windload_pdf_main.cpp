// windload-pdf: the print filter that renders a printer byte stream as a
// line printer with a Japanese character set printed it, into a PDF.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/console.h"
#include "os/interruptions.h"
#include "os/program.h"
#include "os/stream.h"
#include "print/document_date.h"
#include "print/failure.h"
#include "print/fonts.h"
#include "print/input_stream.h"
#include "print/output_file.h"
#include "print/printout.h"
#include "text/ascii.h"

namespace {

using namespace windload::print;

constexpr std::string_view kName = "windload-pdf";
constexpr std::string_view kVersionLine = "windload-pdf " WINDLOAD_VERSION "\n";

constexpr std::string_view kUsage =
    "Usage: windload-pdf [FILE...] [-o OUTPUT]\n"
    "       windload-pdf --check-font | --help | --version\n"
    "\n"
    "Prints a windload printer byte stream (code page 932 text with ASA\n"
    "carriage control) as a line printer with a Japanese character set would:\n"
    "A4 pages of 80 columns by 64 lines, into one PDF document.\n"
    "\n"
    "The FILEs are read one after the other as one stream; with none, or for\n"
    "'-', the standard input. The document goes to OUTPUT, which is replaced\n"
    "whole, or to the standard output when that is not a terminal:\n"
    "  windload-pdf PRN.TXT -o table.pdf\n"
    "windload prints through it to NAME.pdf, or to a CUPS printer:\n"
    "  WINDLOAD_PRINTER=lp: windload\n"
    "\n"
    "  -o OUTPUT     write the document to OUTPUT\n"
    "  --check-font  show the font file and exit 0 when the font is found and\n"
    "                has every character of windload's texts, else 1 with the cause\n"
    "  --help        show this text\n"
    "  --version     show the version\n"
    "\n"
    "The font is IPAGothic, found through fontconfig, or the font file that\n"
    "WINDLOAD_FONT names. With SOURCE_DATE_EPOCH set to a whole number the\n"
    "document's dates are taken from it, so the same input gives the same bytes.\n"
    "\n"
    "Exit status: 0 on success, 1 on a failure, 2 for a wrong command line.\n";

struct CommandLine {
  enum class Action { Print, CheckFont, Help, Version } action = Action::Print;
  std::vector<std::string> files;
  std::optional<std::string> output;
};

struct WrongCommandLine {
  std::string message;
};

std::string setting(const char* name) { return windload::os::environment_value(name); }

// A message that cannot be written, on a closed or full standard error, is
// left unsaid; the exit status still tells.
void complain(std::string_view message) {
  windload::os::write_standard_error(std::string(kName) + ": " + std::string(message) + "\n");
}

struct LongOption {
  std::string_view name;
  CommandLine::Action action;
};
constexpr std::array<LongOption, 3> kLongOptions = {{
    {"check-font", CommandLine::Action::CheckFont},
    {"help", CommandLine::Action::Help},
    {"version", CommandLine::Action::Version},
}};

WrongCommandLine unknown_option(std::string_view given) {
  return {"unknown option \"" + windload::printable(given) + "\" (see windload-pdf --help)"};
}

// A long option, written whole or shortened to a part that names one alone.
CommandLine::Action long_option(std::string_view argument) {
  const std::string_view name = argument.substr(2);
  const LongOption* found = nullptr;
  for (const LongOption& option : kLongOptions) {
    if (option.name == name) return option.action;
    if (!name.empty() && option.name.starts_with(name)) {
      if (found) throw unknown_option(argument);
      found = &option;
    }
  }
  if (!found) throw unknown_option(argument);
  return found->action;
}

void set_output(CommandLine& line, std::string_view output) {
  if (line.output) throw WrongCommandLine{"-o OUTPUT is given twice"};
  if (output.empty()) throw WrongCommandLine{"-o needs a file name"};
  line.output = std::string(output);
}

// Options and files in any order; "--" ends the options, and "-" is the
// standard input.
CommandLine parse(int argc, char** argv) {
  CommandLine line;
  int actions = 0;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (options_ended || argument == "-" || !argument.starts_with('-')) {
      line.files.emplace_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument.starts_with("--")) {
      line.action = long_option(argument);
      ++actions;
    } else if (argument[1] != 'o') {
      throw unknown_option(argument.substr(0, 2));
    } else if (argument.size() > 2) {
      set_output(line, argument.substr(2));
    } else {
      if (i + 1 == argc) throw WrongCommandLine{"-o needs a file name"};
      set_output(line, argv[++i]);
    }
  }
  if (actions > 1 || (actions == 1 && (line.output || !line.files.empty()))) {
    throw WrongCommandLine{"--check-font, --help and --version each stand alone"};
  }
  if (line.files.empty()) line.files.push_back("-");
  return line;
}

void print(const CommandLine& line) {
  if (!line.output && windload::os::is_terminal(windload::os::standard_output())) {
    throw Failure("the standard output is a terminal: give -o OUTPUT or a pipe");
  }
  const Fonts fonts(setting("WINDLOAD_FONT"));
  const std::string stream = read_stream(line.files);
  const DocumentInfo info{std::string(kName) + " " WINDLOAD_VERSION, document_date(setting("SOURCE_DATE_EPOCH"))};
  const std::string document = render_pdf(stream, fonts, info);
  if (line.output) {
    replace_file(*line.output, document);
  } else {
    write_standard_output(document);
  }
}

int run(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::Help: write_standard_output(kUsage); return 0;
    case CommandLine::Action::Version: write_standard_output(kVersionLine); return 0;
    case CommandLine::Action::CheckFont:
      write_standard_output(Fonts(setting("WINDLOAD_FONT")).main_file() + "\n");
      return 0;
    case CommandLine::Action::Print: print(line); return 0;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // An interruption removes a new output file; a file size limit is a write
  // that fails, reported like any other.
  const windload::os::Interruptions interruptions(windload::os::Interruptions::BrokenPipe::Ends);
  try {
    return run(parse(argc, argv));
  } catch (const WrongCommandLine& wrong) {
    complain(wrong.message);
    return 2;
  } catch (const Failure& failure) {
    complain(failure.what());
    return 1;
  } catch (const std::bad_alloc&) {
    complain("out of memory");
    return 1;
  }
}
