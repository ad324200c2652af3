// Fake devices for a run in the process, as the program's own would be: an
// input that gives its bytes in the pieces listed, and a printer that keeps
// its jobs and refuses where a test tells it to.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "memory_sink.h"
#include "os/console.h"
#include "os/stream.h"
#include "runtime/fatal_error.h"
#include "runtime/print_device.h"
#include "runtime/run_context.h"

namespace windload {

// Gives each piece in as many reads as it takes, then the end of the input,
// or a failure when `fails_at_end`.
class PiecesInput : public os::ByteInput {
 public:
  explicit PiecesInput(std::vector<std::string> pieces, bool fails_at_end = false)
      : pieces_(std::move(pieces)), fails_(fails_at_end) {}

  os::ReadResult read_some(char* bytes, std::size_t size) override {
    if (next_ == pieces_.size()) {
      if (!fails_) return std::size_t{0};
      return failed(os::SystemError{.code = 5, .text = "Input/output error"});
    }
    std::string& piece = pieces_[next_];
    const std::size_t count = std::min(size, piece.size());
    piece.copy(bytes, count);
    piece.erase(0, count);
    if (piece.empty()) ++next_;
    return count;
  }

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  bool fails_;
};

// The jobs a printer was given, each whole once it ended. Its refusals come
// from the system: a write refused at the start of a job, or at its end.
class FakePrintDevice : public PrintDevice {
 public:
  void put(std::string_view bytes) override {
    if (refuses_writes) throw refused_write(os::SystemError{.code = 28, .device_full = true, .text = "No space left on device"});
    if (!in_job) jobs.emplace_back();
    in_job = true;
    jobs.back() += bytes;
  }
  void end_job() override {
    ++ends;
    const bool was_in_job = std::exchange(in_job, false);
    if (refuses_close && was_in_job) throw refused(Statement::Close, "the job was lost");
  }

  std::vector<std::string> jobs;
  int ends = 0;  // end_job calls, with or without a job
  bool in_job = false;
  bool refuses_writes = false;
  bool refuses_close = false;
};

// A run of the program on fakes: input and output apart (a file or pipe)
// unless `one_terminal`.
struct FakeRun {
  explicit FakeRun(std::vector<std::string> input = {}, bool one_terminal = false)
      : input(std::move(input)), run(this->input, console, printer, {one_terminal, one_terminal}) {}

  PiecesInput input;
  MemorySink console;
  FakePrintDevice printer;
  RunContext run;
};

// `text` with its CRs dropped.
inline std::string without_cr(std::string text) {
  std::erase(text, '\r');
  return text;
}

// The fatal error that `step` raises, if any.
template <typename Step>
std::optional<FatalError> fatal_error_of(Step&& step) {
  try {
    step();
  } catch (const FatalError& error) {
    return error;
  }
  return std::nullopt;
}

// What `step` writes on the standard error stream, without its CRs:
// GoogleTest reads what it captured back as text, which on Windows drops
// them.
template <typename Step>
std::string standard_error_of(Step&& step) {
  testing::internal::CaptureStderr();
  step();
  return without_cr(testing::internal::GetCapturedStderr());
}

}  // namespace windload
