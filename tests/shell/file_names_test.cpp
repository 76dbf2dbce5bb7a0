/*
 * Checks the names NOMARCH and NOMARCH2 build from the clock, and the file that create_report_file
 * makes, with a FixedClock installed through ClockOverride for the life of each guard. NOMARCH
 * gives the day of the month without a leading zero followed by HHMMSS. NOMARCH2 gives seven
 * characters of hundredths of a second of the day. Both move to a later name when theirs already
 * exists in the folder they are given. That check looks at real files, so the fixture starts every
 * test in an empty working folder.
 */
#include "shell/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/clock.h"
#include "platform/clock_across_midnight.h"

using platform::Date;
using platform::FixedClock;

namespace {

// Runs each test in its own empty folder, because names are tested against the working folder.
class FileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved so TearDown can step out of the folder before removing it.
    previous_ = std::filesystem::current_path();
    // The process id and the test's name keep concurrent runs and separate tests out of each
    // other's folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("horalis-names-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    // The "temp" subfolder is the one the folder arguments of the later tests point at.
    std::filesystem::create_directories(folder_ / "temp");
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path previous_, folder_;
};

}  // namespace

TEST_F(FileNames, NomarchUsesTheDayWithoutLeadingZeroAndTheTime) {
  // 9*3600 + 30*60 + 15 = 34215 seconds, which is 09:30:15, so day 7 gives "7" + "093015".
  FixedClock clock(Date::ymd(2019, 7, 7), 9 * 3600 + 30 * 60 + 15);
  platform::ClockOverride guard(clock);
  EXPECT_EQ(shell::NOMARCH("dbf"), "7093015.dbf");
  clock.set(Date::ymd(2019, 7, 27), 9 * 3600 + 30 * 60 + 15);
  // Day 27 has two digits, so the name is eight characters before the extension.
  EXPECT_EQ(shell::NOMARCH("dbf"), "27093015.dbf");
  // An empty extension leaves no dot.
  EXPECT_EQ(shell::NOMARCH(""), "27093015");
}

TEST_F(FileNames, NomarchTakesTheDayAndTheTimeFromOneReading) {
  platformtest::ClockAcrossMidnight clock(Date::ymd(2019, 7, 7));
  platform::ClockOverride guard(clock);
  // The expected name pairs day 7 with 23:59:59; a day and a time taken from two readings on
  // either side of midnight would not match it.
  EXPECT_EQ(shell::NOMARCH("dbf"), "7235959.dbf");
}

TEST_F(FileNames, NomarchWaitsForTheNextSecondWhenTheNameIsTaken) {
  FixedClock clock(Date::ymd(2019, 7, 7), 9 * 3600 + 30 * 60 + 15, 0.25);
  platform::ClockOverride guard(clock);
  // The name for 09:30:15 is taken, so the expected name is the one for the next second.
  std::ofstream("7093015.dbf") << "x";
  EXPECT_EQ(shell::NOMARCH("dbf"), "7093016.dbf");
}

TEST_F(FileNames, Nomarch2IsSevenCharactersOfHundredths) {
  struct Case { double seconds; const char* expected; };
  // 45045.12 s is 4504512 hundredths; 3600 s gives 360000, padded with one blank; 0.5 s gives 050,
  // keeping a zero before the hundredths, padded with four blanks.
  for (const Case& c : {Case{45045.12, "4504512.txt"}, Case{3600.0, " 360000.txt"}, Case{0.5, "    050.txt"}}) {
    FixedClock clock(Date::ymd(2019, 7, 7), c.seconds);
    platform::ClockOverride guard(clock);
    EXPECT_EQ(shell::NOMARCH2("txt"), c.expected);
  }
}

TEST_F(FileNames, FolderIsPutInFrontWithSingleBackslashesAndTestedToo) {
  FixedClock clock(Date::ymd(2019, 7, 7), 45045.12);
  platform::ClockOverride guard(clock);
  // The C++ literal holds two backslashes after "temp", but the name has only one.
  EXPECT_EQ(shell::NOMARCH2("pdf", "temp\\\\"), "temp\\4504512.pdf");
  std::ofstream("temp/4504512.txt") << "x";
  // The taken 4504512.txt sits inside the folder, so the folder is part of the existence check.
  EXPECT_EQ(shell::NOMARCH2("txt", "temp/"), "temp/4504513.txt");
}

TEST_F(FileNames, ReportFilesAskedAtTheSameMomentGetTwoFiles) {
  FixedClock clock(Date::ymd(2019, 7, 7), 45045.12);
  platform::ClockOverride guard(clock);
  // A file under the first name that is not the program's own must be skipped, and its content
  // left alone.
  std::ofstream("temp/4504512.txt") << "de otro programa";
  auto first = shell::create_report_file("txt", "temp/");
  // The clock does not move between calls; the second name differs only because the first call
  // created its file.
  auto second = shell::create_report_file("txt", "temp/");
  ASSERT_TRUE(first) << first.error();
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(first.value().path(), "temp/4504513.txt");
  EXPECT_EQ(second.value().path(), "temp/4504514.txt");
  EXPECT_TRUE(std::filesystem::exists("temp/4504514.txt")) << "the name is taken as it is chosen";
  std::ifstream kept("temp/4504512.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "de otro programa");
}

TEST_F(FileNames, AReportFileInAMissingFolderIsAnError) {
  FixedClock clock(Date::ymd(2019, 7, 7), 45045.12);
  platform::ClockOverride guard(clock);
  auto file = shell::create_report_file("pdf", "falta/");
  ASSERT_FALSE(file);
  // The error names the full path that could not be created.
  EXPECT_NE(file.error().find("falta/4504512.pdf"), std::string::npos) << file.error();
}
