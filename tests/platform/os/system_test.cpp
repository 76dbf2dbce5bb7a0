/*
 * Tests the process helpers in system.h. split_command_line splits a line with quotes and
 * backslash escapes but gives no meaning to shell operators. run_program runs an argument vector
 * directly, returns its exit status, can capture standard output and error together, and gives the
 * child no input. The file also tests system_name and open_with_associated_program. The opener is
 * a script written by SetUp: it records its arguments in a file named "opened" beside it and exits
 * with OPENER_STATUS.
 */
#include "platform/os/system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files_test_folder.h"
#include "platform/text/codepage.h"
#include "platform/os/files.h"

namespace platform {
namespace {

using testing::TestFolder;
using Words = std::vector<std::string>;

TEST(CommandLine, SplitsIntoWordsWithoutAShell) {
  struct Case {
    const char* line;
    Words words;
  };
  // Inside double quotes a backslash escapes only a quote or a backslash, so "\n" stays two
  // characters. Inside single quotes nothing is escaped. Outside quotes a backslash escapes the
  // next character. Quoted and unquoted parts that touch form one word, and '' gives an empty
  // word.
  const Case cases[] = {
      {"lp -d oficina", {"lp", "-d", "oficina"}},
      {"  tee\t/tmp/a  ", {"tee", "/tmp/a"}},
      {"tee '/tmp/mis informes/a.txt'", {"tee", "/tmp/mis informes/a.txt"}},
      {R"(tee "/tmp/mis informes/a.txt")", {"tee", "/tmp/mis informes/a.txt"}},
      {R"(echo "dice \"hola\" \\ \n")", {"echo", R"(dice "hola" \ \n)"}},
      {R"(echo 'sin \escape' "it's")", {"echo", R"(sin \escape)", "it's"}},
      {R"(echo a\ b \'c)", {"echo", "a b", "'c"}},
      {"echo '' x", {"echo", "", "x"}},
      {"echo pre'fijo y'\"resto\"", {"echo", "prefijo yresto"}},
      // Nothing a shell would act on is special.
      {"cat > /etc/passwd; rm -rf $HOME *", {"cat", ">", "/etc/passwd;", "rm", "-rf", "$HOME", "*"}},
  };
  for (const Case& c : cases) {
    auto words = split_command_line(c.line);
    ASSERT_TRUE(words) << c.line << ": " << words.error();
    EXPECT_EQ(words.value(), c.words) << c.line;
  }
}

TEST(CommandLine, RefusesUnclosedQuotesAndEmptyLines) {
  // The third line's last quote is escaped, so it is unclosed too. Empty or blank lines give no
  // program to run.
  for (const char* line : {"tee 'a b", "tee \"a b", "tee \"a\\\"", "", "   \t "}) {
    auto words = split_command_line(line);
    EXPECT_FALSE(words) << "[" << line << "]";
    // Every refusal must carry an explanation.
    EXPECT_FALSE(words.error().empty());
  }
}

TEST(RunProgram, ReturnsTheExitStatus) {
  // 255 is the largest exit status, so all 8 bits must come back.
  for (int status : {0, 1, 3, 255}) {
    auto end = run_program({"sh", "-c", "exit " + std::to_string(status)});
    ASSERT_TRUE(end) << end.error();
    EXPECT_EQ(end.value().exit_status, status);
  }
}

TEST(RunProgram, PassesEveryArgumentAsItIs) {
  // Each argument is something a shell would split, expand or run. printf prints each one between
  // brackets, so any change shows; %s does not interpret the "\\n" argument.
  const Words arguments = {"a b", "it's", "say \"hi\"", "$HOME", "*", "; rm -rf /", "", "\\n"};
  Words argv = {"printf", "[%s]\\n"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  auto end = run_program(argv, ChildOutput::Capture);
  ASSERT_TRUE(end) << end.error();
  std::string expected;
  for (const std::string& a : arguments) expected += "[" + a + "]\n";
  EXPECT_EQ(end.value().output, expected);
}

TEST(RunProgram, CapturesBothStreamsAndGivesNoInput) {
  // cat reads standard input, and only an empty input lets it end at once. Standard error is
  // merged, in order, into the captured output.
  auto end = run_program({"sh", "-c", "echo fuera; echo error >&2; cat; echo fin"}, ChildOutput::Capture);
  ASSERT_TRUE(end) << end.error();
  EXPECT_EQ(end.value().output, "fuera\nerror\nfin\n");
  // Without Capture the output is not collected, so output stays empty.
  auto dropped = run_program({"echo", "descartado"});
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dropped.value().output, "");
}

TEST(RunProgram, FailuresAreValues) {
  auto missing = run_program({"horalis-programa-que-no-existe", "x"});
  ASSERT_FALSE(missing);
  // A missing program is an error value that names the program, not an exit status.
  EXPECT_NE(missing.error().find("horalis-programa-que-no-existe"), std::string::npos);

  EXPECT_FALSE(run_program({}));

  auto killed = run_program({"sh", "-c", "kill -TERM $$"});
  ASSERT_FALSE(killed);
  // A child killed by a signal is an error whose text carries the signal number.
  EXPECT_NE(killed.error().find(std::to_string(SIGTERM)), std::string::npos);
}

TEST(System, NameIsTheOperatingSystems) {
  const std::string name = system_name();
  // The name must start with "Linux " and have more after it.
  EXPECT_EQ(name.rfind("Linux ", 0), 0u) << name;
  EXPECT_GT(name.size(), 6u);
}

// A stand-in for xdg-open that writes down the arguments it was given, one per line.
class OpenWith : public ::testing::Test {
 protected:
  void SetUp() override {
    // The script prints "$@" one argument per line into "opened" in its own folder, then exits
    // with OPENER_STATUS.
    ASSERT_TRUE(write_file(opener_, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/opened\"\nexit $OPENER_STATUS\n"));
    ASSERT_EQ(::chmod(opener_.c_str(), 0755), 0);
    ::setenv("OPENER_STATUS", "0", 1);
  }
  // setenv is process-wide, so the variable is removed before the next test.
  void TearDown() override { ::unsetenv("OPENER_STATUS"); }

  TestFolder folder_;
  // Declared after folder_, so folder_ is already built when this initializer runs.
  const std::string opener_ = folder_.path("opener");
};

TEST_F(OpenWith, GivesTheAbsolutePathAsOneArgument) {
  // The name starts with '-' and contains spaces, quotes, ';' and '$', and it is given relative.
  // The opener must get it as one absolute, normalized argument.
  const std::string relative = std::filesystem::relative(folder_.path("-informe de 'marzo'; $x.txt")).string();
  ASSERT_TRUE(write_file(relative, "x"));
  auto opened = open_with_associated_program(relative, opener_);
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ(read_file(folder_.path("opened")).value(),
            std::filesystem::absolute(relative).lexically_normal().string() + "\n");
}

TEST_F(OpenWith, GivesTheNameTheFileHasOnTheDisk) {
  using namespace literals;
  // The name is in Windows-1252; the opener must receive the UTF-8 name on the disk.
  const std::string certificate = folder_.path("") + std::string("/comprobante año.pdf"_ansi);
  ASSERT_TRUE(write_file(certificate, "%PDF"));
  auto opened = open_with_associated_program(certificate, opener_);
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ(read_file(folder_.path("opened")).value(), folder_.path("comprobante año.pdf") + "\n");
}

TEST_F(OpenWith, MissingFileOrFailingOpenerIsAnError) {
  EXPECT_FALSE(open_with_associated_program(folder_.path("falta.pdf"), opener_));
  // The missing file is detected before the opener runs.
  EXPECT_FALSE(exists(folder_.path("opened"))) << "nothing is run for a missing file";

  const std::string pdf = folder_.path("certificado.pdf");
  ASSERT_TRUE(write_file(pdf, "%PDF"));
  ::setenv("OPENER_STATUS", "3", 1);
  auto failed = open_with_associated_program(pdf, opener_);
  ASSERT_FALSE(failed);
  // The error ends with the opener's exit status.
  EXPECT_TRUE(failed.error().ends_with(" 3")) << failed.error();
  // An opener that does not exist is also an error.
  EXPECT_FALSE(open_with_associated_program(pdf, folder_.path("no-hay-visor")));
}

}  // namespace
}  // namespace platform
