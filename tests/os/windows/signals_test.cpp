#include "os/windows/signals.h"

#include <windows.h>

#include <optional>

#include <gtest/gtest.h>

namespace windload::os::windows {
namespace {

// The system runs a console's event on a thread that it starts when it
// sends the event; these threads stand for such, started suspended at one
// moment and let run at another.
DWORD WINAPI ask_whose(void*) { return sent_to_the_pause_command() ? 1 : 0; }

class EventThread {
 public:
  EventThread() : thread_(CreateThread(nullptr, 0, ask_whose, nullptr, CREATE_SUSPENDED, nullptr)) {}
  ~EventThread() { CloseHandle(thread_); }
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  // Whether the thread took its event for the pause command's.
  bool run() {
    ResumeThread(thread_);
    WaitForSingleObject(thread_, INFINITE);
    DWORD whose = 0;
    GetExitCodeThread(thread_, &whose);
    return whose == 1;
  }

  ULONGLONG started() const {
    FILETIME started, ended, kernel, user;
    GetThreadTimes(thread_, &started, &ended, &kernel, &user);
    return ULARGE_INTEGER{{started.dwLowDateTime, started.dwHighDateTime}}.QuadPart;
  }

 private:
  HANDLE thread_;
};

ULONGLONG now() {
  FILETIME time;
  GetSystemTimeAsFileTime(&time);
  return ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart;
}

// The system's clock ticks coarsely: what happens next is stamped later
// than `time` once the clock has passed it.
void let_the_clock_pass(ULONGLONG time) {
  while (now() <= time) Sleep(1);
}

TEST(PauseCommandEvents, AnEventSentWhileTheCommandRanIsItsHoweverLateItRuns) {
  std::optional<EventThread> during_the_command;
  {
    const PauseCommandEvents events;
    during_the_command.emplace();
    EventThread at_once;
    EXPECT_TRUE(at_once.run());
  }
  EXPECT_TRUE(during_the_command->run());
}

TEST(PauseCommandEvents, AnEventSentBeforeOrAfterTheCommandIsTheProgramsWhenItRuns) {
  EventThread before;
  let_the_clock_pass(before.started());
  {
    const PauseCommandEvents events;
    EXPECT_FALSE(before.run());
  }
  let_the_clock_pass(now());
  EventThread after;
  EXPECT_FALSE(after.run());
}

}  // namespace
}  // namespace windload::os::windows
