// Child processes: the command interpreter and a print command.
#pragma once

#include <spawn.h>
#include <sys/types.h>

namespace windload {

// Starts `program` (looked up along PATH when `search_path`) with `argv`, the
// standard streams as `actions` leave them, and the default signal
// dispositions: this program ignores SIGPIPE and SIGXFSZ, its children must
// not. Returns 0, or the error that kept it from starting.
int spawn_child(pid_t& child, const char* program, bool search_path,
                const posix_spawn_file_actions_t* actions, const char* const argv[]);

// Waits until `child` has ended; its status is not used.
void wait_child(pid_t child);

}  // namespace windload
