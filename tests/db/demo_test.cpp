/*
 * Checks the demo data that load_demo puts in the database once per suite. Users must log in
 * through the server's password() hash with their expected rights. Employees need valid check
 * digits, unique codes, and existing groups, sections and workplaces. Punches and shift
 * assignments must cover the weeks before 13 December 2026, and the lookup lists must hold the
 * codes the screens use. Most checks compare a counting query with an expected number through the
 * count helper.
 */
#include <gtest/gtest.h>

#include <set>

#include "db/test_database.h"

namespace {

class DemoTest : public dbtest::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    // The demo is loaded only when ready() holds; otherwise the tables stay as the base fixture
    // left them.
    if (ready()) load_demo();
  }

  // Returns the first column of the first row as a long. A failed query is flagged as a test
  // failure but its row is still read.
  long count(const db::Sql& sql) {
    db::ResultSet rs = server().Query(sql);
    EXPECT_FALSE(rs.NetErr()) << server().Error();
    return static_cast<long>(rs.GetRow(1).FieldGet(1).as_number().integer());
  }
};

// The Chilean modulo-11 check digit.
std::string check_digit(const std::string& rut) {
  // Factors run 2 through 7 from the last digit and wrap. For "12345678" the digits
  // 8,7,6,5,4,3,2,1 times 2,3,4,5,6,7,2,3 sum to 138. 138 % 11 = 6 and 11 − 6 = 5, so the check
  // digit is "5".
  int sum = 0, factor = 2;
  for (auto it = rut.rbegin(); it != rut.rend(); ++it) {
    sum += (*it - '0') * factor;
    factor = factor == 7 ? 2 : factor + 1;
  }
  int digit = 11 - sum % 11;
  // A remainder of 0 gives 11 and maps to "0"; a remainder of 1 gives 10 and maps to "K".
  return digit == 11 ? "0" : digit == 10 ? "K" : std::to_string(digit);
}

TEST_F(DemoTest, UsersLogInWithTheServersPasswordFunction) {
  struct Case {
    const char* user;
    const char* password;
    bool active;
    bool system;
    bool config;
  };
  // mrojas is inactive but still matches the password query, and contab has no system access. A
  // user has configuration access through either acc_config_horalis or l_full_accesos.
  const Case cases[] = {
      {"admin", "admin1", true, true, true},
      {"ADMIN", "admin1", true, true, true},  // the collation ignores case, as the log-in expects
      {"supervisor", "super1", true, true, false},
      {"jperez", "jperez1", true, true, false},
      {"mrojas", "mrojas1", false, true, false},
      {"contab", "contab1", true, false, false},
  };
  for (const Case& c : cases) {
    db::ResultSet rs = server().Query(
        db::Sql("select * from usuarios where usuario = ? and clave = password(?)", c.user, c.password));
    ASSERT_EQ(rs.LastRec(), 1) << c.user;
    db::Row row = rs.GetRow(1);
    EXPECT_EQ(row.FieldGet("l_activo").as_bool(), c.active) << c.user;
    EXPECT_EQ(row.FieldGet("acc_sistema_horalis3").as_bool(), c.system) << c.user;
    EXPECT_EQ(row.FieldGet("acc_config_horalis").as_bool() || row.FieldGet("l_full_accesos").as_bool(), c.config)
        << c.user;
  }
  // A wrong password must match no user.
  EXPECT_EQ(count(db::Sql("select count(*) from usuarios where usuario = ? and clave = password(?)", "admin", "admin")), 0);
}

TEST_F(DemoTest, UsersHaveTheirRightsAndSections) {
  db::Row jperez = server().Query(db::Sql("select * from usuarios where usuario = 'jperez'")).GetRow(1);
  EXPECT_FALSE(jperez.FieldGet("acc_autoasignaciones_horalis").as_bool());
  EXPECT_TRUE(jperez.FieldGet("acc_add_manual_horalis").as_bool());
  // jperez's codi_oper_horalis must name exactly one active employee.
  EXPECT_EQ(count(db::Sql("select count(*) from operario where codi_oper = ? and ope_activo",
                          jperez.FieldGet("codi_oper_horalis").as_number())),
            1);
  db::Row supervisor = server().Query(db::Sql("select * from usuarios where usuario = 'supervisor'")).GetRow(1);
  EXPECT_TRUE(supervisor.FieldGet("acc_add_manual_horalis").as_bool());
  EXPECT_TRUE(supervisor.FieldGet("acc_add_asignaciones_horalis").as_bool());
  // The sections each user sees: tests/shell/user_sections_test.cpp.
}

