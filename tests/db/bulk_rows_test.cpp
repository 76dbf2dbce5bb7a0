// Rows sent apart from their statement (Server::run_for_rows): values come back as they went,
// every row or none is stored, and a failure reads as every other statement's does.
#include <gtest/gtest.h>

#include <string>

#include "db/bulk_rows.h"
#include "db/cutting_proxy.h"
#include "db/test_database.h"
#include "platform/text/trim.h"

namespace {

constexpr db::SqlText kInsert = "insert into filas_sueltas (codigo, texto, fecha, numero, logico) values (?, ?, ?, ?, ?)";

class BulkRowsTest : public dbtest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    run("drop table if exists filas_sueltas;"
        "create table filas_sueltas (codigo int primary key, texto varchar(60) not null, fecha date null,"
        " numero int not null, logico tinyint(1) not null) default charset=latin1;");
  }

  static long rows_stored() {
    db::ResultSet counted = server().Query(db::Sql("select count(*) as n from filas_sueltas"));
    return static_cast<long>(counted.GetRow(1).FieldGet("n").as_number().integer());
  }
};

// Accents (Windows-1252), quotes, a backslash, text that reads as SQL, the empty date (NULL), a
// negative number: each stored as it was given, with one round trip per call once prepared.
TEST_F(BulkRowsTest, RowsComeBackAsTheyWentIn) {
  db::Server connection;
  ASSERT_TRUE(connect(connection));
  const std::string hostile = "x'); drop table filas_sueltas; -- \\ ? \"";
  db::BulkRows rows(5);
  rows.add({1, "Pe\xF1" "alol\xE9n", platform::Date::ymd(2026, 12, 14), -12, true});
  rows.add({2, hostile, platform::Date(), 0, false});
  rows.add({3, "", platform::Date::ymd(2000, 2, 29), 2147483647, true});
  const std::uint64_t before = connection.round_trips_sent();
  db::ResultSet inserted = connection.run_for_rows(kInsert, rows);
  ASSERT_FALSE(inserted.NetErr()) << connection.Error();
  EXPECT_EQ(inserted.affected_rows(), 3u);
  EXPECT_EQ(connection.round_trips_sent() - before, 2u);  // prepared, then executed

  db::BulkRows more(5);
  more.add({4, "\xE1\xE9\xED\xF3\xFA\xF1\xD1\xFC", platform::Date::ymd(2026, 1, 1), 7, false});
  const std::uint64_t again = connection.round_trips_sent();
  ASSERT_FALSE(connection.run_for_rows(kInsert, more).NetErr()) << connection.Error();
  EXPECT_EQ(connection.round_trips_sent() - again, 1u);

  db::ResultSet stored = server().Query(db::Sql(
      "select codigo, texto, length(texto) as largo, coalesce(date_format(fecha, '%Y-%m-%d'), 'nula') as fecha, "
      "numero, logico "
      "from filas_sueltas order by codigo"));
  ASSERT_EQ(stored.LastRec(), 4);
  const struct {
    std::string text, date;
    long long number;
    bool logical;
  } expected[] = {{"Pe\xF1" "alol\xE9n", "2026-12-14", -12, true},
                  {hostile, "nula", 0, false},
                  {"", "2000-02-29", 2147483647, true},
                  {"\xE1\xE9\xED\xF3\xFA\xF1\xD1\xFC", "2026-01-01", 7, false}};
  for (long i = 0; i < 4; ++i) {
    db::Row row = stored.GetRow(i + 1);
    // Text reads back padded to its column's width.
    EXPECT_EQ(platform::trim_right(row.FieldGet("texto").as_text()), expected[i].text) << i;
    EXPECT_EQ(row.FieldGet("largo").as_number().integer(), static_cast<long long>(expected[i].text.size())) << i;
    EXPECT_EQ(platform::trim_right(row.FieldGet("fecha").as_text()), expected[i].date) << i;
    EXPECT_EQ(row.FieldGet("numero").as_number().integer(), expected[i].number) << i;
    EXPECT_EQ(row.FieldGet("logico").as_bool(), expected[i].logical) << i;
  }
}

// A row the server refuses (here a duplicate key in the middle) stores none of the call's rows and
// leaves the connection to go on; rows unfit to send never reach the server.
TEST_F(BulkRowsTest, ARefusedOrUnfitCallStoresNothing) {
  db::Server connection;
  ASSERT_TRUE(connect(connection));
  db::BulkRows duplicated(5);
  for (int code : {1, 2, 2, 3}) duplicated.add({code, "fila", platform::Date(), code, false});
  EXPECT_TRUE(connection.run_for_rows(kInsert, duplicated).NetErr());
  EXPECT_TRUE(connection.NetErr());
  EXPECT_FALSE(connection.connection_lost());
  EXPECT_NE(connection.Error().find("Duplicate"), std::string::npos);
  EXPECT_EQ(rows_stored(), 0);

  db::BulkRows short_row(5);
  short_row.add({5, "fila", platform::Date(), 5});
  db::BulkRows other_columns(2);
  other_columns.add({6, "fila"});
  const db::BulkRows no_rows(5);
  const db::BulkRows* const unfit_rows[] = {&short_row, &other_columns, &no_rows};
  for (const db::BulkRows* unfit : unfit_rows) {
    EXPECT_TRUE(connection.run_for_rows(kInsert, *unfit).NetErr());
    EXPECT_FALSE(connection.connection_lost());
    EXPECT_FALSE(connection.Error().empty());
  }
  EXPECT_EQ(rows_stored(), 0);

  db::BulkRows good(5);
  good.add({9, "fila", platform::Date(), 9, true});
  EXPECT_FALSE(connection.run_for_rows(kInsert, good).NetErr()) << connection.Error();
  EXPECT_EQ(rows_stored(), 1);
}

// A connection cut before the preparation, before the execution or before its reply is lost, and
// the rows are stored only where the execution reached the server.
TEST_F(BulkRowsTest, ACutConnectionIsLost) {
  struct Case {
    int allowed;
    dbtest::CuttingProxy::Cut cut;
    long stored;
  };
  const Case cases[] = {{0, dbtest::CuttingProxy::Cut::kBeforeStatement, 0},
                        {1, dbtest::CuttingProxy::Cut::kBeforeStatement, 0},
                        {1, dbtest::CuttingProxy::Cut::kBeforeReply, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowed);
    run("delete from filas_sueltas;");
    dbtest::CuttingProxy proxy(settings().address, c.allowed, c.cut);
    db::Server connection;
    ASSERT_TRUE(connect(connection, proxy.address()));
    db::BulkRows rows(5);
    rows.add({1, "una", platform::Date(), 1, true});
    rows.add({2, "otra", platform::Date(), 2, false});
    EXPECT_TRUE(connection.run_for_rows(kInsert, rows).NetErr());
    EXPECT_TRUE(connection.connection_lost());
    EXPECT_EQ(rows_stored(), c.stored);
  }
}

}  // namespace
