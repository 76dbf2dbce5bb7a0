/*
 * Tests FileLock in three situations. First, a held lock refuses a second taker in the same
 * process and in a forked child, and its file is erased on release. Second, a child that exits
 * while holding the lock leaves the file behind, but the lock can still be taken. Third, a path in
 * a missing folder gives an error that names the path. try_acquire returns a Result holding an
 * optional lock: an error means the call failed, and an empty optional means someone else holds
 * the lock.
 */
#include "platform/os/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/files_test_folder.h"
#include "platform/os/files.h"

namespace platform {
namespace {

using testing::TestFolder;

// Records a failed call as a test failure and turns it into an empty optional, so callers only see
// "held" or "not held".
std::optional<FileLock> acquire(const std::string& path) {
  Result<std::optional<FileLock>> lock = FileLock::try_acquire(path);
  EXPECT_TRUE(lock) << lock.error();
  return lock ? std::move(lock.value()) : std::nullopt;
}

// Runs `child` in a new process; its exit status.
template <class Child>
int in_child_process(Child child) {
  // The child leaves through _exit with the lambda's result. This skips destructors and exit
  // handlers, so the child never removes the parent's TestFolder or runs the rest of the test
  // program.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(child());
  int status = -1;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which matches none of the codes the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileLock, ExcludesEveryOtherTakerUntilReleased) {
  TestFolder folder;
  const std::string path = folder.path("trabajo.bloqueo");
  {
    std::optional<FileLock> held = acquire(path);
    ASSERT_TRUE(held);
    EXPECT_FALSE(acquire(path)) << "a second open in the same process";
    EXPECT_EQ(in_child_process([&] {
                const auto lock = FileLock::try_acquire(path);
                // Returns 2 if the call failed, 1 if the child got the lock and 0 if it was
                // refused; only 0 passes.
                return !lock ? 2 : lock.value() ? 1 : 0;
              }),
              0)
        << "another process";
  }
  // Leaving the braces destroyed held, which is what released the lock.
  EXPECT_FALSE(exists(path)) << "released, the lock file is erased";
  EXPECT_TRUE(acquire(path));
}

TEST(FileLock, AProcessThatDiesHoldingItLeavesItFree) {
  TestFolder folder;
  const std::string path = folder.path("trabajo.bloqueo");
  EXPECT_EQ(in_child_process([&] {
              const auto lock = FileLock::try_acquire(path);
              // Ends without releasing, as a killed program does.
              if (lock && lock.value()) ::_exit(0);
              return 1;
            }),
            0);
  // The dead holder's file is still there, yet the lock can be taken: taking the lock does not
  // depend on the file being absent.
  EXPECT_TRUE(exists(path));
  EXPECT_TRUE(acquire(path));
}

TEST(FileLock, MissingFolderIsAnError) {
  TestFolder folder;
  const auto lock = FileLock::try_acquire(folder.path("no-existe/trabajo.bloqueo"));
  ASSERT_FALSE(lock);
  EXPECT_NE(lock.error().find("no-existe/trabajo.bloqueo"), std::string::npos) << lock.error();
}

}  // namespace
}  // namespace platform
