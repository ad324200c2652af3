// What the rest of the Windows side needs of the one file that handles the
// console's control events (Ctrl-C, Ctrl-Break, the window closed).
#pragma once

#include <windows.h>

#include <string>

namespace windload::os::windows {

// The exit code of a program that Ctrl-C ended (STATUS_CONTROL_C_EXIT).
constexpr DWORD kEndedByCtrlC = 0xC000013A;

// What an event cancels before the program ends: a print job's job object,
// whose whole tree is ended, a job of the print spooler, which is deleted,
// and a new file not yet committed. The handler runs on a thread of its own;
// these take the lock that it takes. watch_job takes the job object and
// forget_job closes it.
void watch_job(HANDLE job);
void forget_job();
void watch_spooler_job(const std::wstring& printer, DWORD job);
void forget_spooler_job();
void watch_file(const std::wstring& path);
void forget_file();

// The events wait while it lives: from just before a print job's child is
// started until its job is watched, so that no event can leave the child
// outside its job, or suspended for ever.
class HeldEvents {
 public:
  HeldEvents();
  ~HeldEvents();
  HeldEvents(const HeldEvents&) = delete;
  HeldEvents& operator=(const HeldEvents&) = delete;
};

// While the pause waits for its command, Ctrl-C and Ctrl-Break are the
// command's: the program lets them pass and the dialogue goes on. The
// system sends each process of the console its own copy of an event, on a
// thread that it starts for it, which may run here only once the command
// has ended: such a late copy is the command's too.
class PauseCommandEvents {
 public:
  PauseCommandEvents();
  ~PauseCommandEvents();
  PauseCommandEvents(const PauseCommandEvents&) = delete;
  PauseCommandEvents& operator=(const PauseCommandEvents&) = delete;
};

// On the thread that the system started for an event: whether it sent the
// event while the last pause's command ran, however late this thread runs.
bool sent_to_the_pause_command();

}  // namespace windload::os::windows
