/*
 * Tests company database creation, checking and upgrading against a real test server. Each test
 * uses a database named after the suite's database plus "_empresa", dropped before and after the
 * test. create() opens a fresh connection for each call. findings() runs check_database and
 * returns what it found; count() reads one number; alter() runs a statement that must succeed. The
 * tests cover a full creation and a second run that changes nothing, the check finding damage, a
 * name with no database, upgrades of an older layout, and a creation cut off at each statement in
 * turn.
 */
#include "admin/database_creation.h"

#include <gtest/gtest.h>

#include "admin/database_check.h"
#include "admin/upgrade_scripts.h"
#include "db/cutting_proxy.h"
#include "db/test_database.h"
#include "platform/text/codepage.h"

namespace {

using admin::Finding;

// Each test makes its own company database beside the suite's, and drops it at the end.
class DatabaseCreationTest : public dbtest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    company_ = database_name() + "_empresa";
    // Dropping here too means a database left over by an earlier aborted run cannot affect this
    // test.
    drop();
  }
  void TearDown() override { drop(); }

  // An ASSERT failure here leaves only drop(); the calling test goes on.
  void drop() { ASSERT_FALSE(server().Query(db::Sql("drop database if exists ?", db::Ident(company_))).NetErr()); }

  // The test server's own account stands for the program's: it exists, so it is left alone.
  admin::Creation create(db::Server& connection) {
    return admin::create_company_database(connection, company_, {settings().user, settings().password});
  }
  admin::Creation create() {
    // A connection of its own, separate from the fixture's server(), which the checks and counts
    // keep using.
    db::Server connection;
    EXPECT_TRUE(connection.New(settings().address, settings().user, settings().password));
    return create(connection);
  }

  std::vector<Finding> findings() {
    const admin::CheckResult check = admin::check_database(server(), company_);
    EXPECT_TRUE(check.read) << server().Error();
    return check.findings;
  }
  long long count(db::Sql statement) {
    auto rows = server().Query(statement);
    EXPECT_FALSE(rows.NetErr()) << server().Error();
    // Reads the first field of row 1, so the statement must return at least one row.
    return rows.GetRow(1).FieldGet(1).as_number().integer();
  }
  void alter(db::Sql statement) { ASSERT_FALSE(server().Query(statement).NetErr()) << server().Error(); }

  std::string company_;
};

TEST_F(DatabaseCreationTest, MakesEveryTableWithItsFirstRowsAndRunAgainChangesNothing) {
  const admin::Creation first = create();
  ASSERT_EQ(first.error, "");
  EXPECT_TRUE(first.database_made);
  EXPECT_EQ(first.tables_made.size(), admin::company_schema().tables.size());
  // The test account already exists, so creation does not make it.
  EXPECT_FALSE(first.account_made);
  EXPECT_TRUE(findings().empty());

  // A row added by hand, with a non-ASCII name in the server's codepage, must survive the second
  // run.
  alter(db::Sql("insert into ?.operario (rut, nom_oper) values ('1', ?)", db::Ident(company_),
                platform::utf8_to_ansi("Núñez")));
  const admin::Creation again = create();
  EXPECT_EQ(again.error, "");
  EXPECT_FALSE(again.changed());
  EXPECT_EQ(count(db::Sql("select count(*) from ?.operario", db::Ident(company_))), 1);
  // The first rows are still counted once after two runs, so the second run did not insert them
  // again.
  EXPECT_EQ(count(db::Sql("select count(*) from ?.nombre_accesos", db::Ident(company_))), 5);
  EXPECT_EQ(count(db::Sql("select count(*) from ?.paramet", db::Ident(company_))), 1);
  // The comparison yields 1 when the new database's default character set is latin1.
  EXPECT_EQ(count(db::Sql("select default_character_set_name = 'latin1' from information_schema.schemata "
                          "where schema_name = ?",
                          company_)),
            1);
}

