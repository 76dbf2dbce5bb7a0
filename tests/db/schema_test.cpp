#include <gtest/gtest.h>

#include <regex>

#include "db/script.h"
#include "db/test_database.h"
#include "platform/text/trim.h"

namespace {

using Kind = db::Value::Kind;

class SchemaTest : public dbtest::DatabaseTest {};

// The kind and width every later screen relies on, read the way the screens read them.
TEST_F(SchemaTest, ColumnsReadAsTheKindsTheScreensExpect) {
  struct Case {
    const char* table;
    const char* column;
    Kind kind;
    std::size_t width;  // padded text width; 0 for other kinds and unpadded text
  };
  const Case cases[] = {
      {"usuarios", "usuario", Kind::Text, 15},
      {"usuarios", "l_full_accesos", Kind::Logical, 0},
      {"usuarios", "acc_autoasignaciones_horalis", Kind::Logical, 0},
      {"usuarios", "codi_oper_horalis", Kind::Number, 0},
      {"nombre_accesos", "l_activo", Kind::Logical, 0},
      {"paramet", "path_arch_marcas", Kind::Text, 60},
      {"accesos", "acceso", Kind::Text, 15},
      {"operario", "rut", Kind::Text, 8},
      {"operario", "digito_verif", Kind::Text, 1},
      {"operario", "codi_oper", Kind::Number, 0},
      {"operario", "nom_oper", Kind::Text, 40},
      {"operario", "ope_activo", Kind::Logical, 0},
      {"operario", "l_ctrl_presencial", Kind::Logical, 0},
      {"operario", "codi_reloj", Kind::Text, 8},
      {"tablas", "codigo_tab", Kind::Number, 0},
      {"tablas", "nombre_tab", Kind::Text, 40},
      {"marcas_reloj", "fecha", Kind::Date, 0},
      {"marcas_reloj", "hora", Kind::Text, 5},
      {"marcas_reloj", "l_original", Kind::Logical, 0},
      {"turnos_definicion", "codi_turno", Kind::Text, 4},
      {"turnos_definicion", "desc_turno", Kind::Text, 40},
      {"turnos_definicion", "l_labora_dom", Kind::Logical, 0},
      {"turnos_definicion", "hora_sal_fab_mie", Kind::Text, 5},
      {"turnos_definicion", "l_mar_aut_sab", Kind::Logical, 0},
      {"turnos_asignacion", "fecha_fin", Kind::Date, 0},
      {"feriados_asignacion", "descripcion", Kind::Text, 30},
      {"permisos_definicion", "l_goce_sueldo", Kind::Logical, 0},
      {"permisos_asignacion", "n_permiso", Kind::Number, 0},
      {"permisos_asignacion", "hora_fin", Kind::Text, 5},
      {"permisos_asignacion", "observaciones", Kind::Text, 0},
      {"extras_asignacion", "fecha_maestro", Kind::Date, 0},
      {"extras_asignacion", "detalle", Kind::Text, 50},
      {"extras_asignacion", "hora_sal_ext", Kind::Text, 5},
      {"extras_asignacion", "l_laborable", Kind::Logical, 0},
      {"extras_asignacion", "autorizado_por", Kind::Text, 30},
  };
  for (const Case& c : cases) {
    db::ResultSet rs = server().Query(db::Sql("select ? from ? limit 0", db::Ident(c.column), db::Ident(c.table)));
    ASSERT_FALSE(rs.NetErr()) << c.table << "." << c.column << ": " << server().Error();
    db::Value value = rs.GetRow(1).FieldGet(1);
    EXPECT_EQ(value.kind(), c.kind) << c.table << "." << c.column;
    EXPECT_EQ(value.as_text().size(), c.width) << c.table << "." << c.column;
  }
}

TEST_F(SchemaTest, HoldsTheRowsTheSystemNeeds) {
  db::ResultSet rights = server().Query(db::Sql("select cod_acceso from nombre_accesos where l_activo order by 1"));
  std::vector<std::string> codes;
  for (long i = 1; i <= rights.LastRec(); ++i) codes.push_back(rights.GetRow(i).FieldGet(1).as_text());
  for (std::string& code : codes) code = platform::trim_right(code);
  EXPECT_EQ(codes, (std::vector<std::string>{"acc_add_asignaciones_horalis", "acc_add_manual_horalis",
                                             "acc_autoasignaciones_horalis", "acc_config_horalis",
                                             "acc_del_reloj_horalis"}));
  db::ResultSet paramet = server().Query(db::Sql("select version_sistema_horalis, path_arch_marcas from paramet"));
  ASSERT_EQ(paramet.LastRec(), 1);
  EXPECT_EQ(paramet.GetRow(1).FieldGet(1).as_text().substr(0, 10), "2707191230");
  EXPECT_NE(paramet.GetRow(1).FieldGet(2).as_text().find_first_not_of(' '), std::string::npos);
}

// Schedule overrides other than overtime leave l_laborable unwritten; they must be ordinary
// scheduled days, and a leave's number comes from the server.
TEST_F(SchemaTest, DefaultsGiveTheBehaviourTheScreensExpect) {
  run("insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle) values"
      " ('12345678', 'D', '2026-12-01', '2026-12-01', 'Horario distinto');"
      "insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso) values"
      " ('12345678', '2026-12-01', '2026-12-01', 'VACP');");
  db::Row extra = server().Query(db::Sql("select l_laborable, hora_sal_ext from extras_asignacion")).GetRow(1);
  EXPECT_TRUE(extra.FieldGet("l_laborable").as_bool());
  EXPECT_EQ(extra.FieldGet("hora_sal_ext").as_text(), "00:00");
  db::Row number = server().Query(db::Sql("select last_insert_id() as num_docum")).GetRow(1);
  EXPECT_GT(number.FieldGet("num_docum").as_number().integer(), 0);
  // At most one override per employee and day, whatever its kind.
  EXPECT_TRUE(server()
                  .Query(db::Sql("insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle)"
                                 " values (?, 'E', ?, ?, 'Otra')",
                                 "12345678", platform::Date::ymd(2026, 12, 1), platform::Date::ymd(2026, 12, 1)))
                  .NetErr());
}

}  // namespace

