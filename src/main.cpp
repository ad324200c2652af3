// windload: the command line, then the interactive calculator.
#include <string>
#include <string_view>

#include "menus/program_driver.h"
#include "os/console.h"
#include "os/stream.h"
#include "os/system.h"

namespace {

constexpr std::string_view kUsageStart =
    "Usage: windload [--help | --version]\n"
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
    "Exit status: 0 after the stop, 1 after a run-time error, 2 for a wrong\n"
    "command line.\n";

// --help and --version on the standard output; a full or closed one is
// reported, not passed over.
int write_answer(std::string_view text) {
  const windload::os::Outcome error = windload::os::standard_output().write_all(text);
  if (!error) return 0;
  windload::os::write_message("windload: write error: " + error->text + "\n");
  return 1;
}

std::string usage() {
  return std::string(kUsageStart) + std::string(windload::os::kScriptExample) + "\n" +
         std::string(windload::os::kPrinterHelp) + std::string(kUsageEnd);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return windload::run_program();
  const std::string_view argument = argv[1];
  if (argc == 2 && argument == "--help") return write_answer(usage());
  if (argc == 2 && argument == "--version") return write_answer("windload " WINDLOAD_VERSION "\n");
  windload::os::write_message("windload: takes no arguments but --help or --version\n");
  return 2;
}
