#include "os/child.h"

#include <windows.h>

#include <array>
#include <cstdio>
#include <vector>

#include "os/program.h"
#include "os/windows/errors.h"
#include "os/windows/handle.h"
#include "os/windows/signals.h"
#include "os/windows/wide_text.h"

namespace windload::os {

namespace {

// A child inherits no handle of the program but its three standard streams:
// inheritable copies, made for the start and closed after it, and named in
// the start's list of the handles to inherit.
class StandardHandles {
 public:
  explicit StandardHandles(const ChildStreams& streams) {
    copy(0, streams.input ? windows::handle_of(*streams.input) : GetStdHandle(STD_INPUT_HANDLE));
    copy(1, streams.output ? windows::handle_of(*streams.output) : GetStdHandle(STD_OUTPUT_HANDLE));
    copy(2, streams.error ? windows::handle_of(*streams.error) : GetStdHandle(STD_ERROR_HANDLE));
  }
  ~StandardHandles() {
    for (const HANDLE handle : copies_) {
      if (handle) CloseHandle(handle);
    }
  }
  StandardHandles(const StandardHandles&) = delete;
  StandardHandles& operator=(const StandardHandles&) = delete;

  HANDLE input() const { return copies_[0]; }
  HANDLE output() const { return copies_[1]; }
  HANDLE error() const { return copies_[2]; }

  std::vector<HANDLE> inherited() const {
    std::vector<HANDLE> handles;
    for (const HANDLE handle : copies_) {
      if (handle) handles.push_back(handle);
    }
    return handles;
  }

 private:
  void copy(int which, HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    const HANDLE process = GetCurrentProcess();
    if (!DuplicateHandle(process, handle, process, &copies_[which], 0, TRUE, DUPLICATE_SAME_ACCESS)) {
      copies_[which] = nullptr;
    }
  }

  std::array<HANDLE, 3> copies_{};
};

// The start's attribute list: the handles the child inherits, and no other.
class InheritedList {
 public:
  explicit InheritedList(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
    if (handles_.empty()) return;
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    auto* const list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
    if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                  handles_.size() * sizeof(HANDLE), nullptr, nullptr)) {
      list_ = list;
    } else {
      DeleteProcThreadAttributeList(list);
    }
  }
  ~InheritedList() {
    if (list_) DeleteProcThreadAttributeList(list_);
  }
  InheritedList(const InheritedList&) = delete;
  InheritedList& operator=(const InheritedList&) = delete;

  LPPROC_THREAD_ATTRIBUTE_LIST list() const { return list_; }

 private:
  std::vector<HANDLE> handles_;
  std::vector<char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

// Windows hands a child one command line, which the child parses itself.
// cmd.exe takes its line as typed, so the arguments go on it as they are,
// after the program's name in quotes.
std::wstring command_line(const Command& command) {
  std::wstring line = L"\"" + windows::wide(command.arguments.front()) + L"\"";
  for (std::size_t i = 1; i < command.arguments.size(); ++i) line += L" " + windows::wide(command.arguments[i]);
  return line;
}

Result<PROCESS_INFORMATION> create_process(const Command& command, const ChildStreams& streams, DWORD flags) {
  const StandardHandles handles(streams);
  const InheritedList inherited(handles.inherited());
  STARTUPINFOEXW start{};
  start.StartupInfo.cb = sizeof start;
  start.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  start.StartupInfo.hStdInput = handles.input();
  start.StartupInfo.hStdOutput = handles.output();
  start.StartupInfo.hStdError = handles.error();
  start.lpAttributeList = inherited.list();
  const std::wstring program = windows::wide(command.program);
  std::wstring line = command_line(command);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(command.search_path ? nullptr : program.c_str(), line.data(), nullptr, nullptr,
                      inherited.list() != nullptr, flags | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                      &start.StartupInfo, &process)) {
    return failed(windows::last_error());
  }
  return process;
}

// The print job's command in a job object of its own before it runs a single
// instruction, so that the whole tree it starts can be ended; in a process
// group of its own, so that Ctrl-C reaches the program and not the job.
Result<HANDLE> start_in_job(const Command& command, const ChildStreams& streams) {
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (!job) return failed(windows::last_error());
  const windows::HeldEvents held;
  const Result<PROCESS_INFORMATION> process =
      create_process(command, streams, CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP);
  if (!process) {
    CloseHandle(job);
    return failed(process.error());
  }
  if (!AssignProcessToJobObject(job, process->hProcess)) {
    const SystemError error = windows::last_error();
    TerminateProcess(process->hProcess, 1);
    CloseHandle(process->hThread);
    CloseHandle(process->hProcess);
    CloseHandle(job);
    return failed(error);
  }
  windows::watch_job(job);
  ResumeThread(process->hThread);
  CloseHandle(process->hThread);
  return process->hProcess;
}

ChildEnd end_of(DWORD code) {
  char status[16];
  std::snprintf(status, sizeof status, (code & 0x80000000u) ? "0x%08lX" : "%lu", static_cast<unsigned long>(code));
  return {code == 0, std::string("exited with status ") + status};
}

// COMSPEC when it names a file that exists, else cmd.exe of the system.
std::string comspec() {
  const std::string named = environment_value("COMSPEC");
  return !named.empty() && is_executable(named) ? named : std::string();
}

std::string system_interpreter() {
  wchar_t directory[MAX_PATH];
  const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
  return windows::utf8(std::wstring_view(directory, length)) + "\\cmd.exe";
}

// With /s, cmd takes the line between the outer quotes as typed, quotes of
// its own included.
Command interpreter_command(const std::string& interpreter, const std::string& line) {
  return {interpreter, false, {interpreter, "/s", "/c", "\"" + line + "\""}};
}

// Starts `command` as a helper and waits for it; false when it could not be
// started.
bool ran(const Command& command) {
  Child child;
  if (!child.start(command, {}, ChildRole::Helper)) return false;
  child.wait();
  return true;
}

}  // namespace

Command shell_command(const std::string& line) {
  const std::string named = comspec();
  return interpreter_command(named.empty() ? system_interpreter() : named, line);
}

Result<> Child::start(const Command& command, const ChildStreams& streams, ChildRole role) {
  HANDLE child = nullptr;
  if (role != ChildRole::Helper) {
    const Result<HANDLE> started = start_in_job(command, streams);
    if (!started) return failed(started.error());
    child = *started;
    watched_ = true;
  } else {
    const Result<PROCESS_INFORMATION> process = create_process(command, streams, 0);
    if (!process) return failed(process.error());
    CloseHandle(process->hThread);
    child = process->hProcess;
  }
  process_ = reinterpret_cast<std::intptr_t>(child);
  return done;
}

void Child::release() {
  if (!watched_) return;
  windows::forget_job();
  watched_ = false;
}

ChildEnd Child::wait() {
  const auto child = reinterpret_cast<HANDLE>(process_);
  process_ = -1;
  WaitForSingleObject(child, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(child, &code);
  CloseHandle(child);
  release();
  return end_of(code);
}

// The line as the pause read it, in code page 932.
void run_command_line(const std::string& line) {
  const windows::PauseCommandEvents events_go_to_the_command;
  const std::string typed = windows::utf8(windows::wide_of(line, windows::kCp932));
  const std::string named = comspec();
  if (!named.empty() && ran(interpreter_command(named, typed))) return;
  ran(interpreter_command(system_interpreter(), typed));
}

}  // namespace windload::os
