/*
 * These tests check how a ResultSet from server().Query reads back: 1-based rows, moving with
 * Skip, RecNo and Eof, rows from GetRow kept as snapshots, columns found by name or position, and
 * the empty values handed out for a missing row, a NULL, a failed statement or a destroyed set.
 * The fixture seeds rows once for the whole suite, and the tests depend on them: three operario
 * rows with codes 1, 2 and 3, which is why counts and sums are fixed. Fixed-width text comes back
 * padded with spaces to its declared width.
 */
#include <gtest/gtest.h>

#include "db/test_database.h"
#include "platform/text/codepage.h"

namespace {

using platform::literals::operator""_ansi;

class ResultSetTest : public dbtest::DatabaseTest {
 protected:
  // Runs once per suite after the base class has prepared the database; when ready() is false the
  // seed rows are skipped.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    if (!ready()) return;
    // Operario 1 and 3 belong to section 1 ('Hornos', type 7), while operario 2 points to section
    // 9, which has no tablas row, so its left join gives NULLs. Only 11111111 has a shift
    // assignment. The type 8 row carries accented letters for the length test, and pruebas has one
    // column per conversion kind.
    run("insert into tablas values (7, 1, 'Hornos', ''), (8, 1, 'Planta Ñuñoa', '');"
        "insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_seccion, codi_lugar) values"
        " ('11111111', '1', 1, 'Ana Muñoz', 1, 1), ('22222222', '2', 2, 'Beto Díaz', 9, 9),"
        " ('33333333', '3', 3, 'Carla Soto', 1, 1);"
        "insert into turnos_asignacion values ('11111111', '2026-12-01', '2026-12-31', 'DIA1', 'admin');"
        "create table pruebas (n tinyint(4), d date, monto decimal(8,2), memo text, hora time, momento datetime)"
        " character set latin1;");
  }
};

TEST_F(ResultSetTest, NoMatchingRowReadsAsEmptyValuesOfEachKind) {
  db::ResultSet rs = server().Query(db::Sql(
      "select nom_oper, ope_activo, codi_oper, fecha_inicio from operario left join turnos_asignacion using (rut)"
      " where operario.rut = ?",
      "99999999"));
  ASSERT_FALSE(rs.NetErr());
  // No row matches this rut, yet GetRow(1) below still gives one value per selected column (FCount
  // 4), each the empty value of its kind: 40 spaces for the CHAR(40) name, false, 0 and the empty
  // date.
  EXPECT_EQ(rs.LastRec(), 0);
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.FCount(), 4);
  db::Row row = rs.GetRow(1);
  // Asking for row 1 of an empty set does not move it off the end.
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(row.FieldGet("nom_oper").as_text(), std::string(40, ' '));
  EXPECT_EQ(row.FieldGet("ope_activo"), db::Value(false));
  EXPECT_EQ(row.FieldGet("codi_oper"), db::Value(0));
  EXPECT_EQ(row.FieldGet("fecha_inicio"), db::Value(platform::Date()));
}

TEST_F(ResultSetTest, NullsOfALeftJoinReadAsEmptyValues) {
  db::ResultSet rs = server().Query(db::Sql(
      "select o.rut, s.nombre_tab as seccion_trabajo, s.codigo_tab, a.fecha_inicio from operario o"
      " left join tablas s on s.tipo_tabla = 7 and s.codigo_tab = o.codi_seccion"
      " left join turnos_asignacion a on a.rut = o.rut where o.rut = ?",
      "22222222"));
  // Operario 2 has section 9, so the NULLs of both joins must read exactly like the missing row
  // above; GetRow() with no number reads the current record, which starts at 1.
  ASSERT_EQ(rs.LastRec(), 1);
  db::Row row = rs.GetRow();
  EXPECT_EQ(row.FieldGet("seccion_trabajo").as_text(), std::string(40, ' '));
  EXPECT_EQ(row.FieldGet("codigo_tab"), db::Value(0));
  EXPECT_EQ(row.FieldGet("fecha_inicio"), db::Value(platform::Date()));
}

