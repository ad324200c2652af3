// Preparing a result unit: the printer has the user set the paper, the
// screen is cleared.
#pragma once

#include "console/unit.h"

namespace windload {

// Whether an empty line stands on the console before the paper message.
enum class PaperMessage { Alone, AfterEmptyLine };

// Unit 6: "PRN" is connected, the paper message shown on the console and the
// pause waited for, so that nothing is printed before the paper is set.
// Unit 0: the screen is cleared. Any other unit: nothing.
void prepare_output(Unit unit, PaperMessage paper_message);

}  // namespace windload
