/*
 * Tests the helpers in files.h that work on whole files. Reads and writes must be exact to the
 * byte. Replacing a file keeps its permissions and leaves no staging copy. Errors are values that
 * name the path. The tests also cover checking and creating folders, and a rename that refuses to
 * overwrite. The last tests convert stored Windows-style folders with Windows-1252 names into
 * native paths that reach UTF-8 names on the disk.
 */
#include "platform/os/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files_test_folder.h"
#include "platform/text/codepage.h"
#include "platform/os/files_output.h"

namespace platform {
namespace {

using testing::TestFolder;

// All 256 byte values twice, 512 bytes in all. Zero, CR, LF and high bytes must survive with no
// text conversion.
std::string every_byte() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes + bytes;
}

TEST(Files, WholeFileRoundTripKeepsEveryByte) {
  TestFolder folder;
  const std::string path = folder.path("binario.dat");
  ASSERT_TRUE(write_file(path, every_byte()));
  auto read = read_file(path);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), every_byte());
}

TEST(Files, WriteReplacesContentAndKeepsPermissions) {
  TestFolder folder;
  const std::string path = folder.path("informe.txt");
  ASSERT_TRUE(write_file(path, "un texto largo de varias palabras"));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // The shorter second write must not leave the tail of the first, so the file reads "corto" and
  // nothing more.
  ASSERT_TRUE(write_file(path, "corto"));
  EXPECT_EQ(read_file(path).value(), "corto");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // Nothing of the staging copy is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(Files, FailuresAreValuesThatNameTheFile) {
  TestFolder folder;
  const std::string missing = folder.path("no-existe.txt");
  auto read = read_file(missing);
  ASSERT_FALSE(read);
  // The error text includes the full missing path.
  EXPECT_NE(read.error().find(missing), std::string::npos);

  auto written = write_file(folder.path("sin-carpeta/a.txt"), "x");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("sin-carpeta/a.txt"), std::string::npos);

  EXPECT_FALSE(read_file(folder.path()));          // a folder is not a file
  EXPECT_FALSE(write_file(folder.path(), "x"));    // nor replaced by one
  // Erasing a missing file is an error, not a no-op.
  EXPECT_FALSE(erase_file(missing));
}

TEST(Files, ExistsAndFolders) {
  TestFolder folder;
  const std::string file = folder.path("a.txt");
  const std::string sub = folder.path("temp");
  EXPECT_FALSE(exists(file));
  ASSERT_TRUE(write_file(file, ""));
  EXPECT_TRUE(exists(file));
  EXPECT_FALSE(is_folder(file));

  ASSERT_TRUE(make_folder(sub));
  EXPECT_TRUE(is_folder(sub));
  EXPECT_TRUE(make_folder(sub)) << "an existing folder counts as made";
  EXPECT_FALSE(make_folder(file)) << "a file of that name is not a folder";
  // make_folder does not create missing parents.
  EXPECT_FALSE(make_folder(folder.path("x/y"))) << "one level at a time";
}

TEST(Files, RenameNeverOverwrites) {
  TestFolder folder;
  const std::string punches = folder.path("adam.dat");
  const std::string archived = folder.path("adam_20190301.dat");
  ASSERT_TRUE(write_file(punches, "nuevas"));
  ASSERT_TRUE(write_file(archived, "archivadas"));

  // Renaming onto an existing name fails, the error names the destination, and both contents stay
  // as they were.
  auto refused = rename_file(punches, archived);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("adam_20190301.dat"), std::string::npos);
  EXPECT_EQ(read_file(punches).value(), "nuevas");
  EXPECT_EQ(read_file(archived).value(), "archivadas");

  ASSERT_TRUE(erase_file(archived));
  // Once the destination is erased, the same rename succeeds.
  ASSERT_TRUE(rename_file(punches, archived));
  EXPECT_FALSE(exists(punches));
  EXPECT_EQ(read_file(archived).value(), "nuevas");
  EXPECT_FALSE(rename_file(punches, archived)) << "the source is gone";
}

TEST(Files, CurrentFolderIsAbsolute) {
  auto folder = current_folder();
  ASSERT_TRUE(folder) << folder.error();
  EXPECT_EQ(folder.value(), std::filesystem::current_path().string());
}

