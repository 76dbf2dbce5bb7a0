// The round trips of each key on the screens used most: every statement waits for one, so a
// workstation far from its server lags that many times its distance on every key. The figures
// are the most each key may send; one that grows past its figure fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "attendance/listing/working_folder.h"
#include "employees/browser/employee_browser.h"
#include "employees/punches/punch_review.h"
#include "leaves/assignments/leave_assignments.h"
#include "leaves/overtime/overtime_entries.h"
#include "leaves/types/leave_types.h"
#include "platform/console/keys.h"
#include "shell/key_round_trips.h"
#include "shell/session.h"
#include "shell/shell_database.h"
#include "shifts/holidays.h"
#include "shifts/shift_assignments.h"
#include "shifts/shift_definitions.h"

namespace {

namespace key = platform::key;
using shelltest::KeyRoundTrips;

// Forty employees in section 1, so that a page of the browser moves to others. Every one has
// punches, a leave and an overtime entry; ROJAS PINTO ANA (11222333, code 44, the last in the
// list) has many of each and works today (the headless clock's Saturday 27/07/2019) on a shift,
// as the costliest panel; others have an overtime entry today, no shift at all, or a leave of a
// type since removed.
constexpr const char* kCompany = R"sql(
delete from usuarios; delete from operario; delete from tablas; delete from marcas_reloj;
delete from turnos_definicion; delete from turnos_asignacion; delete from permisos_definicion;
delete from permisos_asignacion; delete from extras_asignacion; delete from feriados_asignacion;
update nombre_accesos set l_activo = 1;
insert into usuarios (usuario, l_activo, acc_sistema_horalis3, l_full_accesos, acc_config_horalis,
                      acc_add_asignaciones_horalis, acc_add_manual_horalis, acc_seccion_horalis)
  values ('jefe', 1, 1, 0, 1, 1, 1, '1,2');
insert into tablas (tipo_tabla, codigo_tab, nombre_tab, nombre_aux) values
  (7, 1, 'Mantención', ''), (8, 1, 'Planta Norte', ''), (4, 1, 'Brelvo', 'Refractarios Brelvo Ltda.');
insert into turnos_definicion (codi_turno, desc_turno, l_labora_sab, hora_ent_fab_sab, hora_sal_col_sab,
                               hora_ent_col_sab, hora_sal_fab_sab)
  values ('SAB', 'Sábado largo', 1, '08:00', '13:00', '14:00', '18:00'), ('NOCH', 'Noche', 1, '22:00', '02:00', '02:30', '06:00'),
         ('LUVI', 'Lunes a viernes', 0, '', '', '', '');
insert into permisos_definicion (codi_permiso, desc_permiso) values
  ('ADM', 'Permiso administrativo'), ('LICM', 'Licencia médica'), ('VACP', 'Vacaciones');
insert into feriados_asignacion (fecha, descripcion) values
  ('2019-01-01', 'Año Nuevo'), ('2019-05-01', 'Día del Trabajo'), ('2019-09-18', 'Fiestas Patrias');
insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_seccion, codi_lugar, ope_activo)
  select concat(11222300 + seq, ''), '1', seq, concat('EMPLEADO ', lpad(seq, 2, '0')), 1, 1, 1 from seq_1_to_40;
update operario set nom_oper = 'ROJAS PINTO ANA', codi_oper = 44 where codi_oper = 33;
insert into marcas_reloj (rut, fecha, hora, tipo)
  select concat(right(rut, 2), lpad(codi_oper, 6, '0')), '2019-07-26', '08:00', 'E' from operario where codi_oper <> 44;
insert into marcas_reloj (rut, fecha, hora, tipo)
  select '33000044', date_sub('2019-07-27', interval seq day), '08:00', 'E' from seq_0_to_40;
insert into marcas_reloj (rut, fecha, hora, tipo)
  select '33000044', date_sub('2019-07-27', interval seq day), '18:00', 'S' from seq_0_to_40;
insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso)
  select rut, '2019-06-03', '2019-06-07', if(codi_oper % 3 = 0, 'GONE', 'VACP') from operario;
insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso)
  select '11222333', date_sub('2019-07-01', interval seq month), date_sub('2019-07-02', interval seq month), 'LICM' from seq_1_to_30;
insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col, hora_sal_fab)
  select rut, 'E', '2019-07-20', '2019-07-20', 'Inventario', '08:00', '13:00', '14:00', '20:00' from operario;
insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col, hora_sal_fab)
  select '11222333', 'E', date_sub('2019-07-13', interval seq week), date_sub('2019-07-13', interval seq week),
         'Revisión de hornos', '08:00', '13:00', '14:00', '20:00' from seq_1_to_30;
insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col, hora_sal_fab)
  select rut, 'E', '2019-07-27', '2019-07-27', 'Despacho', '22:00', '02:00', '02:30', '06:00' from operario where codi_oper % 4 = 1;
insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno)
  select rut, '2019-07-01', '2019-07-31', 'SAB' from operario where codi_oper % 4 <> 2;
insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno)
  select '11222333', date_sub('2019-06-01', interval seq month), date_sub('2019-06-30', interval seq month),
         if(seq % 2 = 0, 'NOCH', 'LUVI') from seq_1_to_30;
)sql";

constexpr const char* kRut = "11222333";
constexpr const char* kClockCode = "33000044";

// The most round trips each key may take, path by path.
struct KeyFigure {
  const char* path;
  const char* key;
  std::uint64_t round_trips;
};

const std::vector<KeyFigure> kFigures = {
    {"employee browser", "open", 1},
    {"employee browser", "Down", 0},
    {"employee browser with panel", "open", 2},
    {"employee browser with panel", "Down", 1},
    {"employee browser with panel", "Up", 1},
    {"employee browser with panel", "PgDn", 1},
    {"punch review", "open", 1},
    {"punch review", "Down", 0},
    {"punch review", "PgDn", 0},
    {"punch review", "Up", 0},
    {"punch review", "form", 1},
    {"punch review", "form Enter", 1},
    {"shift assignments", "open", 1},
    {"shift assignments", "Down", 0},
    {"shift assignments", "Up", 0},
    {"shift assignments", "form", 2},
    {"shift definitions", "open", 1},
    {"shift definitions", "Down", 0},
    {"shift definitions", "Up", 0},
    {"shift definitions", "form", 2},
    {"shift definitions", "form Enter", 0},
    {"holidays", "open", 2},
    {"holidays", "Down", 0},
    {"holidays", "Up", 0},
    {"holidays", "form", 1},
    {"leaves", "open", 1},
    {"leaves", "Down", 0},
    {"leaves", "Up", 0},
    {"leaves", "form", 2},
    {"leave types", "open", 1},
    {"leave types", "Down", 0},
    {"leave types", "Up", 0},
    {"leave types", "form", 2},
    {"overtime", "open", 1},
    {"overtime", "Down", 0},
    {"overtime", "Up", 0},
    {"overtime", "form", 2},
    {"overtime", "form Enter", 1},
};

// Opens a screen, presses its keys and closes it.
using Path = std::function<void(KeyRoundTrips&)>;

// Moves in a list, opens the form of the row under the bar, moves through `fields` of it with
// Enter and leaves both with Esc (a form of two parts takes one for each).
void moves(KeyRoundTrips& keys, int edit_key, int escapes = 2, int fields = 0) {
  for (int n = 0; n < 3; ++n) keys.press("Down", key::kDown);
  keys.press("Up", key::kUp);
  keys.press("form", edit_key);
  for (int n = 0; n < fields; ++n) keys.press("form Enter", key::kEnter);
  for (int n = 0; n < escapes; ++n) keys.press_uncounted(key::kEsc);
}

void browse(KeyRoundTrips& keys, bool panel) {
  keys.opening("open");
  // Down to the costliest employee's panel and past it, a page on and back.
  for (int n = 0; n < 40; ++n) keys.press("Down", key::kDown);
  keys.press("PgDn", key::kPgDn);
  for (int n = 0; n < 4; ++n) keys.press("Up", key::kUp);
  keys.press_uncounted(key::kEsc);
  employees::ABM_EMPLEADOS(false, panel, false);
}

