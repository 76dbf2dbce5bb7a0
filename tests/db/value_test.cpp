/*
 * Tests the value types alone, with no server. They check how Number parses server text and keeps
 * its decimals, how Value accessors answer for each kind, how a hand-built Row pads and cuts text
 * to declared column lengths, and how convert picks a Value kind from a column's type code and
 * null flag.
 */
#include <gtest/gtest.h>

#include "db/row.h"
#include "db/value.h"

namespace {

using db::Number;
using db::Value;

TEST(NumberTest, KeepsTheDecimalsTheServerShowed) {
  struct Case {
    const char* text;
    const char* shown;
    double value;
    int decimals;
  };
  // Decimals are counted from the text as written: "1.50" keeps 2. Exponent forms are written out,
  // so "1.5e-3" shows "0.0015" with 4 decimals. Text that is not a whole number, including "" and
  // "12abc", gives 0. Surrounding spaces and a leading '+' are accepted, and negative zero shows
  // without its sign.
  const Case cases[] = {
      {"2", "2", 2.0, 0},           {"1.50", "1.50", 1.5, 2},     {"-12.345", "-12.345", -12.345, 3},
      {"0.00", "0.00", 0.0, 2},     {"-0.00", "0.00", 0.0, 2},    {"1.5e-3", "0.0015", 0.0015, 4},
      {"2.5E+2", "250", 250.0, 0},  {"", "0", 0.0, 0},            {"abc", "0", 0.0, 0},
      {"12abc", "0", 0.0, 0},       {" 7 ", "7", 7.0, 0},         {"+3.0", "3.0", 3.0, 1},
      {"9223372036854775807", "9223372036854775807", 9223372036854775807.0, 0},
  };
  for (const Case& c : cases) {
    Number n = Number::parse(c.text);
    EXPECT_EQ(n.str(), c.shown) << c.text;
    EXPECT_DOUBLE_EQ(n.value(), c.value) << c.text;
    EXPECT_EQ(n.decimals(), c.decimals) << c.text;
  }
  // integer() gives the largest 64-bit value exactly, where the double from value() cannot hold it
  // exactly.
  EXPECT_EQ(Number::parse("9223372036854775807").integer(), 9223372036854775807LL);
}

TEST(NumberTest, ComputedValuesShowTheirDecimals) {
  EXPECT_EQ(Number(2.5, 2).str(), "2.50");
  // Rounded to two decimals, -0.004 shows "0.00" with no sign. An infinity shows as zero with its
  // decimals, and integer() truncates toward zero, so -7.9 gives -7.
  EXPECT_EQ(Number(-0.004, 2).str(), "0.00");
  EXPECT_EQ(Number(1.0 / 0.0, 1).str(), "0.0");
  EXPECT_EQ(Number(42).str(), "42");
  EXPECT_EQ(Number(-7.9, 1).integer(), -7);
}

TEST(ValueTest, AccessorsOfAnotherKindGiveTheEmptyValue) {
  // One value of each kind: only the accessor of its own kind gives the stored value, and the
  // others give false, 0, an empty date or "".
  const Value values[] = {Value(), Value(true), Value(12), Value(platform::Date::ymd(2026, 12, 13)),
                          Value(std::string("abc"))};
  for (const Value& v : values) {
    bool logical = v.kind() == Value::Kind::Logical;
    bool number = v.kind() == Value::Kind::Number;
    bool date = v.kind() == Value::Kind::Date;
    bool text = v.kind() == Value::Kind::Text;
    EXPECT_EQ(v.as_bool(), logical);
    EXPECT_EQ(v.as_number().value(), number ? 12.0 : 0.0);
    EXPECT_EQ(v.as_date().empty(), !date);
    EXPECT_EQ(v.as_text(), text ? "abc" : "");
  }
  EXPECT_TRUE(Value().is_none());
}

// Padding is done by FieldGet from the declared length, so a row built by hand shows it
// without a server, including the cut of a text longer than its column.
TEST(RowTest, PadsAndCutsTextColumnsToTheirDeclaredLength) {
  // Declared length 5 pads "ab" to "ab   ", and length 3 cuts "abcdef" to "abc". The other three
  // type codes leave the text as it is, even when it is shorter than the column.
  auto columns = std::make_shared<const std::vector<db::Column>>(std::vector<db::Column>{
      {"corto", 254, 5}, {"largo", 253, 3}, {"memo", 252, 65535}, {"momento", 12, 19}, {"hora", 11, 10}});
  db::Row row(columns, {Value("ab"), Value("abcdef"), Value("x"), Value("2026-12-13 08:00:00"), Value("08:00:00")});
  EXPECT_EQ(row.FieldGet("corto").as_text(), "ab   ");
  EXPECT_EQ(row.FieldGet("largo").as_text(), "abc");
  EXPECT_EQ(row.FieldGet("memo").as_text(), "x");
  EXPECT_EQ(row.FieldGet("momento").as_text(), "2026-12-13 08:00:00");
  EXPECT_EQ(row.FieldGet("hora").as_text(), "08:00:00");
  // Field positions start at 1: both 0 and 6, past five columns, give the none value.
  EXPECT_TRUE(row.FieldGet(6).is_none());
  EXPECT_TRUE(row.FieldGet(0).is_none());
}

TEST(RowTest, ConvertsByColumnType) {
  struct Case {
    int type;
    const char* text;
    bool null;
    Value expected;
  };
  // A null gives the empty value of the kind its type code picks: false, Number(), an empty Date
  // or "". A date of all zeros also gives the empty Date.
  const Case cases[] = {
      {1, "7", false, Value(true)},
      {1, "0", false, Value(false)},
      {1, "", true, Value(false)},
      {3, "", true, Value(Number())},
      {246, "1.50", false, Value(Number::parse("1.50"))},
      {10, "2026-12-13", false, Value(platform::Date::ymd(2026, 12, 13))},
      {10, "0000-00-00", false, Value(platform::Date())},
      {10, "", true, Value(platform::Date())},
      {253, "", true, Value(std::string())},
      {7, "2026-12-13 08:00:00", false, Value("2026-12-13 08:00:00")},
  };
  for (const Case& c : cases) {
    db::Column column{"c", c.type, 10};
    EXPECT_EQ(db::convert(column, c.text, c.null), c.expected) << c.type << " " << c.text;
  }
  // Converting with declared length 6 keeps the two decimals the text showed.
  EXPECT_EQ(db::convert({"c", 246, 6}, "1.50", false).as_number().str(), "1.50");
}

}  // namespace