// Inside the program paths are Windows-1252; on the disk they are UTF-8.
TEST(Files, AccentedPathsReachTheirNamesOnTheDisk) {
  using namespace literals;
  TestFolder folder;
  // Creates the disk names in UTF-8 through std::filesystem.
  const std::filesystem::path disk_folder = std::filesystem::path(folder.path()) / "Marcas año" / "café";
  std::filesystem::create_directories(disk_folder);
  std::ofstream(disk_folder / "adam.dat") << "marcas";
  // stored holds the folder as the program keeps it: backslash separators, Windows-1252 characters
  // and a trailing separator.
  const std::string stored = folder.path() + std::string("\\Marcas año\\café\\"_ansi);
  // native_path only turns backslashes into slashes. The Windows-1252 bytes and the trailing
  // separator stay, so conversion to UTF-8 happens inside each file call below.
  ASSERT_EQ(utf8_to_ansi(disk_folder.string()) + "/", native_path(stored));

  EXPECT_TRUE(is_folder(native_path(stored)));
  const std::string punches = path_in_folder(stored, "adam.dat");
  ASSERT_TRUE(exists(punches));
  EXPECT_EQ(read_file(punches).value_or("?"), "marcas");
  // file_permissions must reach the same UTF-8 file.
  EXPECT_TRUE(file_permissions(punches));
  ASSERT_TRUE(rename_file(punches, path_in_folder(stored, "leído.dat"_ansi)));
  EXPECT_TRUE(std::filesystem::exists(disk_folder / "leído.dat"));

  ASSERT_TRUE(write_file(path_in_folder(stored, "año.txt"_ansi), "x"));
  EXPECT_TRUE(std::filesystem::exists(disk_folder / "año.txt"));
  auto report = OutputFile::create_new(path_in_folder(stored, "señal.txt"_ansi));
  ASSERT_TRUE(report) << report.error();
  EXPECT_TRUE(std::filesystem::exists(disk_folder / "señal.txt"));
  ASSERT_TRUE(make_folder(path_in_folder(stored, "Índice"_ansi)));
  EXPECT_TRUE(std::filesystem::is_directory(disk_folder / "Índice"));
  ASSERT_TRUE(erase_file(path_in_folder(stored, "año.txt"_ansi)));
  EXPECT_FALSE(std::filesystem::exists(disk_folder / "año.txt"));

  // Names the system gives back come in the program's page.
  const auto previous = std::filesystem::current_path();
  // The current folder is process-wide. It is restored before any ASSERT can return early and
  // leave it changed for later tests.
  std::filesystem::current_path(disk_folder);
  const auto here = current_folder();
  const std::string absolute = absolute_path(std::string("señal.txt"_ansi));
  std::filesystem::current_path(previous);
  ASSERT_TRUE(here) << here.error();
  // current_folder and absolute_path convert the names the system returns from UTF-8 back to
  // Windows-1252.
  EXPECT_EQ(here.value(), utf8_to_ansi(disk_folder.string()));
  EXPECT_EQ(absolute, utf8_to_ansi((disk_folder / "señal.txt").string()));
}

TEST(Files, StoredFoldersBecomePathsOfThisPlatform) {
  struct Case {
    const char* folder;
    const char* name;
    const char* path;
  };
  // Trailing backslashes, single or doubled, collapse to one slash. A missing separator is added.
  // A leading "\\\\" becomes "//". A backslash at the start of the name is not doubled. An empty
  // folder gives the bare name. "/" stays a single slash.
  const Case cases[] = {
      {"temp\\", "7093015.dbf", "temp/7093015.dbf"},
      {"temp\\\\", "a.txt", "temp/a.txt"},
      {"temp", "a.txt", "temp/a.txt"},
      {"temp/", "a.txt", "temp/a.txt"},
      {"\\\\servidor\\reloj\\", "adam.dat", "//servidor/reloj/adam.dat"},
      {"/var/reloj", "\\adam.dat", "/var/reloj/adam.dat"},
      {"", "adam.dat", "adam.dat"},
      {"/", "adam.dat", "/adam.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(path_in_folder(c.folder, c.name), c.path) << c.folder << " + " << c.name;
  // Only backslashes change; the drive letter is kept as it is.
  EXPECT_EQ(native_path("c:\\reloj\\marcas"), "c:/reloj/marcas");
  EXPECT_EQ(native_path("ya/nativo"), "ya/nativo");
}

}  // namespace
}  // namespace platform
