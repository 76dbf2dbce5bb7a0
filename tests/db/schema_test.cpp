#include <gtest/gtest.h>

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
