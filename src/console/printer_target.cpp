#include "console/printer_target.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "console/child_process.h"

namespace windload {

namespace {

constexpr std::string_view kDefaultFile = "PRN.TXT";

}  // namespace

PrinterTarget::PrinterTarget(std::string setting) : setting_(std::move(setting)) {}

int PrinterTarget::put(std::string_view bytes) {
  if (fd_ < 0) {
    if (const int error = start_job()) return error;
  }
  return write_all(fd_, bytes);
}

int PrinterTarget::start_job() {
  if (!setting_.empty() && setting_.front() == '|') return start_command(setting_.substr(1));
  const std::string path = setting_.empty() ? std::string(kDefaultFile) : setting_;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  return fd_ < 0 ? errno : 0;
}

int PrinterTarget::start_command(const std::string& command) {
  int job[2];
  if (::pipe2(job, O_CLOEXEC) != 0) return errno;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, job[0], STDIN_FILENO);
  const char* const argv[] = {"sh", "-c", command.c_str(), nullptr};
  const int error = spawn_child(command_, "/bin/sh", false, &actions, argv);
  posix_spawn_file_actions_destroy(&actions);
  ::close(job[0]);
  if (error != 0) {
    ::close(job[1]);
    command_ = -1;
    return error;
  }
  fd_ = job[1];
  return 0;
}

void PrinterTarget::finish() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (command_ > 0) {
    wait_child(command_);
  }
  command_ = -1;
}

}  // namespace windload
