#include <gtest/gtest.h>

#include "db/script.h"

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
  EXPECT_EQ(statements[1], "\ninsert into a values (1)");
  EXPECT_EQ(statements[2], " insert into b values ('x;y', \"p;q\", `c;d`)");
  EXPECT_NE(statements[3].find("'it''s; fine', 'back\\'slash;'"), std::string::npos);
  EXPECT_EQ(statements[4].substr(statements[4].rfind('\n') + 1), "select 1");
}

TEST(ScriptTest, AScriptOfCommentsHasNoStatements) {
  EXPECT_TRUE(db::split_statements("-- only\n/* comments */ # here\n ;").empty());
  EXPECT_TRUE(db::split_statements("").empty());
}

}  // namespace
