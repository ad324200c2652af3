#include "os/system.h"

namespace windload::os {

const std::string_view kDefaultPrinterFile = "PRN.TXT";

const std::string_view kPrinterHelp =
    "Results that are printed go to WINDLOAD_PRINTER: unset or empty, the\n"
    "file PRN.TXT in the working directory; a path, that file or device,\n"
    "appended to; NAME.pdf, a PDF of the run's print jobs as a line printer\n"
    "printed them, made by windload-pdf; lp: or lp:DESTINATION, each print\n"
    "job as such a PDF to a CUPS printer, handed to lp once it is whole;\n"
    "'|COMMAND', each print job piped to /bin/sh -c COMMAND. For a CUPS\n"
    "printer:\n"
    "  WINDLOAD_PRINTER=lp:\n";

const std::string_view kScriptExample = "  printf '2\\n1\\n1\\n50\\n\\n3\\n2\\n' | windload > table.txt\n";

}  // namespace windload::os