TEST_F(DatabaseCreationTest, CheckNamesWhatIsMissingAndCreationMakesOnlyMissingTables) {
  ASSERT_EQ(create().error, "");
  const db::Ident company(company_);
  alter(db::Sql("drop table ?.feriados_asignacion", company));
  alter(db::Sql("alter table ?.operario drop column codi_reloj", company));
  alter(db::Sql("alter table ?.paramet modify n_paramet int not null, drop primary key", company));
  alter(db::Sql("alter table ?.accesos convert to character set utf8mb4", company));

  auto has = [this](Finding::Kind kind, const std::string& table, const std::string& column = "") {
    for (const Finding& f : findings())
      if (f.kind == kind && f.table == table && f.column == column) return true;
    return false;
  };
  EXPECT_TRUE(has(Finding::Kind::kMissingTable, "feriados_asignacion"));
  EXPECT_TRUE(has(Finding::Kind::kMissingColumn, "operario", "codi_reloj"));
  EXPECT_TRUE(has(Finding::Kind::kNoPrimaryKey, "paramet"));
  EXPECT_TRUE(has(Finding::Kind::kTableCharset, "accesos"));
  EXPECT_TRUE(has(Finding::Kind::kColumnCharset, "accesos", "usuario"));
  // 7 = missing table + missing column + missing key + table charset + three column charsets.
  EXPECT_EQ(findings().size(), 7u);  // the three text columns of accesos

  const admin::Creation repair = create();
  // Only the missing table is made again; the dropped column is still reported as missing below,
  // since creation does not add columns.
  EXPECT_EQ(repair.tables_made, std::vector<std::string>{"feriados_asignacion"});
  EXPECT_FALSE(has(Finding::Kind::kMissingTable, "feriados_asignacion"));
  EXPECT_TRUE(has(Finding::Kind::kMissingColumn, "operario", "codi_reloj"));
}

// No creation happens first: SetUp dropped the database, so the check finds only that it is
// missing.
TEST_F(DatabaseCreationTest, ANameThatIsNoDatabaseIsSaidMissing) {
  const auto found = findings();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, Finding::Kind::kMissingDatabase);
}

// A database made before the primary keys (and any later change with an upgrade file) is brought
// up to date, its rows kept, and a second run changes nothing.
TEST_F(DatabaseCreationTest, UpgradesBringAnOlderDatabaseUpToDate) {
  ASSERT_EQ(create().error, "");
  const db::Ident company(company_);
  alter(db::Sql("alter table ?.marcas_reloj drop column n_marca", company));
  alter(db::Sql("insert into ?.marcas_reloj (rut, fecha, hora, tipo) values ('1', '2026-12-01', '08:00', 'E')", company));
  ASSERT_EQ(findings().size(), 2u);  // the key column, and so the key
  // The second run must also report every upgrade script as run and leave the database with
  // nothing to find.
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    db::Server connection;
    ASSERT_TRUE(connection.New(settings().address, settings().user, settings().password));
    const admin::UpgradeRun run = admin::run_upgrades(connection, company_);
    EXPECT_EQ(run.error, "") << run.failed_statement;
    EXPECT_EQ(run.scripts_run.size(), admin::upgrade_scripts().size());
    EXPECT_TRUE(findings().empty());
    // The row inserted before the upgrade is kept through both runs.
    EXPECT_EQ(count(db::Sql("select count(*) from ?.marcas_reloj", company)), 1);
  }
}

// A creation cut off at any statement leaves a database that the next run completes, with
// every first row once.
TEST_F(DatabaseCreationTest, ACreationCutAtAnyStatementIsCompletedByTheNextRun) {
  // `allowed` is how many statements the proxy lets through before cutting; it grows until a whole
  // creation fits.
  for (int allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    drop();
    admin::Creation cut;
    {
      dbtest::CuttingProxy proxy(settings().address, allowed, dbtest::CuttingProxy::Cut::kBeforeReply);
      db::Server connection;
      ASSERT_TRUE(connection.New(proxy.address(), settings().user, settings().password));
      cut = create(connection);
    }
    // The completing run uses a direct connection and must succeed whatever the cut left.
    ASSERT_EQ(create().error, "");
    EXPECT_TRUE(findings().empty());
    EXPECT_EQ(count(db::Sql("select count(*) from ?.nombre_accesos", db::Ident(company_))), 5);
    EXPECT_EQ(count(db::Sql("select count(*) from ?.paramet", db::Ident(company_))), 1);
    // Without this break, the loop would never end once the cut no longer stops the creation.
    if (cut.error.empty()) break;  // the whole creation fitted
  }
}

}  // namespace
