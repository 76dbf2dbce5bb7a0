/*
 * Tests write_file and OutputFile on outputs that are not plain files or whose writes fail.
 * Devices and FIFOs are written into in place, and symbolic links are followed and stay links. An
 * uncommitted OutputFile leaves the old content. Permissions follow the umask or an explicit mode.
 * create_new never takes a name that already exists. The helpers check the results with lstat and
 * stat, read files back, list folders in sorted order and set the umask for one scope. drain reads
 * a FIFO on another thread while the writer fills it.
 */
#include "platform/os/files_output.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/files_test_folder.h"
#include "platform/os/files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;

// A character device of the test's own, like the system's /dev/full (minor 7) or /dev/null
// (minor 3), where the system lets us make one: a fault that replaced it then spoils only the
// test's copy. Elsewhere the system's own node, which such a process cannot replace anyway.
std::string memory_device(const TestFolder& folder, const char* name, unsigned minor, const char* system_node) {
  const std::string path = folder.path(name);
  // Major 1 is Linux's group of memory devices. When mknod is refused, usually for lack of
  // privilege, the caller's system node is returned instead.
  if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0) return path;
  return system_node;
}

mode_t type_of(const std::string& path) {
  struct stat info {};
  // Uses lstat rather than stat, so a link reports S_IFLNK instead of its target's type; a missing
  // path gives 0.
  return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

unsigned permissions_of(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link reports its target's permissions. A failed call records a test
  // failure and returns 0 from the zeroed struct.
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

std::string disk_content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  // Sorting makes the comparison with a fixed vector independent of directory order.
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class UmaskSet {
 public:
  // umask is process-wide and returns the previous mask. The destructor restores that mask so
  // later tests see the original one.
  explicit UmaskSet(mode_t mask) : previous_(::umask(mask)) {}
  ~UmaskSet() { ::umask(previous_); }
  UmaskSet(const UmaskSet&) = delete;
  UmaskSet& operator=(const UmaskSet&) = delete;

 private:
  mode_t previous_;
};

// What a FIFO receives until its writer closes it. A writer that never comes (a fault that
// replaced the FIFO by a file) gives up after a while instead of hanging the test.
std::string drain(int fd) {
  std::string received;
  char buffer[4096];
  // Waits up to 20000 ms for data each round. A timeout makes poll return 0, which ends the loop
  // with whatever has arrived.
  pollfd wanted{fd, POLLIN, 0};
  while (::poll(&wanted, 1, 20000) > 0) {
    // The descriptor is non-blocking, so a read with nothing ready fails with EAGAIN and the loop
    // polls again. A return of 0 means the writer has closed.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || (errno != EAGAIN && errno != EINTR)) break;
  }
  return received;
}

TEST(NamedOutput, AFullDeviceIsAnErrorAndStaysADevice) {
  TestFolder folder;
  // Writing 10000 bytes to this device must fail, and the error must carry both the path and
  // ENOSPC's message.
  const std::string full = memory_device(folder, "full", 7, "/dev/full");
  auto written = write_file(full, std::string(10000, 'x'));
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(full), std::string::npos) << written.error();
  EXPECT_NE(written.error().find(std::strerror(ENOSPC)), std::string::npos) << written.error();
  // The failed write must not have turned the device into a regular file.
  EXPECT_EQ(type_of(full), S_IFCHR);
  // Leftovers can only be checked in the test's own folder, never in the system's /dev.
  if (full != "/dev/full") {
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"full"});
  }
}

TEST(NamedOutput, NullDeviceAndFifoAreWrittenIntoAndStayWhatTheyAre) {
  TestFolder folder;
  const std::string null = memory_device(folder, "null", 3, "/dev/null");
  ASSERT_TRUE(write_file(null, "listado"));
  EXPECT_EQ(type_of(null), S_IFCHR);

  // More than a pipe holds, so that the writer waits on the reader.
  const std::string fifo = folder.path("tuberia");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A non-blocking read-only open returns at once even with no writer yet. With the reader in
  // place, write_file's open of the FIFO finds a reader.
  const int reader_fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader_fd, 0);
  std::string received;
  // The reader must run at the same time, because the writer blocks once the pipe's buffer is
  // full.
  std::thread reader([&] { received = drain(reader_fd); });
  std::string content;
  // Appends lines until the content reaches at least 300000 bytes.
  for (int i = 0; content.size() < 300000; ++i) content += "linea " + std::to_string(i) + "\r\n";
  const Status written = write_file(fifo, content);
  // Joins before closing so the thread never reads from a closed descriptor.
  reader.join();
  ::close(reader_fd);
  EXPECT_TRUE(written) << written.error();
  EXPECT_EQ(received.size(), content.size());
  // Compared with == so that a failure does not print two strings of about 300 KB.
  EXPECT_TRUE(received == content);
  EXPECT_EQ(type_of(fifo), S_IFIFO);
}

