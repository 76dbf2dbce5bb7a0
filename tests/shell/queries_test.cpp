/*
 * Tests NOMBRE_EMPLEADO and SQL_SELECTARR against an operario table that SetUp refills with two
 * employees. When a query fails, these functions show message boxes on the headless console. The
 * tests capture the boxes with checkpoints and, where a box waits, answer it with Enter keys
 * queued before the call.
 */
#include "shell/queries.h"

#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "platform/screen_checks.h"
#include "shell/text_routines.h"
#include "shell_database.h"

namespace k = platform::key;

namespace {

class Queries : public shelltest::ShellDatabaseTest {
 protected:
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    run("delete from operario;"
        "insert into operario (rut, digito_verif, codi_oper, nom_oper, ope_activo) values"
        " ('12345678', '5', 42, 'MUÑOZ PÉREZ JOSÉ', 1), ('87654321', 'K', 43, 'ROJAS ANA', 1);");
  }
};

}  // namespace

TEST_F(Queries, EmployeeNameIsPaddedAndConverted) {
  // The stored name is converted to the console's code page and fitted to 40 characters.
  EXPECT_EQ(shell::NOMBRE_EMPLEADO("12345678"), platform::to_oem(std::string("MU\xD1OZ P\xC9REZ JOS\xC9")).fit(40));
  // An unknown rut gives 40 blanks rather than an empty string.
  EXPECT_EQ(shell::NOMBRE_EMPLEADO("11111111"), platform::Oem::blanks(40));
}

TEST_F(Queries, EmployeeNameAfterAFailedQueryIsEmpty) {
  run("alter table operario rename to operario_viejo");
  std::string shown;
  hc().checkpoint([&] { shown = hc().text(16, 0, 100); });
  // After a failed query the result is empty, unlike the blanks an unknown rut gives.
  EXPECT_TRUE(shell::NOMBRE_EMPLEADO("12345678").empty());
  EXPECT_NE(shown.find("Error:"), std::string::npos);
  EXPECT_NE(shown.find("operario"), std::string::npos) << shown;
  run("alter table operario_viejo rename to operario");
}

TEST_F(Queries, SelectArrGivesPaddedValuesInSelectOrder) {
  auto rows = shell::SQL_SELECTARR(db::Sql("select codi_oper, nom_oper from operario order by codi_oper"));
  ASSERT_EQ(rows.size(), 2u);
  // Rows and columns are indexed from 0, with columns in the order of the select list; text comes
  // padded.
  EXPECT_EQ(rows[1][0].as_number().integer(), 43);
  EXPECT_EQ(rows[1][1].as_text(), shell::pad_right("ROJAS ANA", 40));
  // A query that matches nothing gives an empty vector.
  EXPECT_TRUE(shell::SQL_SELECTARR(db::Sql("select rut from operario where rut = ?", "x")).empty());
}

TEST_F(Queries, SelectArrShowsTheErrorAndTheStatementInTwoBoxes) {
  std::vector<std::string> boxes;
  auto capture = [&] { boxes.push_back(platformtest::screen_text(hc())); };
  hc().checkpoint(capture);
  // The first box holds the error, which names the missing column.
  hc().keys({k::kEnter});
  hc().checkpoint(capture);
  // The second box shows the statement with its placeholder, not the bound value.
  hc().keys({k::kEnter});
  auto rows = shell::SQL_SELECTARR(db::Sql("select nada from operario where rut = ?", "1'; drop table operario; --"));
  EXPECT_TRUE(rows.empty());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("nada"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[1].find("select nada from operario where rut = ?"), std::string::npos) << boxes[1];
  // The bound text, with its quote and statement, was not run as SQL: the table still has both
  // rows.
  EXPECT_EQ(shell::SQL_SELECTARR(db::Sql("select count(*) from operario"))[0][0].as_number().integer(), 2);
}
