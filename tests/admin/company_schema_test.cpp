#include "admin/company_schema.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "db/test_database.h"
#include "platform/text/codepage.h"
#include "platform/text/trim.h"

namespace {

using Columns = std::map<std::string, std::vector<std::string>>;

class CompanySchemaTest : public dbtest::DatabaseTest {
 protected:
  // table -> its columns (or its primary key's), in order, as the server made them from
  // schema.sql.
  Columns read(db::Sql statement) {
    Columns found;
    auto rows = server().Query(statement);
    EXPECT_FALSE(rows.NetErr()) << server().Error();
    for (long i = 1; i <= rows.LastRec(); ++i) {
      const auto row = rows.GetRow(i);
      found[platform::trim_right(row.FieldGet(1).as_text())].push_back(platform::trim_right(row.FieldGet(2).as_text()));
    }
    return found;
  }
};

// The database check knows what the server makes of schema.sql, table by table and column by
// column: a table or column added to the schema in a form the reading missed fails here.
TEST_F(CompanySchemaTest, ReadingAgreesWithWhatTheServerMadeOfTheSchema) {
  const admin::CompanySchema& schema = admin::company_schema();
  EXPECT_TRUE(schema.unrecognised.empty()) << schema.unrecognised.front();

  Columns expected_columns, expected_keys;
  for (const admin::SchemaTable& table : schema.tables) {
    expected_columns[table.name] = table.columns;
    expected_keys[table.name] = table.primary_key;
  }
  EXPECT_EQ(read(db::Sql("select lower(table_name), lower(column_name) from information_schema.columns "
                         "where table_schema = ? order by table_name, ordinal_position",
                         database_name())),
            expected_columns);
  EXPECT_EQ(read(db::Sql("select lower(table_name), lower(column_name) from information_schema.key_column_usage "
                         "where table_schema = ? and constraint_name = 'PRIMARY' order by table_name, ordinal_position",
                         database_name())),
            expected_keys);
}

TEST(CompanySchemaReading, CommentsQuotesAndKeysAreNotColumns) {
  const admin::CompanySchema schema = admin::read_company_schema(
      "-- a (comment, with) words\n"
      "CREATE TABLE IF NOT EXISTS `uno` (\n"
      "  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,  -- key, inline\n"
      "  nombre VARCHAR(10) NOT NULL DEFAULT 'a, b (c)',\n"
      "  año_x DECIMAL(5, 2),\n"
      "  KEY uno_nombre (nombre),\n"
      "  UNIQUE KEY uno_dos (nombre, id)\n"
      ") ENGINE=InnoDB;\n"
      "INSERT INTO uno (nombre) VALUES ('x;y');\n"
      "ALTER TABLE uno ADD COLUMN tarde INT;\n");
  ASSERT_EQ(schema.tables.size(), 1u);
  EXPECT_EQ(schema.tables[0].name, "uno");
  EXPECT_EQ(schema.tables[0].columns, (std::vector<std::string>{"id", "nombre", platform::utf8_to_ansi("año_x")}));
  EXPECT_EQ(schema.tables[0].primary_key, std::vector<std::string>{"id"});
  EXPECT_EQ(schema.tables[0].first_rows.size(), 1u);
  // What the reading cannot place is kept for the test above to refuse.
  ASSERT_EQ(schema.unrecognised.size(), 1u);
}

}  // namespace