TEST(NamedOutput, LinksAreFollowedByTheSameRulesAndStayLinks) {
  TestFolder folder;
  fs::create_directories(folder.path("destino"));
  const std::string target = folder.path("destino/informe.txt");
  std::ofstream(target) << "anterior";
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  const std::string null = memory_device(folder, "null", 3, "/dev/null");
  struct Case {
    std::string link;
    std::string points_to;
    bool written;
  };
  // The cases are a link to a regular file (written through), a link to a device (written), a
  // dangling link (refused, nothing created) and a link to a folder (refused).
  const Case cases[] = {
      {"al-informe", "destino/informe.txt", true},
      {"al-dispositivo", null, true},
      {"a-nada", "destino/no-existe.txt", false},
      {"a-carpeta", "destino", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string link = folder.path(c.link);
    ASSERT_EQ(::symlink(c.points_to.c_str(), link.c_str()), 0);
    // Whatever the outcome, each link must remain a link holding the same target text.
    EXPECT_EQ(write_file(link, "nuevo").ok(), c.written);
    EXPECT_EQ(type_of(link), S_IFLNK);
    EXPECT_EQ(fs::read_symlink(link).string(), c.points_to);
  }
  // Only the first case reached target, and it replaced the content while keeping chmod's 0640.
  EXPECT_EQ(disk_content(target), "nuevo");
  EXPECT_EQ(permissions_of(target), 0640u);
  EXPECT_EQ(type_of(null), S_IFCHR);
  EXPECT_EQ(names_in(folder.path("destino")), std::vector<std::string>{"informe.txt"}) << "nothing created nor left";
}

TEST(NamedOutput, AnUnfinishedOutputLeavesThePreviousContent) {
  TestFolder folder;
  const std::string path = folder.path("informe.txt");
  std::ofstream(path) << "anterior";
  {
    // The file is replaced, and the scope ends without a commit.
    auto file = OutputFile::replace(path);
    ASSERT_TRUE(file) << file.error();
    ASSERT_TRUE(file.value().write("a medias"));
  }
  // Dropping the uncommitted output leaves the old content and no extra file beside it.
  EXPECT_EQ(disk_content(path), "anterior");
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"informe.txt"});
}

TEST(NamedOutput, NewFilesGetWhatTheUmaskLeavesAndFixedPermissionsAreExact) {
  // Two masks show that new files get their mode from the umask: 0666 & ~022 is 0644, and 0666 &
  // ~077 is 0600.
  for (const mode_t mask : {022, 077}) {
    SCOPED_TRACE(mask);
    // Each round needs a fresh folder, because rewriting an existing file keeps its old mode and
    // the second mask would not show.
    TestFolder folder;
    UmaskSet umask(mask);
    ASSERT_TRUE(write_file(folder.path("salida.txt"), "x"));
    EXPECT_EQ(permissions_of(folder.path("salida.txt")), 0666u & ~mask);
    // create_new applies the same umask rule as write_file to a file it creates.
    auto report = OutputFile::create_new(folder.path("informe.txt"));
    ASSERT_TRUE(report) << report.error();
    ASSERT_TRUE(report.value().commit());
    EXPECT_EQ(permissions_of(folder.path("informe.txt")), 0666u & ~mask);

    // A secret file: 0600 whatever the umask and whatever the file had.
    const std::string settings = folder.path("horalis.ini");
    std::ofstream(settings) << "abierto";
    ASSERT_EQ(::chmod(settings.c_str(), 0644), 0);
    // An explicit 0600 overrides both the umask and the file's existing 0644.
    ASSERT_TRUE(write_file(settings, "cerrado", 0600));
    EXPECT_EQ(permissions_of(settings), 0600u);
    EXPECT_EQ(disk_content(settings), "cerrado");
  }
}

TEST(NewFiles, NeverTakeANameThatExists) {
  TestFolder folder;
  const std::string kept = folder.path("4500000.txt");
  std::ofstream(kept) << "de otro";
  // Given a plain path, create_new refuses an existing file and leaves its content alone.
  EXPECT_FALSE(OutputFile::create_new(kept));
  EXPECT_EQ(disk_content(kept), "de otro");

  // A link planted under the next name is not followed: that name is skipped too.
  const std::string victim = folder.path("ajeno.txt");
  std::ofstream(victim) << "intacto";
  // The next candidate name is taken by a link that points at victim.
  ASSERT_EQ(::symlink(victim.c_str(), folder.path("4500001.txt").c_str()), 0);

  // Each call to next_name yields the next name: 4500000.txt, 4500001.txt and so on. For first,
  // create_new tries 0 (exists), then 1 (the link), then takes 2. For second, the counter
  // continues at 3.
  int hundredth = 0;
  const auto next_name = [&] { return folder.path("450000" + std::to_string(hundredth++) + ".txt"); };
  auto first = OutputFile::create_new(next_name);
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(first.value().path(), folder.path("4500002.txt"));
  auto second = OutputFile::create_new(next_name);
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(second.value().path(), folder.path("4500003.txt")) << "asked at once, another name";
  ASSERT_TRUE(first.value().write("uno"));
  ASSERT_TRUE(first.value().commit());
  EXPECT_EQ(disk_content(folder.path("4500002.txt")), "uno");
  // Following the link would have overwritten victim.
  EXPECT_EQ(disk_content(victim), "intacto");

  // This generator always returns the same taken name. create_new must stop instead of looping
  // forever and report EEXIST's message.
  auto never_free = OutputFile::create_new([&] { return kept; });
  ASSERT_FALSE(never_free);
  EXPECT_NE(never_free.error().find(std::strerror(EEXIST)), std::string::npos) << never_free.error();
}

}  // namespace
}  // namespace platform