TEST_F(ResultSetTest, ColumnsAreFoundByNameInAnyCaseOrByPosition) {
  db::ResultSet rs = server().Query(db::Sql(
      "select rut, nom_oper, 'primero' as Nombre, 'segundo' as nombre from operario where rut = ?", "11111111"));
  db::Row row = rs.GetRow(1);
  EXPECT_EQ(row.FieldGet("NOM_OPER"), row.FieldGet("nom_oper"));
  EXPECT_EQ(row.FieldGet("Nom_Oper"), row.FieldGet(2));
  // 'Nombre' and 'nombre' clash because names match in any case, and the earlier column wins; the
  // later one is still reached by position 4.
  EXPECT_EQ(row.FieldGet("NOMBRE").as_text(), "primero");  // the first match wins
  EXPECT_EQ(row.FieldGet(4).as_text(), "segundo");
  // An unknown name, a position past FCount (4) and position 0 give a none value rather than
  // failing, since positions start at 1.
  EXPECT_TRUE(row.FieldGet("codi_oper").is_none());
  EXPECT_TRUE(row.FieldGet(5).is_none());
  EXPECT_TRUE(row.FieldGet(0).is_none());
}

TEST_F(ResultSetTest, DeclaredLengthsCountCharactersOfLatin1Text) {
  db::ResultSet rs = server().Query(db::Sql(
      "select nombre_tab, rut, digito_verif from tablas, operario where tipo_tabla = 8 and rut = ?", "11111111"));
  ASSERT_EQ(rs.LastRec(), 1);
  // Columns() counts from 0, unlike FieldGet positions. The _ansi literal gives one byte per
  // accented letter, so resizing to 40 matches the CHAR(40) padding.
  EXPECT_EQ(rs.Columns()[0].length, 40u);
  EXPECT_EQ(rs.Columns()[1].length, 8u);
  db::Row row = rs.GetRow(1);
  std::string expected("Planta Ñuñoa"_ansi);
  expected.resize(40, ' ');
  EXPECT_EQ(row.FieldGet("nombre_tab").as_text(), expected);
  EXPECT_EQ(row.FieldGet("digito_verif").as_text(), "1");
}

TEST_F(ResultSetTest, ValuesConvertByTheirColumnType) {
  // A zero date can only be stored with the strict mode off, as older databases did.
  run("delete from pruebas; set session sql_mode = '';"
      "insert into pruebas values (7, '0000-00-00', 1.5, 'memo ', '08:05:00', '2026-12-13 08:05:00');"
      "insert into pruebas values (0, '2026-12-13', 2, null, null, null);"
      "set session sql_mode = default;");
  // Ordering by n descending puts the row holding 7 first and the row holding 0 second.
  db::ResultSet rs = server().Query(db::Sql("select * from pruebas order by n desc"));
  ASSERT_EQ(rs.LastRec(), 2);
  db::Row first = rs.GetRow(1);
  // TINYINT(4) reads as a logical, so 7 is true and 0 false. The decimal keeps its two places (1.5
  // gives "1.50"), and the zero date reads as an empty date. For NULLs, TEXT and TIME give ""
  // while DATETIME gives 19 spaces, the width of "2026-12-13 08:05:00".
  EXPECT_EQ(first.FieldGet("n"), db::Value(true));  // TINYINT(4) holding 7
  EXPECT_TRUE(first.FieldGet("d").as_date().empty());
  EXPECT_EQ(first.FieldGet("monto").as_number().str(), "1.50");
  EXPECT_EQ(first.FieldGet("memo").as_text(), "memo ");  // TEXT exactly as sent
  EXPECT_EQ(first.FieldGet("hora").as_text(), "08:05:00");
  EXPECT_EQ(first.FieldGet("momento").as_text(), "2026-12-13 08:05:00");
  db::Row second = rs.GetRow(2);
  EXPECT_EQ(second.FieldGet("n"), db::Value(false));
  EXPECT_EQ(second.FieldGet("d"), db::Value(platform::Date::ymd(2026, 12, 13)));
  EXPECT_EQ(second.FieldGet("monto").as_number().str(), "2.00");
  EXPECT_EQ(second.FieldGet("memo").as_text(), "");
  EXPECT_EQ(second.FieldGet("hora").as_text(), "");
  EXPECT_EQ(second.FieldGet("momento").as_text(), std::string(19, ' '));
}

