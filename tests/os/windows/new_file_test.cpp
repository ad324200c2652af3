#include "os/new_file.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace windload::os {
namespace {

namespace fs = std::filesystem;

class NewFileTest : public testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("windload-new-file-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string target() const { return (directory_ / "out.pdf").string(); }

  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(directory_)) found.push_back(entry.path().filename().string());
    return found;
  }

  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path directory_;
};

TEST_F(NewFileTest, IsMadeBesideItsTargetAndReplacesItWhenCommitted) {
  std::ofstream(target()) << "old";
  NewFile file;
  ASSERT_FALSE(file.create(target(), NewFile::Mode::New));
  ASSERT_EQ(names().size(), 2u);
  for (const std::string& name : names()) {
    if (name != "out.pdf") EXPECT_TRUE(name.starts_with(".out.pdf.")) << name;
  }
  ASSERT_FALSE(file.stream().write_all("new"));
  EXPECT_EQ(contents(target()), "old");
  ASSERT_FALSE(file.commit());
  EXPECT_EQ(names(), std::vector<std::string>{"out.pdf"});
  EXPECT_EQ(contents(target()), "new");
}

TEST_F(NewFileTest, IsRemovedWhenDiscardedOrLeftUncommitted) {
  {
    NewFile file;
    ASSERT_FALSE(file.create(target(), NewFile::Mode::New));
    ASSERT_FALSE(file.stream().write_all("part"));
    file.discard();
    EXPECT_TRUE(names().empty());
  }
  {
    NewFile file;
    ASSERT_FALSE(file.create(target(), NewFile::Mode::New));
    EXPECT_EQ(names().size(), 1u);
  }
  EXPECT_TRUE(names().empty());
}

TEST_F(NewFileTest, CannotBeMadeInADirectoryThatIsMissing) {
  NewFile file;
  const Outcome error = file.create((directory_ / "missing" / "out.pdf").string(), NewFile::Mode::New);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, static_cast<int>(ERROR_PATH_NOT_FOUND));
}

}  // namespace
}  // namespace windload::os
