/*
 * These tests cover split_statements, which cuts SQL text into statements at semicolons, and
 * run_script_file, which runs a file's statements in order on a server and returns an error only
 * when something failed. The error names the 1-based statement, the server's message and the
 * statement's text. The fixture writes each script into the test's own folder before running it.
 */
#include <gtest/gtest.h>

#include "db/script.h"
#include "db/test_database.h"
#include "platform/files_test_folder.h"
#include "platform/os/files.h"

namespace {

TEST(ScriptTest, CutsAtSemicolonsOutsideQuotesAndComments) {
  const std::string script =
      "-- header; not a statement\n"
      "create table a (x int);\n"
      "insert into a values (1); insert into b values ('x;y', \"p;q\", `c;d`);\n"
      "/* block; comment */\n"
      "insert into c values ('it''s; fine', 'back\\'slash;');\n"
      "# closing comment;\n"
      ";;\n"
      "select 1";
  std::vector<std::string> statements = db::split_statements(script);
  ASSERT_EQ(statements.size(), 5u);
  EXPECT_NE(statements[0].find("create table a (x int)"), std::string::npos);
  EXPECT_NE(statements[0].find("-- header; not a statement"), std::string::npos);
  // Each piece starts right after the previous semicolon, so it keeps that leading whitespace, and
  // comments stay in the piece that follows them.
  EXPECT_EQ(statements[1], "\ninsert into a values (1)");
  EXPECT_EQ(statements[2], " insert into b values ('x;y', \"p;q\", `c;d`)");
  EXPECT_NE(statements[3].find("'it''s; fine', 'back\\'slash;'"), std::string::npos);
  EXPECT_EQ(statements[4].substr(statements[4].rfind('\n') + 1), "select 1");
}

TEST(ScriptTest, AScriptOfCommentsHasNoStatements) {
  // Text made only of comments, whitespace and empty semicolons yields no statements.
  EXPECT_TRUE(db::split_statements("-- only\n/* comments */ # here\n ;").empty());
  EXPECT_TRUE(db::split_statements("").empty());
}

class ScriptFileTest : public dbtest::DatabaseTest {
 protected:
  // A script file of that UTF-8 text in the test's own folder.
  std::string script(const std::string& text) {
    const std::string path = folder_.path("script.sql");
    EXPECT_TRUE(platform::write_file(path, text));
    return path;
  }
  long count(const char* table) {
    return static_cast<long>(server().Query(db::Sql("select count(*) from ?", db::Ident(table))).GetRow(1).FieldGet(1)
                                 .as_number().integer());
  }

  platform::testing::TestFolder folder_;
};

TEST_F(ScriptFileTest, StopsAtTheFirstStatementThatFailsAndNamesIt) {
  const auto error = db::run_script_file(server(), script("create table s1 (x int);\ninsert into s1 values (1);\n"
                                                          "insert into nowhere values (2);\ninsert into s1 values (3);\n"));
  ASSERT_TRUE(error);
  // The count starts at 1, so the failing insert is statement 3. The fourth never runs, and
  // statements already run stay done, leaving one row in s1.
  EXPECT_EQ(error->statement, 3u);
  EXPECT_NE(error->message.find("nowhere"), std::string::npos) << error->message;
  EXPECT_EQ(error->text, "\ninsert into nowhere values (2)");
  EXPECT_EQ(count("s1"), 1);
}

// The file is UTF-8 like the sources; the connection speaks Windows-1252.
TEST_F(ScriptFileTest, AccentedTextArrivesInTheConnectionsPage) {
  // ñ is two bytes in the UTF-8 file but arrives as the single byte \xF1.
  ASSERT_FALSE(db::run_script_file(server(), script("create table s2 (t char(20));\ninsert into s2 values ('Peña Muñoz');")));
  EXPECT_EQ(server().Query(db::Sql("select t from s2")).GetRow(1).FieldGet("t").as_text().substr(0, 10),
            "Pe\xF1" "a Mu\xF1" "oz");
}

TEST_F(ScriptFileTest, AFileThatCannotBeReadIsNamedAndRunsNothing) {
  const auto error = db::run_script_file(server(), folder_.path("missing.sql"));
  ASSERT_TRUE(error);
  // Statement 0 means the failure came before any statement ran.
  EXPECT_EQ(error->statement, 0u);
  EXPECT_NE(error->message.find("missing.sql"), std::string::npos) << error->message;
}

}  // namespace
