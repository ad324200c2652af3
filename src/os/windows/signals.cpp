// The one file that handles the console's control events. What the handler
// shares with the program lives in the statics below, the only mutable
// globals of the Windows side, each read and written under one critical
// section: the handler runs on a thread that the system starts for it.
#include "os/windows/signals.h"

#include <string>
#include <utility>

#include <winspool.h>

#include "os/interruptions.h"

namespace windload::os {

namespace {

// Made on first use, by whichever thread comes first, and never moved. A
// thread may take it again while it holds it.
CRITICAL_SECTION& section() {
  struct Section {
    Section() { InitializeCriticalSection(&value); }
    CRITICAL_SECTION value;
  };
  static Section made;
  return made.value;
}

HANDLE watched_job = nullptr;
// The printer and the id of a spooler job being drawn or handed on.
std::wstring* watched_printer = nullptr;
DWORD watched_spooler_job = 0;
std::wstring* watched_file = nullptr;

// The span of the last pause's command, in the system's time: from just
// before it starts until the pause has seen it end, open while it runs.
constexpr ULONGLONG kStillRunning = ~0ull;
ULONGLONG pause_command_from = 0;
ULONGLONG pause_command_until = 0;

ULONGLONG time_of(const FILETIME& time) {
  return ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart;
}

// The clock that stamps a thread's start, at its granularity.
ULONGLONG system_time() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return time_of(now);
}

// The system starts a thread for each event when it sends it, and that
// thread may run only after the pause's command has ended: when the event
// was sent is when the calling thread started.
ULONGLONG event_sent() {
  FILETIME started, ended, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &started, &ended, &kernel, &user)) return system_time();
  return time_of(started);
}

// Through a printer handle of the handler's own: the device context that the
// main thread draws on is never touched from here.
void delete_spooler_job(const std::wstring& printer, DWORD job) {
  HANDLE handle = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(printer.c_str()), &handle, nullptr)) return;
  SetJobW(handle, job, 0, nullptr, JOB_CONTROL_DELETE);
  ClosePrinter(handle);
}

// Ctrl-C, Ctrl-Break and the closed window end the run as Ctrl-C ends a
// Windows program, after the open print job's tree has been ended, before
// the end of its input could submit it. The events stay held: no thread of
// the program changes what is cancelled from here on.
BOOL WINAPI end_on_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  const windows::HeldEvents held;
  if (event != CTRL_CLOSE_EVENT && windows::sent_to_the_pause_command()) return TRUE;
  if (watched_job) TerminateJobObject(watched_job, windows::kEndedByCtrlC);
  if (watched_printer) delete_spooler_job(*watched_printer, watched_spooler_job);
  if (watched_file) DeleteFileW(watched_file->c_str());
  TerminateProcess(GetCurrentProcess(), windows::kEndedByCtrlC);
  return TRUE;
}

}  // namespace

// A write to a pipe whose reader has gone fails on Windows, and there is
// nothing else it could do.
Interruptions::Interruptions(BrokenPipe) { SetConsoleCtrlHandler(end_on_event, TRUE); }

Interruptions::~Interruptions() { SetConsoleCtrlHandler(end_on_event, FALSE); }

namespace windows {

void watch_job(HANDLE job) {
  const HeldEvents held;
  watched_job = job;
}

void forget_job() {
  HANDLE job = nullptr;
  {
    const HeldEvents held;
    job = std::exchange(watched_job, nullptr);
  }
  if (job) CloseHandle(job);
}

void watch_spooler_job(const std::wstring& printer, DWORD job) {
  auto* copy = new std::wstring(printer);
  const HeldEvents held;
  delete std::exchange(watched_printer, copy);
  watched_spooler_job = job;
}

void forget_spooler_job() {
  std::wstring* before = nullptr;
  {
    const HeldEvents held;
    before = std::exchange(watched_printer, nullptr);
  }
  delete before;
}

void watch_file(const std::wstring& path) {
  auto* copy = new std::wstring(path);
  const HeldEvents held;
  delete std::exchange(watched_file, copy);
}

void forget_file() {
  std::wstring* before = nullptr;
  {
    const HeldEvents held;
    before = std::exchange(watched_file, nullptr);
  }
  delete before;
}

HeldEvents::HeldEvents() { EnterCriticalSection(&section()); }

HeldEvents::~HeldEvents() { LeaveCriticalSection(&section()); }

PauseCommandEvents::PauseCommandEvents() {
  const HeldEvents held;
  pause_command_from = system_time();
  pause_command_until = kStillRunning;
}

PauseCommandEvents::~PauseCommandEvents() {
  const HeldEvents held;
  pause_command_until = system_time();
}

bool sent_to_the_pause_command() {
  const ULONGLONG sent = event_sent();
  const HeldEvents held;
  return pause_command_from <= sent && sent <= pause_command_until;
}

}  // namespace windows

}  // namespace windload::os
