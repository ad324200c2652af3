#include "console/child_process.h"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>

extern char** environ;

namespace windload {

int spawn_child(pid_t& child, const char* program, bool search_path,
                const posix_spawn_file_actions_t* actions, const char* const argv[]) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  char* const* args = const_cast<char* const*>(argv);
  const int error = search_path ? posix_spawnp(&child, program, actions, &attributes, args, environ)
                                : posix_spawn(&child, program, actions, &attributes, args, environ);
  posix_spawnattr_destroy(&attributes);
  return error;
}

void wait_child(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace windload