TEST_F(ResultSetTest, SkipStopsAtTheEndsAndRowsAreSnapshots) {
  db::ResultSet rs = server().Query(db::Sql("select rut, nom_oper from operario order by rut"));
  ASSERT_EQ(rs.LastRec(), 3);
  // Trace with 3 rows: Skip(2) moves from 1 to 3; Skip() reaches 4 (LastRec + 1) and Eof, and a
  // further Skip stays at 4. At the end GetRow gives a blank row. Skip(-1) returns to 3, and
  // Skip(-100) stops at 1.
  EXPECT_EQ(rs.RecNo(), 1);
  EXPECT_FALSE(rs.Eof());
  db::Row first = rs.GetRow();
  rs.Skip(2);
  EXPECT_EQ(rs.GetRow().FieldGet("rut").as_text(), "33333333");
  rs.Skip();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecNo(), 4);
  rs.Skip();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecNo(), 4);
  EXPECT_EQ(rs.GetRow().FieldGet("rut").as_text(), std::string(8, ' '));
  rs.Skip(-1);
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(rs.GetRow().FieldGet("rut").as_text(), "33333333");
  rs.Skip(-100);
  EXPECT_EQ(rs.RecNo(), 1);
  EXPECT_EQ(first.FieldGet("rut").as_text(), "11111111");  // untouched by the moves
  EXPECT_EQ(rs.GetRow(2).FieldGet("rut").as_text(), "22222222");
  // Once GetRow(0) has handed out its blank row the set reports Eof.
  EXPECT_EQ(rs.GetRow(0).FieldGet("rut").as_text(), std::string(8, ' '));
  EXPECT_TRUE(rs.Eof());
}

TEST_F(ResultSetTest, ReadingAllRowsInSequenceSeesEachOnce) {
  db::ResultSet rs = server().Query(db::Sql("select codi_oper from operario order by codi_oper"));
  long long sum = 0;
  int count = 0;
  while (!rs.Eof()) {
    // The codes 1 + 2 + 3 = 6 over 3 rows show that no row is skipped or read twice.
    sum += rs.GetRow().FieldGet("codi_oper").as_number().integer();
    ++count;
    rs.Skip();
  }
  EXPECT_EQ(count, 3);
  EXPECT_EQ(sum, 6);
}

TEST_F(ResultSetTest, AStatementWithoutRowsIsAtEndAtOnce) {
  db::ResultSet rs = server().Query(
      db::Sql("insert into feriados_asignacion values (?, ?)", platform::Date::ymd(2026, 12, 25), "Navidad"));
  // An insert yields no columns and no rows, and the row GetRow hands out at the end has no
  // fields.
  EXPECT_FALSE(rs.NetErr());
  EXPECT_FALSE(server().NetErr());
  EXPECT_EQ(rs.LastRec(), 0);
  EXPECT_EQ(rs.FCount(), 0);
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.GetRow().FCount(), 0);
}

// A screen that shows the error and then reads its fields must get empty values, not a crash.
TEST_F(ResultSetTest, AFailedStatementHandsOutARowOfEmptyValues) {
  db::ResultSet rs = server().Query(db::Sql("select nom_oper from no_such_table where rut = ?", "11111111"));
  EXPECT_TRUE(rs.NetErr());
  EXPECT_EQ(rs.LastRec(), 0);
  EXPECT_TRUE(rs.Eof());
  db::Row row = rs.GetRow(1);
  // With no columns known, even a name the query used reads as unpadded "". Skip and Destroy on
  // the failed set must not fail either.
  EXPECT_EQ(row.FieldGet("nom_oper").as_text(), "");
  EXPECT_FALSE(row.FieldGet(1).as_bool());
  EXPECT_EQ(row.FieldGet(1).as_number().value(), 0.0);
  EXPECT_TRUE(row.FieldGet("fecha").as_date().empty());
  rs.Skip();
  rs.Destroy();
  EXPECT_TRUE(rs.Eof());
}

TEST_F(ResultSetTest, DestroyReleasesTheRows) {
  db::ResultSet rs = server().Query(db::Sql("select rut from operario"));
  ASSERT_EQ(rs.LastRec(), 3);
  rs.Destroy();
  // Destroy also drops the column names, so a name that existed reads as none.
  EXPECT_EQ(rs.LastRec(), 0);
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.GetRow(1).FieldGet("rut").is_none());
}

}  // namespace
