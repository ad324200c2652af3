// The tools a print job runs, as shell scripts of a test's own: PATH holds
// only a scratch directory while the test runs, so windload-pdf and lp are
// the ones the test writes there, or missing.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "os/interruptions.h"
#include "os/scratch_directory.h"
#include "runtime/fatal_error.h"

namespace windload {

class FakeTools : public testing::Test {
 protected:
  void SetUp() override {
    const char* const path = std::getenv("PATH");
    saved_path_ = path ? path : "";
    ::setenv("PATH", tools_.path().c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", saved_path_.c_str(), 1); }

  // A tool `name` that runs `script` in the system's shell.
  void tool(const std::string& name, const std::string& script) {
    const std::string path = tools_.path(name);
    std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << script << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  // A windload-pdf that finds its font and renders its input as it is.
  void working_renderer() { tool("windload-pdf", "[ \"$1\" = --check-font ] && exit 0\ncat"); }

  const os::ScratchDirectory& documents() const { return documents_; }

 private:
  // A tool that stops reading its job is reported, as the program reports it.
  const os::Interruptions interruptions_{os::Interruptions::BrokenPipe::Reported};
  os::ScratchDirectory tools_;
  os::ScratchDirectory documents_;
  std::string saved_path_;
};

// The refusal that `step` raises.
template <typename Step>
Refusal refusal_of(Step&& step) {
  try {
    step();
  } catch (const Refusal& refusal) {
    return refusal;
  }
  ADD_FAILURE() << "nothing refused";
  return {};
}

}  // namespace windload
