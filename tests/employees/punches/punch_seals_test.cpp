// Manual punches stored and deleted: each is a sealed link and leaves its audit row, in one
// transaction, whatever point the connection is lost at.
#include <gtest/gtest.h>

#include "audit/punch_verification.h"
#include "db/cutting_proxy.h"
#include "db/test_database.h"
#include "employees/punches/manual_punch_store.h"
#include "platform/text/trim.h"
#include "shell/session.h"

namespace {

using employees::MinuteRows;
using employees::Punch;

const std::string kClockCode = "78000042";
const Punch kEntry{platform::Date::ymd(2019, 6, 3), "08:00", true, true};
const Punch kExit{platform::Date::ymd(2019, 6, 3), "18:00", false, true};

class PunchSealsTest : public dbtest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    shell::session().COD_USUARIO = "jefe";
    run("delete from marcas_reloj; delete from sellos_marcas; delete from sellos_cadena; delete from auditoria;");
  }

  static long number(const db::Sql& statement) {
    db::ResultSet rows = server().Query(statement);
    return static_cast<long>(rows.GetRow(1).FieldGet(1).as_number().integer());
  }
  static long punches() { return number(db::Sql("select count(*) from marcas_reloj")); }
  static long audit_rows(const char* action) {
    return number(db::Sql("select count(*) from auditoria where accion = ? and tabla = 'marcas_reloj'", action));
  }
  static bool seals_hold() {
    const auto checked = audit::verify_punches(server(), {});
    return checked.ok() && checked.value().holds();
  }
};

TEST_F(PunchSealsTest, StoredAndDeletedPunchesKeepTheChainWholeAndOnRecord) {
  ASSERT_TRUE(employees::store_manual_punch(server(), nullptr, kClockCode, kEntry));
  ASSERT_TRUE(employees::store_manual_punch(server(), nullptr, kClockCode, kExit));
  // A clock punch of the same minute stored behind the program's back: the manual deletion
  // leaves it, the deletion of every row of the minute takes it, on record too.
  run("insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values ('78000042', '20190603', '18:00', 'S', 1)");
  EXPECT_FALSE(seals_hold());
  ASSERT_EQ(employees::delete_minute(server(), nullptr, kClockCode, kExit, MinuteRows::kManualOnly), shell::Change::kStored);
  EXPECT_EQ(punches(), 2);
  ASSERT_EQ(employees::delete_minute(server(), nullptr, kClockCode, kExit, MinuteRows::kEvery), shell::Change::kStored);
  EXPECT_EQ(punches(), 1);
  EXPECT_TRUE(seals_hold());
  EXPECT_EQ(number(db::Sql("select n_sello from sellos_cadena")), 4);  // two stored, two deleted
  EXPECT_EQ(audit_rows("alta"), 2);
  EXPECT_EQ(audit_rows("baja"), 2);
  db::ResultSet removed = server().Query(db::Sql("select antes, clave from auditoria where accion = 'baja' order by n_auditoria"));
  EXPECT_NE(removed.GetRow(1).FieldGet("antes").as_text().find("hora: 18:00\ntipo: S\nl_original: 0"), std::string::npos);
  EXPECT_EQ(platform::trim_right(removed.GetRow(1).FieldGet("clave").as_text()), "rut=78000042; fecha=03/06/2019; hora=18:00");
}

// The connection lost before each statement, or before each reply, of a store and of a
// deletion: the punch, its link and its audit row are there together or not at all, and the
// chain holds either way.
TEST_F(PunchSealsTest, ACutConnectionNeverLeavesAPunchWithoutItsSealOrAuditRow) {
  for (const auto cut : {dbtest::CuttingProxy::Cut::kBeforeStatement, dbtest::CuttingProxy::Cut::kBeforeReply}) {
    for (int allowed = 0; allowed < 12; ++allowed) {
      SetUp();
      ASSERT_TRUE(employees::store_manual_punch(server(), nullptr, kClockCode, kEntry));
      {
        dbtest::CuttingProxy proxy(settings().address, allowed, cut);
        db::Server connection;
        ASSERT_TRUE(connect(connection, proxy.address()));
        employees::store_manual_punch(connection, nullptr, kClockCode, kExit);
      }
      EXPECT_EQ(punches(), 1 + audit_rows("alta") - 1) << allowed;
      EXPECT_TRUE(seals_hold()) << allowed;
      {
        dbtest::CuttingProxy proxy(settings().address, allowed, cut);
        db::Server connection;
        ASSERT_TRUE(connect(connection, proxy.address()));
        employees::delete_minute(connection, nullptr, kClockCode, kEntry, MinuteRows::kManualOnly);
      }
      EXPECT_EQ(punches(), audit_rows("alta") - audit_rows("baja")) << allowed;
      EXPECT_TRUE(seals_hold()) << allowed;
    }
  }
}

}  // namespace
