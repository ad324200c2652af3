// The program driver: banner, print question, main menu and closing menu.
#pragma once

namespace windload {

// The whole run; ends only through the stop or a fatal error report.
[[noreturn]] void run_program();

}  // namespace windload
