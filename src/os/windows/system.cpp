#include "os/system.h"

namespace windload::os {

// On Windows PRN.TXT names the printer device itself, not a file.
const std::string_view kDefaultPrinterFile = "WINDLOAD.PRN";

const std::string_view kPrinterHelp =
    "Results that are printed go to WINDLOAD_PRINTER: unset or empty, the\n"
    "file WINDLOAD.PRN in the working directory; a path, that file or device,\n"
    "appended to: PRN, LPT1 or a printer share (\\\\server\\printer) reach a\n"
    "printer that takes text; '|COMMAND', each print job piped to COMMAND run\n"
    "by cmd.exe /s /c (or %COMSPEC%). This build cannot print to PDF or lp:.\n";

const std::string_view kScriptExample = "  windload.exe < answers.txt > table.txt\n";

}  // namespace windload::os
