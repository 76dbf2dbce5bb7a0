/*
 * These tests cover db::Sql, which holds a pattern with ? placeholders plus its values and renders
 * them into one statement through the escaping function given to render. When it cannot render it
 * reports why through error(). The offline tests pass mark so that the places where escaping
 * happened show up. The round-trip tests send the values to the server and read them back from a
 * latin1 table that is refilled before each test.
 */
#include <gtest/gtest.h>

#include "db/sql.h"
#include "db/test_database.h"
#include "platform/text/codepage.h"

namespace {

using platform::literals::operator""_ansi;

// Marks escaped text so that the tests see where the formatter escaped.
std::string mark(std::string_view text) { return "<" + std::string(text) + ">"; }

// render returns an optional; on failure the printed text carries error(), so the test output says
// why.
std::string rendered(const db::Sql& sql) { return sql.render(mark).value_or("(not rendered: " + sql.error() + ")"); }

TEST(SqlTest, FormatsEveryKindOfValue) {
  struct Case {
    db::Value value;
    const char* literal;
  };
  // Text is quoted around whatever the escape function returns, so mark shows that the quote in
  // O'Higgins is left to it. A negative number gets parentheses, so "10 - ?" with -5 becomes "10 -
  // (-5)". A date becomes a quoted yyyymmdd, and both the empty date and the empty value become
  // NULL.
  const Case cases[] = {
      {db::Value("O'Higgins"), "'<O'Higgins>'"},
      {db::Value(true), "true"},
      {db::Value(false), "false"},
      {db::Value(42), "42"},
      {db::Value(db::Number::parse("1.50")), "1.50"},
      {db::Value(-5), "(-5)"},
      {db::Value(platform::Date::ymd(2026, 2, 3)), "'20260203'"},
      {db::Value(platform::Date()), "NULL"},
      {db::Value(), "NULL"},
  };
  for (const Case& c : cases) EXPECT_EQ(db::sql_literal(c.value, mark), c.literal);
}

TEST(SqlTest, PlaceholdersInsideQuotesAndCommentsAreText) {
  // Only the two ? outside quotes, backquotes and comments are placeholders, and they take 1 and
  // "x" in order.
  db::Sql sql("select ?, '?', \"?\", `?`, 'it''s ?', 'a\\'?' -- ?\n, ? /* ? */ # ?", 1, "x");
  EXPECT_EQ(rendered(sql), "select 1, '?', \"?\", `?`, 'it''s ?', 'a\\'?' -- ?\n, '<x>' /* ? */ # ?");
}

TEST(SqlTest, AddedFragmentsTakeTheirOwnValues) {
  db::Sql sql("select rut from operario where ope_activo");
  // Each add appends its fragment together with its own values. pattern() joins the fragments with
  // their ? still in place, and an Ident renders bare, without going through the escape function.
  for (const char* word : {"ana", "roj"}) sql.add(" and nom_oper like ?", std::string("%") + word + "%");
  sql.add(" order by ?", db::Ident("nom_oper"));
  EXPECT_EQ(rendered(sql),
            "select rut from operario where ope_activo and nom_oper like '<%ana%>' and nom_oper like '<%roj%>'"
            " order by nom_oper");
  EXPECT_EQ(sql.pattern(), "select rut from operario where ope_activo and nom_oper like ? and nom_oper like ? order by ?");
}

TEST(SqlTest, AMalformedStatementIsNotRendered) {
  // Each is refused: too many values, too few, an unclosed quote, an unclosed block comment, and
  // identifiers that contain a semicolon and spaces, are in capitals, or are empty.
  const db::Sql bad[] = {
      db::Sql("select ? from t", 1, 2),
      db::Sql("select ?, ? from t", 1),
      db::Sql("select 'open ? from t", 1),
      db::Sql("select ? from t /* open", 1),
      db::Sql("select ? from usuarios", db::Ident("acc_config_horalis; drop table usuarios")),
      db::Sql("select ? from usuarios", db::Ident("ACC")),
      db::Sql("select ? from usuarios", db::Ident("")),
  };
  for (const db::Sql& sql : bad) {
    EXPECT_FALSE(sql.render(mark)) << sql.pattern();
    EXPECT_FALSE(sql.error().empty()) << sql.pattern();
  }
}

class SqlRoundTripTest : public dbtest::DatabaseTest {
 protected:
  void SetUp() override {
    // Runs before every test: the table is made if missing and emptied, and the witness row 0 lets
    // a test see that hostile text changed nothing else.
    DatabaseTest::SetUp();
    run("create table if not exists hostil (n int primary key, corto varchar(200), memo text) character set latin1;"
        "delete from hostil;"
        "insert into hostil values (0, 'testigo', 'testigo');");
  }
};

// Hostile texts are stored and found exactly as given, and change nothing else.
TEST_F(SqlRoundTripTest, HostileTextsArriveUnchanged) {
  const std::string texts[] = {
      "O'Higgins",
      "back\\slash",
      "trailing backslash\\",
      "\\'; delete from hostil; --",
      "x'); drop table hostil; -- ",
      "\"double\" `back`",
      "-- comment",
      "/* block */ # hash",
      std::string("nul\0byte", 8),
      "100% _ like",
      "?",
      "'?'",
      "\x1a\r\n\t",
      std::string("Ñuñoa Peñalolén Concepción ÁÉÍÓÚ ü"_ansi),
  };
  int n = 1;
  for (const std::string& text : texts) {
    ASSERT_FALSE(server().Query(db::Sql("insert into hostil (n, corto, memo) values (?, ?, ?)", n, text, text)).NetErr())
        << server().Error();
    // Finding the row by equality on both columns shows that a value in a condition is escaped
    // just as it is in the insert.
    db::ResultSet rs = server().Query(db::Sql("select n, corto, memo from hostil where corto = ? and memo = ?", text, text));
    ASSERT_FALSE(rs.NetErr()) << server().Error();
    ASSERT_EQ(rs.LastRec(), 1) << "found " << rs.LastRec() << " rows for text " << n;
    db::Row row = rs.GetRow(1);
    EXPECT_EQ(row.FieldGet("n").as_number().integer(), n);
    EXPECT_EQ(row.FieldGet("memo").as_text(), text) << "text " << n;
    // The varchar(200) column comes back padded with spaces to its declared 200 characters, unlike
    // TEXT.
    std::string padded = text;
    padded.resize(200, ' ');
    EXPECT_EQ(row.FieldGet("corto").as_text(), padded) << "text " << n;
    ++n;
  }
  db::ResultSet witness = server().Query(db::Sql("select memo from hostil where n = 0"));
  EXPECT_EQ(witness.GetRow(1).FieldGet("memo").as_text(), "testigo");
  // After the loop n is the number of texts plus 1, which is the count of rows including the
  // witness.
  EXPECT_EQ(server().Query(db::Sql("select n from hostil")).LastRec(), n);
}

TEST_F(SqlRoundTripTest, NumbersDatesAndLogicalsKeepTheirMeaning) {
  // Here -5 gives 10 - (-5) = 15. The date comes back as the text of its literal, the empty date
  // as NULL reads "", and true reads 1.
  db::ResultSet rs = server().Query(db::Sql("select 10 - ? as resta, ? as fecha, ? as vacia, ? as si, ? as monto",
                                            -5, platform::Date::ymd(2026, 12, 13), platform::Date(), true,
                                            db::Number::parse("1.50")));
  ASSERT_FALSE(rs.NetErr()) << server().Error();
  db::Row row = rs.GetRow(1);
  EXPECT_EQ(row.FieldGet("resta").as_number().integer(), 15);
  EXPECT_EQ(row.FieldGet("fecha").as_text(), "20261213");  // a quoted literal is text until it meets a date
  EXPECT_EQ(row.FieldGet("vacia").as_text(), "");
  EXPECT_EQ(row.FieldGet("si").as_number().integer(), 1);
  EXPECT_EQ(row.FieldGet("monto").as_number().str(), "1.50");
}

TEST_F(SqlRoundTripTest, AnEmptyDateIsStoredAsNullAndReadsEmpty) {
  run("create table if not exists fechas (n int, f date) character set latin1; delete from fechas;");
  ASSERT_FALSE(server().Query(db::Sql("insert into fechas values (1, ?), (2, ?)", platform::Date(),
                                      platform::Date::ymd(2026, 1, 1)))
                   .NetErr())
      << server().Error();
  db::ResultSet rs = server().Query(db::Sql("select f from fechas order by n"));
  EXPECT_TRUE(rs.GetRow(1).FieldGet("f").as_date().empty());
  EXPECT_EQ(rs.GetRow(2).FieldGet("f").as_date(), platform::Date::ymd(2026, 1, 1));
  // An empty date in a condition finds nothing instead of failing.
  EXPECT_EQ(server().Query(db::Sql("select n from fechas where f = ?", platform::Date())).LastRec(), 0);
}

TEST_F(SqlRoundTripTest, AMalformedStatementFailsWithoutReachingTheServer) {
  // Two placeholders with one value fail at rendering: the set and the server report the error and
  // nothing is sent, so the witness row survives.
  db::ResultSet rs = server().Query(db::Sql("delete from hostil where n = ? or n = ?", 0));
  EXPECT_TRUE(rs.NetErr());
  EXPECT_TRUE(server().NetErr());
  EXPECT_NE(server().Error().find("2 placeholders but 1 values"), std::string::npos);
  EXPECT_EQ(server().Query(db::Sql("select n from hostil where n = 0")).LastRec(), 1);
}

}  // namespace
