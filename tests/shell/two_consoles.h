// Two consoles on the same row, for the tests of the stores: console 1 reads the row, console 2
// changes or removes it, and console 1's change, made from what it read, must then store
// nothing and say so. Without console 2 the same change must store, which shows that the row
// as read is found at all (padded texts, flags, dates).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/server.h"
#include "db/test_database.h"
#include "shell/error_report.h"

namespace shelltest {

// Console 1's change, made from what it read.
using StoreFromRead = std::function<shell::Change(const shell::ErrorReport& report)>;

struct StaleCase {
  std::string name;
  // Runs before each try: the rows both consoles start from (statements separated by ";").
  std::string rows;
  // Console 1 reads its row and returns the change it will store.
  std::function<StoreFromRead(db::Server& console)> read;
  // Console 2's change or removal of that row.
  std::string meanwhile;
  std::string table;
};

using TableRows = std::vector<std::vector<db::Value>>;

// Every value of every row of a table, in a fixed order.
inline TableRows table_rows(db::Server& server, const std::string& table) {
  db::ResultSet rows = server.Query(db::Sql("select * from ? order by 1, 2", db::Ident(table)));
  EXPECT_FALSE(rows.NetErr()) << table;
  TableRows values;
  for (long n = 1; n <= rows.LastRec(); ++n) {
    const db::Row row = rows.GetRow(n);
    values.emplace_back();
    for (int column = 1; column <= rows.FCount(); ++column) values.back().push_back(row.FieldGet(column));
  }
  return values;
}

// The suite's connection is console 2; console 1 has one of its own.
class TwoConsolesTest : public dbtest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(connect(console_));
  }
  // Tries each case with and without console 2 changing the row.
  void check(const std::vector<StaleCase>& cases);

  db::Server console_;
};

// Tries each case with and without console 2. `reset` runs the case's rows on console 2,
// `console` is console 1's connection and `other` console 2's.
inline void check_stale_cases(const std::vector<StaleCase>& cases, db::Server& console, db::Server& other,
                              const std::function<void(const std::string& rows)>& reset) {
  for (const StaleCase& c : cases) {
    for (const bool changed_meanwhile : {true, false}) {
      SCOPED_TRACE(c.name + (changed_meanwhile ? ", changed meanwhile" : ", alone"));
      reset(c.rows);
      const StoreFromRead store = c.read(console);
      if (changed_meanwhile) reset(c.meanwhile);
      const TableRows before = table_rows(other, c.table);
      std::vector<std::string> told;
      const shell::Change change = store([&told](const std::string& text) { told.push_back(text); });
      if (changed_meanwhile) {
        EXPECT_EQ(change, shell::Change::kStale);
        EXPECT_EQ(told, std::vector<std::string>{shell::stale_row_text()});
        EXPECT_EQ(table_rows(other, c.table), before);
      } else {
        EXPECT_EQ(change, shell::Change::kStored);
        EXPECT_TRUE(told.empty());
        EXPECT_NE(table_rows(other, c.table), before);
      }
    }
  }
}

inline void TwoConsolesTest::check(const std::vector<StaleCase>& cases) {
  check_stale_cases(cases, console_, server(), [](const std::string& rows) { run(rows); });
}

}  // namespace shelltest