namespace {

// A cluster of servers replicates updates and deletes by the primary key, so every table needs
// one; where the system has none of its own it is invisible, and "select *" reads as before.
class PrimaryKeys : public dbtest::DatabaseTest {
 protected:
  std::vector<std::string> tables_without_primary_key() {
    db::ResultSet rs = server().Query(db::Sql(
        "select t.table_name from information_schema.tables t where t.table_schema = ? and not exists"
        " (select 1 from information_schema.table_constraints c where c.table_schema = t.table_schema"
        " and c.table_name = t.table_name and c.constraint_type = 'PRIMARY KEY') order by 1",
        database_name()));
    EXPECT_FALSE(rs.NetErr()) << server().Error();
    std::vector<std::string> names;
    for (long i = 1; i <= rs.LastRec(); ++i) names.push_back(platform::trim_right(rs.GetRow(i).FieldGet(1).as_text()));
    return names;
  }

  // The columns "select *" gives, and the rows of the three tables, in one text to compare.
  std::string seen_by_select_all() {
    std::string seen;
    for (const char* table : {"marcas_reloj", "paramet", "extras_asignacion"}) {
      db::ResultSet rs = server().Query(db::Sql("select * from ?", db::Ident(table)));
      EXPECT_FALSE(rs.NetErr()) << server().Error();
      seen += std::string(table) + " " + std::to_string(rs.FCount()) + " columns:";
      for (long i = 1; i <= rs.LastRec(); ++i) seen += " " + rs.GetRow(i).FieldGet(1).as_text();
      seen += "\n";
    }
    return seen;
  }
};

TEST_F(PrimaryKeys, EveryTableHasOneAndSelectAllLeavesTheAddedOnesOut) {
  run("insert into marcas_reloj (rut, fecha, hora, tipo) values ('36000001', '2026-12-01', '08:00', 'E');"
      "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle)"
      " values ('12345678', 'D', '2026-12-01', '2026-12-01', 'Horario distinto');");
  EXPECT_EQ(tables_without_primary_key(), std::vector<std::string>{});
  EXPECT_EQ(seen_by_select_all(),
            "marcas_reloj 6 columns: 36000001\nparamet 2 columns: 2707191230          \n"
            "extras_asignacion 15 columns: 12345678\n");
}

// The statements a company runs once on a database made before the keys: they add them, keep
// every row and change nothing when run again.
TEST_F(PrimaryKeys, TheOneTimeStatementsAddThemToAnOlderDatabase) {
  // The suite's database is shared by its tests: start from no punches of another test.
  run("delete from marcas_reloj;"
      "alter table marcas_reloj drop column n_marca;"
      "alter table paramet drop column n_paramet;"
      "alter table extras_asignacion drop column n_extra;"
      "insert into marcas_reloj (rut, fecha, hora, tipo) values ('36000001', '2026-12-01', '08:00', 'E'),"
      " ('36000001', '2026-12-01', '08:00', 'E');");
  ASSERT_EQ(tables_without_primary_key(), (std::vector<std::string>{"extras_asignacion", "marcas_reloj", "paramet"}));
  const std::string before = seen_by_select_all();
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    const auto error = db::run_script_file(server(), dbtest::primary_keys_path());
    ASSERT_FALSE(error) << error->message << "\n" << error->text;
    EXPECT_EQ(tables_without_primary_key(), std::vector<std::string>{});
    EXPECT_EQ(seen_by_select_all(), before);
  }
  db::Row keys = server().Query(db::Sql("select count(distinct n_marca) as n from marcas_reloj")).GetRow(1);
  EXPECT_EQ(keys.FieldGet("n").as_number().integer(), 2);
}

// The statements that add the import's progress table to a database made before it: the table
// they make is the one schema.sql makes, and running them again changes nothing.
class ImportRunsUpgrade : public dbtest::DatabaseTest {
 protected:
  std::string table_definition() {
    db::ResultSet rs = server().Query(db::Sql("show create table importaciones_marcas"));
    EXPECT_FALSE(rs.NetErr()) << server().Error();
    // The next key number is the rows', not the table's.
    return platform::trim_right(
        std::regex_replace(rs.GetRow(1).FieldGet(2).as_text(), std::regex(" AUTO_INCREMENT=[0-9]+"), ""));
  }
};

TEST_F(ImportRunsUpgrade, MakesTheSchemasTableOnceAndKeepsItsRows) {
  const std::string made_by_schema = table_definition();
  run("drop table importaciones_marcas");
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    const auto error = db::run_script_file(server(), dbtest::import_runs_path());
    ASSERT_FALSE(error) << error->message << "\n" << error->text;
    EXPECT_EQ(table_definition(), made_by_schema);
    if (time == 1) run("insert into importaciones_marcas (huella_inicio, variante, huella) values ('a', 1, 'b')");
  }
  db::Row rows = server().Query(db::Sql("select count(*) as n from importaciones_marcas")).GetRow(1);
  EXPECT_EQ(rows.FieldGet("n").as_number().integer(), 1);
}

}  // namespace
