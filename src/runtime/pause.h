// The pause prompt: waits for one line and hands a command to the command
// interpreter.
#pragma once

namespace windload {

struct RunContext;

void pause_prompt(RunContext& run);

}  // namespace windload
