// The upgrade statements bring a database made before the audit trail and the seals up to the
// schema, as often as they run, and its punches can then be sealed late.
#include <gtest/gtest.h>

#include "audit/audit_fixture.h"
#include "audit/late_seals.h"
#include "audit/punch_verification.h"
#include "db/script.h"

namespace {

class UpgradeTest : public audittest::AuditTest {
 protected:
  static std::string select_all_columns() {
    db::ResultSet rows = server().Query(db::Sql("select * from marcas_reloj"));
    std::string names;
    for (const db::Column& column : rows.Columns()) names += column.name + " ";
    return names;
  }
};

TEST_F(UpgradeTest, AnOlderDatabaseGetsTheTablesAndInvisibleColumnsOnceAndItsPunchesSealedLate) {
  run("drop table auditoria; drop table sellos_marcas; drop table sellos_cadena;"
      "alter table marcas_reloj drop column n_sello, drop column sello;"
      "delete from marcas_reloj;"
      "insert into marcas_reloj (rut, fecha, hora, tipo) values ('78000042', '20190603', '08:00', 'E'),"
      " ('78000042', '20190603', '18:00', 'S');");
  const std::string listed = select_all_columns();
  const auto upgrade = dbtest::schema_path().parent_path() / "audit_and_seals.sql";
  for (int time = 1; time <= 2; ++time) {
    const auto error = db::run_script_file(server(), upgrade);
    ASSERT_FALSE(error) << time << ": " << error->message << "\n" << error->text;
  }
  EXPECT_EQ(select_all_columns(), listed);  // the screens' select * sees no seal
  EXPECT_EQ(count("auditoria"), 0);
  EXPECT_EQ(count("marcas_reloj"), 2);

  EXPECT_FALSE(audit::verify_punches(server(), {}).value().holds());
  const auto sealed = audit::seal_older_punches(server());
  ASSERT_TRUE(sealed.ok()) << sealed.error();
  EXPECT_EQ(sealed.value().punches, 2);
  const audit::Verification checked = audit::verify_punches(server(), {}).value();
  EXPECT_TRUE(checked.holds());
  ASSERT_EQ(checked.chains.size(), 1u);
  EXPECT_EQ(checked.chains[0].late_links, 2);
  EXPECT_EQ(count("auditoria"), 1);
}

}  // namespace
