// A change and its audit row are stored together or not at all.
#include "audit/tracked_change.h"

#include <gtest/gtest.h>

#include "audit/audit_fixture.h"
#include "db/cutting_proxy.h"
#include "platform/text/codepage.h"
#include "platform/text/trim.h"

namespace {

// Builds the audit::Rows each change here is recorded against: table feriados_asignacion, picked
// out by fecha. The first test shows this key as the audit row's clave ("fecha=25/12/2026") and
// the holiday row as its "antes" and "despues" images.
audit::Rows holiday(platform::Date date) { return {"feriados_asignacion", {{"fecha", date}}}; }

class TrailTest : public audittest::AuditTest {
 protected:
  void SetUp() override {
    AuditTest::SetUp();
    // Both tables are emptied before every test. This lets audit counts start at zero, and the
    // fixed holiday dates never meet a row left by an earlier test.
    run("delete from feriados_asignacion; delete from auditoria;");
  }

  // n is 1-based in the result ordered by n_auditoria, so audit_row(1) is the oldest audit row.
  // The whole table is queried again on each call.
  static db::Row audit_row(long n) {
    return server().Query(db::Sql("select * from auditoria order by n_auditoria")).GetRow(n);
  }
};

TEST_F(TrailTest, InsertUpdateAndDeleteRecordTheRowsBeforeAndAfter) {
  const platform::Date day = platform::Date::ymd(2026, 12, 25);
  std::vector<std::string> errors;
  // Collects every message run_recorded reports, so the check that errors is empty shows that none
  // of the three changes reported anything.
  const shell::ErrorReport report = [&errors](const std::string& e) { errors.push_back(e); };
  // Insert, update and delete run in this order on one day, and each builds on the row the
  // previous one left. That is why each must succeed before the next runs.
  ASSERT_TRUE(audit::run_recorded(
      server(), report, holiday(day),
      db::Sql("insert into feriados_asignacion (fecha, descripcion) values (?, ?)", day, "Navidad")));
  ASSERT_TRUE(audit::run_recorded(server(), report, holiday(day),
                                  db::Sql("update feriados_asignacion set descripcion = ? where fecha = ?",
                                          platform::utf8_to_ansi("Natividad del Señor"), day)));
  ASSERT_TRUE(audit::run_recorded(server(), report, holiday(day),
                                  db::Sql("delete from feriados_asignacion where fecha = ?", day)));
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(count("auditoria"), 3);

  const db::Row added = audit_row(1), changed = audit_row(2), removed = audit_row(3);
  // accion is compared by its first four characters or after trim_right, because text reads back
  // padded to its column's width.
  EXPECT_EQ(added.FieldGet("accion").as_text().substr(0, 4), "alta");
  EXPECT_EQ(platform::ansi_to_utf8(platform::trim_right(changed.FieldGet("accion").as_text())), "modificación");
  EXPECT_EQ(removed.FieldGet("accion").as_text().substr(0, 4), "baja");
  // An insert has no before image and a delete has no after image; both read back as empty text.
  EXPECT_EQ(added.FieldGet("antes").as_text(), "");
  // The after image has one "column: value" line per column, each ending in a newline, with dates
  // as dd/mm/yyyy.
  EXPECT_EQ(added.FieldGet("despues").as_text(), "fecha: 25/12/2026\ndescripcion: Navidad\n");
  EXPECT_EQ(platform::ansi_to_utf8(changed.FieldGet("despues").as_text()),
            "fecha: 25/12/2026\ndescripcion: Natividad del Señor\n");
  // The update's before image equals the insert's after image, so it matches the stored row as the
  // insert left it.
  EXPECT_EQ(changed.FieldGet("antes").as_text(), added.FieldGet("despues").as_text());
  EXPECT_EQ(removed.FieldGet("despues").as_text(), "");
  EXPECT_EQ(platform::trim_right(added.FieldGet("tabla").as_text()), "feriados_asignacion");
  EXPECT_EQ(platform::trim_right(added.FieldGet("clave").as_text()), "fecha=25/12/2026");
  // Only usuario and programa have fixed values here. estacion and usuario_so depend on the
  // machine running the test, so they are only checked to be non-empty.
  EXPECT_EQ(platform::trim_right(added.FieldGet("usuario").as_text()), "auditor");
  EXPECT_EQ(platform::trim_right(added.FieldGet("programa").as_text()), program_invocation_short_name);
  EXPECT_FALSE(platform::trim_right(added.FieldGet("estacion").as_text()).empty());
  EXPECT_FALSE(platform::trim_right(added.FieldGet("usuario_so").as_text()).empty());
}

TEST_F(TrailTest, ARefusedChangeLeavesNoAuditRowAndSaysWhy) {
  const platform::Date day = platform::Date::ymd(2026, 1, 1);
  // This row is put in directly, without an audit row, so the recorded insert of the same date
  // below hits a duplicate key.
  run("insert into feriados_asignacion (fecha, descripcion) values ('20260101', 'A');");
  std::string error;
  EXPECT_FALSE(audit::run_recorded(server(), [&error](const std::string& e) { error = e; }, holiday(day),
                                   db::Sql("insert into feriados_asignacion (fecha, descripcion) values (?, 'B')", day)));
  // The server's message reaches the report callback and is matched only by the substring
  // "Duplicate". After the refusal no audit row exists, and the connection is not left in error.
  EXPECT_NE(error.find("Duplicate"), std::string::npos) << error;
  EXPECT_EQ(count("auditoria"), 0);
  EXPECT_FALSE(server().NetErr());
}

// A refusal the transaction survives is final: the change is sent once, not tried again.
TEST_F(TrailTest, ARefusalThatLeavesTheTransactionOpenIsNotTriedAgain) {
  const platform::Date day = platform::Date::ymd(2026, 1, 1);
  run("insert into feriados_asignacion (fecha, descripcion) values ('20260101', 'A');");
  const db::Sql duplicate("insert into feriados_asignacion (fecha, descripcion) values (?, 'B')", day);
  // round_trips_of counts what the callback sends over connection. A null report is accepted by
  // run_recorded here.
  const int once = round_trips_of([&](db::Server& connection) {
    EXPECT_FALSE(audit::run_recorded(connection, nullptr, holiday(day), duplicate));
  });
  // The start with the locking read and the insert, the question whether the transaction is still
  // open, and the rollback.
  EXPECT_EQ(once, 3);
}

TEST_F(TrailTest, TheStoresInsertNumberSurvivesTheAuditRow) {
  run("delete from permisos_asignacion;");
  // The callback's Status decides whether run_in_transaction commits. A failed insert returns the
  // server's error instead of recording anything.
  ASSERT_TRUE(audit::run_in_transaction(server(), nullptr, [&]() -> platform::Status {
    if (server().Query(db::Sql("insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso)"
                               " values ('1', '20260101', '20260102', 'VACP')"))
            .NetErr())
      return platform::Status::failure(server().Error());
    db::ResultSet id = server().Query(db::Sql("select last_insert_id()"));
    // The key is built from last_insert_id read right after the insert, before the audit row is
    // written.
    const std::string key = "n_permiso=" + id.GetRow(1).FieldGet(1).as_text();
    return audit::record(server(), {std::string(audit::kInserted), "permisos_asignacion", key, "1", "", "codi_permiso: VACP"});
  }));
  const long long leave = server().Query(db::Sql("select max(n_permiso) from permisos_asignacion")).GetRow(1).FieldGet(1).as_number().integer();
  // last_insert_id still gives the highest n_permiso after the audit row was stored, so recording
  // does not replace it.
  EXPECT_EQ(server().Query(db::Sql("select last_insert_id()")).GetRow(1).FieldGet(1).as_number().integer(), leave);
  EXPECT_EQ(count("auditoria"), 1);
}

// The connection cut before each statement of the change in turn, and before each reply: the
// holiday is there exactly when its audit row is, and a cut commit is never reported as done.
TEST_F(TrailTest, ACutConnectionNeverSplitsAChangeFromItsAuditRow) {
  // Every combination runs: two cut modes and nine cut points. With allowed = 0 the relay cuts at
  // the first statement, and each higher value lets one more statement through.
  for (const auto cut : {dbtest::CuttingProxy::Cut::kBeforeStatement, dbtest::CuttingProxy::Cut::kBeforeReply}) {
    for (int allowed = 0; allowed < 9; ++allowed) {
      // Tables are reset and counted through server(), not through the cut connection, which may
      // be dead.
      run("delete from feriados_asignacion; delete from auditoria;");
      // A new proxy is made for each pass because it relays a single connection.
      dbtest::CuttingProxy proxy(settings().address, allowed, cut);
      db::Server connection;
      ASSERT_TRUE(connect(connection, proxy.address()));
      const platform::Date day = platform::Date::ymd(2026, 5, 1);
      const bool stored =
          audit::run_recorded(connection, nullptr, holiday(day),
                              db::Sql("insert into feriados_asignacion (fecha, descripcion) values (?, 'Trabajo')", day))
              .has_value();
      const long holidays = count("feriados_asignacion");
      // At every cut point the holiday and its audit row are both present or both absent.
      EXPECT_EQ(holidays, count("auditoria")) << allowed;
      // Only a reported success is checked further. A failure may still have stored both rows when
      // only the commit's reply was lost.
      if (stored) {
        EXPECT_EQ(holidays, 1) << allowed;
      }
    }
  }
}

}  // namespace