TEST_F(DemoTest, EmployeesAreRealistic) {
  db::ResultSet rs = server().Query(db::Sql("select rut, digito_verif, codi_oper, nom_oper, ope_activo from operario"));
  long active = 0;
  bool accents = false;
  std::set<long long> codes;
  for (long i = 1; i <= rs.LastRec(); ++i) {
    db::Row row = rs.GetRow(i);
    std::string rut = row.FieldGet("rut").as_text();
    EXPECT_EQ(row.FieldGet("digito_verif").as_text(), check_digit(rut)) << rut;
    long long code = row.FieldGet("codi_oper").as_number().integer();
    EXPECT_TRUE(code >= 1 && code <= 999) << code;
    EXPECT_TRUE(codes.insert(code).second) << "repeated code " << code;
    // A name holds an accent when any byte is 0x80 or above, since names are single-byte codepage
    // text.
    for (char c : row.FieldGet("nom_oper").as_text()) accents |= static_cast<unsigned char>(c) >= 0x80;
    active += row.FieldGet("ope_activo").as_bool();
  }
  EXPECT_GE(active, 45);
  // At least 45 employees are active, and at least one is not.
  EXPECT_LT(active, rs.LastRec());
  EXPECT_TRUE(accents);
  // Every employee belongs to an existing group, section and workplace.
  EXPECT_EQ(count(db::Sql("select count(*) from operario o where not exists (select 1 from tablas t where"
                          " t.tipo_tabla = 7 and t.codigo_tab = o.codi_seccion) or not exists (select 1 from"
                          " tablas t where t.tipo_tabla = 8 and t.codigo_tab = o.codi_lugar) or not exists"
                          " (select 1 from tablas t where t.tipo_tabla = 4 and t.codigo_tab = o.codi_grupo)")),
            0);
}

TEST_F(DemoTest, PunchesFollowTheShiftsOfTheLastWeeks) {
  // Punches are stored under clock codes, apart from a few old ones under a plain RUT.
  long orphans = count(db::Sql("select count(*) from marcas_reloj m where not exists (select 1 from operario o"
                               " where concat(right(o.rut, 2), lpad(o.codi_oper, 6, '0')) = m.rut)"));
  // A clock code is the RUT's last two digits followed by codi_oper padded to six digits. For
  // example, RUT ending "78" with code 42 gives "78000042". Punches under no clock code must be
  // exactly those stored under a plain RUT.
  long old_style = count(db::Sql("select count(*) from marcas_reloj m join operario o on o.rut = m.rut"));
  EXPECT_GT(old_style, 0);
  EXPECT_EQ(orphans, old_style);
  // Some punches must be marked as not original, and none may fall on or after 13 December 2026.
  EXPECT_GT(count(db::Sql("select count(*) from marcas_reloj where not l_original")), 0);
  EXPECT_EQ(count(db::Sql("select count(*) from marcas_reloj where fecha >= '2026-12-13'")), 0);
  // Every active employee under control with a punched shift has punches in the last week.
  EXPECT_EQ(count(db::Sql("select count(*) from operario o join turnos_asignacion a on a.rut = o.rut"
                          " and '2026-12-07' between a.fecha_inicio and a.fecha_fin"
                          " join turnos_definicion t on t.codi_turno = a.codi_turno"
                          " where o.ope_activo and o.l_ctrl_presencial and not t.l_mar_aut_lun"
                          " and not exists (select 1 from marcas_reloj m"
                          "  where m.rut = concat(right(o.rut, 2), lpad(o.codi_oper, 6, '0'))"
                          "  and m.fecha between '2026-12-07' and '2026-12-12')"
                          " and not exists (select 1 from permisos_asignacion p where p.rut = o.rut"
                          "  and p.fecha_fin >= '2026-12-07' and p.fecha_inicio <= '2026-12-12')")),
            0);
  // A night shift's exit is punched on the next morning.
  EXPECT_GT(count(db::Sql("select count(*) from marcas_reloj where tipo = 'S' and hora between '05:30' and '07:00'")),
            0);
}

TEST_F(DemoTest, AssignmentsCoverThePunchWeeksOfEveryActiveEmployee) {
  // The recursive query lists every day from 16 November to 12 December 2026. It counts active
  // employees with any such day not covered by a shift assignment, and there must be none.
  EXPECT_EQ(count(db::Sql("select count(*) from operario o where o.ope_activo and exists ("
                          " with recursive d (dia) as (select date '2026-11-16' union all"
                          "  select dia + interval 1 day from d where dia < '2026-12-12')"
                          " select 1 from d where not exists (select 1 from turnos_asignacion a where a.rut = o.rut"
                          "  and d.dia between a.fecha_inicio and a.fecha_fin))")),
            0);
}

TEST_F(DemoTest, ListsHoldTheCodesTheScreensUse) {
  // VACP must exist once among at least five leave types. Beyond that, 2026 needs at least fifteen
  // holidays and extras of each kind.
  EXPECT_EQ(count(db::Sql("select count(*) from permisos_definicion where codi_permiso = 'VACP'")), 1);
  EXPECT_GE(count(db::Sql("select count(*) from permisos_definicion")), 5);
  EXPECT_GE(count(db::Sql("select count(*) from feriados_asignacion where year(fecha) = 2026")), 15);
  EXPECT_GT(count(db::Sql("select count(*) from extras_asignacion where tipo = 'E' and l_laborable")), 0);
  EXPECT_GT(count(db::Sql("select count(*) from extras_asignacion where tipo = 'E' and not l_laborable")), 0);
  EXPECT_GT(count(db::Sql("select count(*) from extras_asignacion where tipo = 'D'")), 0);
  // Group names (tipo_tabla 4) are all distinct: the distinct count equals the row count.
  EXPECT_EQ(count(db::Sql("select count(distinct nombre_aux) from tablas where tipo_tabla = 4")),
            count(db::Sql("select count(*) from tablas where tipo_tabla = 4")));
  // Each of these shift codes must be defined exactly once.
  for (const char* code : {"NOCH", "AUTO", "SABM"})
    EXPECT_EQ(count(db::Sql("select count(*) from turnos_definicion where codi_turno = ?", code)), 1) << code;
}

}  // namespace
