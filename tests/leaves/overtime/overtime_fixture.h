// One employee on a day shift (Monday to Friday 08:00-13:00 and 14:00-18:00, lunch punched), a
// holiday on Wednesday 10/06/2026, and the users of the shift tests, on the headless console
// against the suite database. June 2026 begins on a Monday.
#pragma once

#include <string>
#include <vector>

#include "leaves/overtime/overtime_entries.h"
#include "shifts/shift_fixture.h"

namespace overtimetest {

using Rows = std::vector<std::string>;
namespace key = platform::key;

inline constexpr const char* kRut = "15345678";  // PEÑA MUÑOZ TOMAS, employee 42

inline constexpr const char* kSchedule = R"sql(
drop trigger if exists extras_sin_nuevos; drop trigger if exists extras_fijos;
delete from extras_asignacion; delete from feriados_asignacion;
update turnos_definicion set
  l_labora_lun = 1, hora_ent_fab_lun = '08:00', hora_sal_col_lun = '13:00', hora_ent_col_lun = '14:00', hora_sal_fab_lun = '18:00',
  l_labora_mar = 1, hora_ent_fab_mar = '08:00', hora_sal_col_mar = '13:00', hora_ent_col_mar = '14:00', hora_sal_fab_mar = '18:00',
  l_labora_mie = 1, hora_ent_fab_mie = '08:00', hora_sal_col_mie = '13:00', hora_ent_col_mie = '14:00', hora_sal_fab_mie = '18:00',
  l_labora_jue = 1, hora_ent_fab_jue = '08:00', hora_sal_col_jue = '13:00', hora_ent_col_jue = '14:00', hora_sal_fab_jue = '18:00',
  l_labora_vie = 1, hora_ent_fab_vie = '08:00', hora_sal_col_vie = '13:00', hora_ent_col_vie = '14:00', hora_sal_fab_vie = '18:00',
  l_mar_aut_mar = 0
  where codi_turno = 'DIA1';
insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values ('15345678', '2026-01-01', '2026-12-31', 'DIA1');
insert into feriados_asignacion (fecha, descripcion) values ('2026-06-10', 'Feriado de prueba');
)sql";

class OvertimeTest : public shifttest::ShiftTest {
 protected:
  void SetUp() override {
    ShiftTest::SetUp();
    if (HasFatalFailure()) return;
    run(kSchedule);
  }

  void open_list() {
    leaves::ABM_ASIG_EXTRAS(kRut, platform::utf8_to_oem("PEÑA MUÑOZ TOMAS"), {"/bin/true"});
    platformtest::expect_script_used_up(hc().script());
  }
  // The list's line n (1 = the newest day), without its trailing blanks.
  std::string line(int n) { return platform::trim_right(hc().text(8 + n, 8, 82)); }
  Rows lines() {
    Rows shown;
    for (int n = 1; n <= 24 && !line(n).empty(); ++n) shown.push_back(line(n));
    return shown;
  }
  // "kind master date times later-exit lunch automatic working-day user" of every row, by day.
  Rows stored() {
    return column(db::Sql(
        "select concat_ws(' ', tipo, date_format(fecha_maestro, '%d/%m'), date_format(fecha, '%d/%m'), hora_ent_fab,"
        " hora_sal_col, hora_ent_col, hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable, usuario)"
        " from extras_asignacion order by fecha"));
  }
  Rows details() { return column(db::Sql("select detalle from extras_asignacion order by fecha")); }
  // The alert "Error:;" with the server's text, closed with Enter.
  void expect_alert(const std::string& text) {
    hc().checkpoint([this, text] {
      EXPECT_TRUE(on_screen("Error:")) << text;
      EXPECT_TRUE(on_screen(text)) << text;
    });
    hc().keys({key::kEnter});
  }
  // Text typed over a field, then Enter.
  void enter(const std::string& utf8) {
    hc().type(platform::utf8_to_oem(utf8));
    hc().keys({key::kEnter});
  }
  void enter_all(std::initializer_list<const char*> values) {
    for (const char* value : values) enter(value);
  }
};

}  // namespace overtimetest
