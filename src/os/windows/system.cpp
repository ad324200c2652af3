#include "os/system.h"

namespace windload::os {

// On Windows PRN.TXT names the printer device itself, not a file.
const std::string_view kDefaultPrinterFile = "WINDLOAD.PRN";

const std::string_view kPrinterHelp =
    "Results that are printed go to WINDLOAD_PRINTER: unset or empty, the\n"
    "file WINDLOAD.PRN in the working directory; lp:, the default printer,\n"
    "or lp:NAME, the printer NAME as Windows lists it, each print job drawn\n"
    "as a line printer printed it, on A4, in the font WINDLOAD_FONT names\n"
    "(a font file) or MS Gothic; NAME.pdf, a PDF of the run's print jobs\n"
    "through the printer \"Microsoft Print to PDF\"; a path, that file or\n"
    "device, appended to: PRN, LPT1 or a printer share (\\\\server\\printer)\n"
    "reach a printer that takes text; '|COMMAND', each print job piped to\n"
    "COMMAND run by cmd.exe /s /c (or %COMSPEC%). For the default printer,\n"
    "in every new window:\n"
    "  setx WINDLOAD_PRINTER lp:\n";

const std::string_view kScriptExample = "  windload.exe < answers.txt > table.txt\n";

}  // namespace windload::os
