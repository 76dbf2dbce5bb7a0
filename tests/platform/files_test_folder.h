// A folder of its own for each test, under the system's temporary folder, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace platform::testing {

// Each test gets a new folder named after its suite, its test and the process id. The folder is
// emptied before use. The destructor removes it and ignores any error. Copying is deleted, so only
// one object removes the folder.
class TestFolder {
 public:
  TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized test names contain '/', which would otherwise create nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id keeps simultaneous runs of the same test in different processes apart.
    root_ = std::filesystem::temp_directory_path() / "horalis-tests" / (name + "." + std::to_string(::getpid()));
    // Clears anything left under this name by an earlier run.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // An empty name gives the folder itself; path("a.txt") gives "<root>/a.txt".
  std::string path(const std::string& name = "") const { return name.empty() ? root_.string() : (root_ / name).string(); }

 private:
  std::filesystem::path root_;
};

}  // namespace platform::testing
