// The punch list of one employee (RUT 12345678, code 42, clock code 78000042) on the headless
// console, with users of every kind of rights and a schedule for each kind of day:
//   June 2019: shift DIA, Monday and Tuesday 08:00-13:00 / 14:00-18:00, lunch punched
//   12/06/2019: a different schedule without lunch punches; 13/06/2019: automatic punching
//   14/06/2019: overtime with a later exit at 20:00; 15/06/2019: a non-working day worked
//   20/06/2019: a holiday; July 2019: no shift assigned
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/server.h"
#include "employees/punches/punch_review.h"
#include "platform/console/keys.h"
#include "platform/screen_reading.h"
#include "shell/session.h"
#include "shell/shell_database.h"

namespace punchtest {

namespace key = platform::key;

inline const std::string kRut = "12345678";
inline const std::string kClockCode = "78000042";
// Where the list's lines start and how wide they are.
constexpr int kFirstLineRow = 5;
constexpr int kLineCol = 73;
constexpr int kLineWidth = 26;
// Where the message boxes show their text.
constexpr int kMessageRow = 16;

class PunchListTest : public shelltest::ShellDatabaseTest {
 protected:
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    if (!ready()) return;
    run("delete from usuarios;"
        "insert into usuarios (usuario, l_activo, acc_sistema_horalis3, l_full_accesos, acc_add_manual_horalis,"
        " acc_del_reloj_horalis, acc_autoasignaciones_horalis, codi_oper_horalis) values"
        " ('jefe', 1, 1, 1, 0, 0, 0, 0),"
        " ('manual', 1, 1, 0, 1, 0, 0, 0),"
        " ('borrador', 1, 1, 0, 1, 1, 0, 0),"
        " ('consulta', 1, 1, 0, 0, 1, 0, 0),"
        " ('propio', 1, 1, 0, 1, 1, 0, 42),"
        " ('propiook', 1, 1, 0, 1, 1, 1, 42);"
        "insert into operario (rut, digito_verif, codi_oper, nom_oper) values ('12345678', '5', 42, 'PEREZ SOTO JUAN');"
        "insert into turnos_definicion (codi_turno, desc_turno,"
        " l_labora_lun, hora_ent_fab_lun, hora_sal_col_lun, hora_ent_col_lun, hora_sal_fab_lun,"
        " l_labora_mar, hora_ent_fab_mar, hora_sal_col_mar, hora_ent_col_mar, hora_sal_fab_mar) values"
        " ('DIA', 'Día normal', 1, '08:00', '13:00', '14:00', '18:00', 1, '08:00', '13:00', '14:00', '18:00');"
        "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values"
        " ('12345678', '2019-06-01', '2019-06-30', 'DIA');"
        "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, hora_ent_fab, hora_sal_col, hora_ent_col,"
        " hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable) values"
        " ('12345678', 'D', '2019-06-12', '2019-06-12', '07:30', '13:00', '13:45', '16:30', '00:00', 0, 0, 1),"
        " ('12345678', 'D', '2019-06-13', '2019-06-13', '08:00', '13:00', '14:00', '18:00', '00:00', 1, 1, 1),"
        " ('12345678', 'E', '2019-06-14', '2019-06-14', '08:00', '13:00', '14:00', '18:00', '20:00', 1, 0, 1),"
        " ('12345678', 'E', '2019-06-15', '2019-06-15', '09:00', '09:00', '09:00', '13:00', '00:00', 1, 0, 0);"
        "insert into feriados_asignacion (fecha, descripcion) values ('2019-06-20', 'Feriado de prueba');");
  }

  void SetUp() override {
    ShellDatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    run("drop trigger if exists marcas_sin_borrar;"
        "alter table marcas_reloj drop constraint if exists marcas_sin_0230;"
        "delete from marcas_reloj;");
    log_in_as("jefe");
  }

  // Opens the list of the employee on the keys scripted so far, which must all be used.
  void open_list() {
    employees::VERMARCAS(kClockCode, kRut);
    platformtest::expect_script_used_up(hc().script());
  }

  // Line n (1-based) of the list as the screen shows it.
  std::string line(int n) { return hc().text(kFirstLineRow + n - 1, kLineCol, kLineWidth); }

  // The text of the message box or question on the screen, trimmed of blanks and frame.
  std::string message(int row = kMessageRow) { return platformtest::boxed_text(hc(), row); }

  // Expects a message box (which takes the next key to close) with `text`.
  void expect_message(const std::string& text) {
    hc().checkpoint([this, text] { EXPECT_EQ(message(), text); });
    hc().keys({key::kSpace});
  }

  // The screen from (row, col) on, `width` columns, without the blanks at its end.
  std::string shown(int row, int col, int width) {
    return platform::trim_right(hc().text(row, col, width));
  }

  // Whether any row of the screen shows `text`.
  bool on_screen(const std::string& text) { return platformtest::shows(hc(), text); }

  // Expects the alert of a failed statement, whose text names `what`, and closes it.
  void expect_write_error(const std::string& what) {
    hc().checkpoint([this, what] {
      EXPECT_TRUE(on_screen("Error:")) << "no alert";
      EXPECT_TRUE(on_screen(what)) << "the alert does not name " << what;
    });
    hc().keys({key::kEnter});
  }

  // Makes the server refuse every punch stored at 02:30.
  void refuse_punches_at_0230() {
    run("alter table marcas_reloj add constraint marcas_sin_0230 check (hora <> '02:30')");
  }

  // Every punch of the employee as "dd/mm/yyyy HH:MM T" with " *" for a manual one, by date
  // and time.
  std::vector<std::string> stored() {
    auto rows = server().Query(db::Sql(
        "select concat(date_format(fecha, '%d/%m/%Y'), ' ', hora, ' ', tipo, if(l_original, '', ' *')) as punch"
        " from marcas_reloj where rut = ? order by fecha, hora, tipo",
        kClockCode));
    std::vector<std::string> punches;
    for (long n = 1; n <= rows.LastRec(); ++n) punches.push_back(platform::trim(rows.GetRow(n).FieldGet("punch").as_text()));
    return punches;
  }
};

}  // namespace punchtest
