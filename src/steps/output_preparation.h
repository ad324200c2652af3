// Preparing a result unit, a dialogue step shared by the table and the wind
// force calculator: the printer has the user set the paper, the screen is
// cleared.
#pragma once

#include "runtime/unit.h"

namespace windload {

struct RunContext;

// Whether an empty line stands on the console before the paper message.
enum class PaperMessage { Alone, AfterEmptyLine };

// Unit 6: "PRN" is connected, the paper message shown on the console and the
// pause waited for, so that nothing is printed before the paper is set.
// Unit 0: the screen is cleared. Any other unit: nothing.
void prepare_output(RunContext& run, Unit unit, PaperMessage paper_message);

// When a calculator is left, printed results end with a new page.
void end_printed_results(RunContext& run, Unit unit);

}  // namespace windload