const std::map<std::string, Path> kPaths = {
    {"employee browser", [](KeyRoundTrips& keys) { browse(keys, false); }},
    {"employee browser with panel", [](KeyRoundTrips& keys) { browse(keys, true); }},
    {"punch review",
     [](KeyRoundTrips& keys) {
       keys.opening("open");
       for (int n = 0; n < 3; ++n) keys.press("Down", key::kDown);
       keys.press("PgDn", key::kPgDn);
       keys.press("Up", key::kUp);
       keys.press("form", key::kIns);
       keys.press("form Enter", key::kEnter);  // today's date: the day's schedule comes up
       keys.press_uncounted(key::kEsc);
       keys.press_uncounted(key::kEsc);
       employees::VERMARCAS(kClockCode, kRut);
     }},
    {"shift assignments",
     [](KeyRoundTrips& keys) {
       keys.opening("open");
       moves(keys, key::kCtrlEnter);
       shifts::ABM_ASIG_TURNOS(kRut, platform::utf8_to_oem("ROJAS PINTO ANA"));
     }},
    {"shift definitions",
     [](KeyRoundTrips& keys) {
       keys.opening("open");
       // The week's hours are shown again as the cursor enters each field.
       moves(keys, key::kCtrlEnter, 2, 4);
       shifts::ABM_DEF_TURNOS(false);
     }},
    {"holidays",
     [](KeyRoundTrips& keys) {
       keys.opening("open");
       moves(keys, key::kEnter);
       shifts::ABM_DEF_FERIADOS();
     }},
    {"leaves",
     [](KeyRoundTrips& keys) {
       keys.opening("open");
       moves(keys, key::kCtrlEnter);
       leaves::ABM_ASIG_PERMISOS(kRut, "1", platform::utf8_to_oem("ROJAS PINTO ANA"));
     }},
    {"leave types",
     [](KeyRoundTrips& keys) {
       keys.opening("open");
       moves(keys, key::kCtrlEnter);
       leaves::ABM_DEF_PERMISOS();
     }},
    {"overtime",
     [](KeyRoundTrips& keys) {
       keys.opening("open");
       // An overtime entry: its date, its detail (the schedule's times come up), its later exit.
       moves(keys, key::kCtrlEnter, 1, 3);
       leaves::ABM_ASIG_EXTRAS(kRut, platform::utf8_to_oem("ROJAS PINTO ANA"));
     }},
};

class RoundTrips : public shelltest::ShellDatabaseTest {
 protected:
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    run(kCompany);
    log_in_as("jefe");
    working_ = std::make_unique<listingtest::WorkingFolder>();
    shell::session().CARPETA_TEMP = shell::kTempFolder;
  }
  void TearDown() override {
    working_.reset();
    ShellDatabaseTest::TearDown();
  }

 private:
  std::unique_ptr<listingtest::WorkingFolder> working_;
};

TEST_F(RoundTrips, NoKeyTakesMoreRoundTripsThanItsFigure) {
  std::map<std::string, std::unique_ptr<KeyRoundTrips>> measured;
  for (const auto& [name, path] : kPaths) {
    auto& keys = *measured.emplace(name, std::make_unique<KeyRoundTrips>(hc(), shell::session().OSERVER)).first->second;
    path(keys);
    platformtest::expect_script_used_up(hc().script());
  }
  for (const KeyFigure& figure : kFigures) {
    const auto path = measured.find(figure.path);
    ASSERT_NE(path, measured.end()) << figure.path;
    const std::uint64_t sent = path->second->round_trips_of_key(figure.key);
    ASSERT_NE(sent, KeyRoundTrips::kNeverPressed) << figure.path << ": " << figure.key;
    EXPECT_LE(sent, figure.round_trips) << figure.path << ": " << figure.key;
  }
}

}  // namespace
