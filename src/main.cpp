// windload: the command line, then the interactive calculator.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "building/building_command.h"
#include "command_line/option_parser.h"
#include "command_line/usage_error.h"
#include "menus/program_driver.h"
#include "os/console.h"
#include "os/stream.h"
#include "os/system.h"
#include "pressure/pressure_command.h"

namespace {

using windload::command_line::Form;

constexpr std::string_view kUsageStart =
    "Usage: windload [-h | --help | --version]\n"
    "       windload pressure [OPTION]... HEIGHT...\n"
    "       windload building [OPTION]... STOREY...\n"
    "\n"
    "An interactive console calculator for wind loads on buildings, with\n"
    "Japanese menus: the wind pressure table (velocity pressure q = 60*sqrt(h)\n"
    "up to 16 m, 120*h^(1/4) above, times rows of shape coefficients), the wind\n"
    "force coefficient of an angle, and the slope coefficient sqrt(tan^2 + 1)\n"
    "of an angle in degrees, minutes and seconds.\n"
    "\n"
    "Every answer is one line, so a script can drive it with piped answers;\n"
    "output to a file or pipe is code page 932 text with CR LF line ends:\n";

constexpr std::string_view kUsageEnd =
    "A table's job ends with the table; a wind force or slope result reaches\n"
    "the printer when a table or the end of the run closes its job. A job\n"
    "that fails is reported as a run-time error.\n"
    "\n"
    "windload pressure gives the velocity pressure at any height, by the code\n"
    "as revised in 2000 (q = 0.6*E*V0^2 in N/m2) or by the table's code of 1950,\n"
    "as a text table or as CSV, without the dialogue:\n"
    "  windload pressure --v0=34 --terrain=III 12.5 1:60 --csv\n"
    "windload pressure --help tells more.\n"
    "\n"
    "windload building gives the wind load on each storey of a building by the\n"
    "code of 2000, and the storey shears, from the storey heights and the\n"
    "widths of its faces:\n"
    "  windload building --v0=34 --terrain=III --width=24,12 4.2 3.6 3.6 3.6\n"
    "windload building --help tells more.\n"
    "\n"
    "Exit status: 0 after the stop, 1 after a run-time error, 2 for a wrong\n"
    "command line.\n";

constexpr std::string_view kVersion = "windload " WINDLOAD_VERSION "\n";

// An answer on the standard output (--help, --version, the commands' text);
// a full or closed one is reported, not passed over.
int write_answer(std::string_view text) {
  const windload::os::Result<> written = windload::os::standard_output().write_all(text);
  if (written) return 0;
  windload::os::write_standard_error("windload: write error: " + written.error().text + "\n");
  return 1;
}

std::string usage() {
  return std::string(kUsageStart) + std::string(windload::os::kScriptExample) + "\n" +
         std::string(windload::os::kPrinterHelp) + std::string(kUsageEnd);
}

// The program's own options, each standing alone.
constexpr std::array<windload::command_line::Option, 3> kOptions = {{
    {"--help", Form::action, {}},
    {"-h", Form::action, {}},
    {"--version", Form::action, {}},
}};

// A command's answer: its text on the standard output, or its one line on
// the standard error.
int command_answer(const windload::command_line::CommandAnswer& answer) {
  if (answer) return write_answer(*answer);
  windload::os::write_standard_error(answer.error());
  return 2;
}

// --help, -h or --version alone. Throws UsageError.
std::string program_action(std::span<const std::string_view> arguments) {
  const windload::command_line::ParsedArguments parsed =
      windload::command_line::parse_arguments(arguments, {kOptions});
  if (!parsed.action || arguments.size() != 1) {
    throw windload::command_line::UsageError(
        "takes no arguments but --help (-h), --version, pressure ... or building ...");
  }
  return *parsed.action == "--version" ? std::string(kVersion) : usage();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return windload::run_program();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const std::span<const std::string_view> rest = std::span(arguments).subspan(1);
  if (arguments.front() == "pressure") return command_answer(windload::pressure::run_pressure_command(rest, kVersion));
  if (arguments.front() == "building") return command_answer(windload::building::run_building_command(rest, kVersion));
  return command_answer(windload::command_line::answer_of("windload", [&] { return program_action(arguments); }));
}
