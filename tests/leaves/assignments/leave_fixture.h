// One employee with leaves of several users, leave types (VACP among them) and the users who
// may and may not change them, on the headless console against the suite database.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "attendance/listing/working_folder.h"
#include "db/server.h"
#include "platform/console/keys.h"
#include "platform/screen_reading.h"
#include "platform/text/trim.h"
#include "shell/shell_database.h"

namespace leavestest {

namespace key = platform::key;
using Rows = std::vector<std::string>;

inline constexpr const char* kRut = "12345678";

class LeaveTest : public shelltest::ShellDatabaseTest {
 protected:
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    run("drop trigger if exists permisos_sin_nuevos; drop trigger if exists permisos_fijos;"
        "delete from usuarios; delete from operario; delete from tablas; delete from permisos_definicion;"
        "delete from permisos_asignacion; alter table permisos_asignacion auto_increment = 1; update nombre_accesos set l_activo = 1;"
        "insert into usuarios (usuario, l_activo, acc_sistema_horalis3, l_full_accesos, acc_add_asignaciones_horalis,"
        " acc_config_horalis) values ('admin', 1, 1, 0, 1, 1), ('jefe', 1, 1, 0, 1, 0), ('otro', 1, 1, 0, 1, 0),"
        " ('mirando', 1, 1, 0, 0, 0);"
        "insert into tablas (tipo_tabla, codigo_tab, nombre_tab, nombre_aux) values (4, 1, 'Brelvo', 'Refractarios Brelvo Ltda.');"
        "insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_grupo, codi_seccion, codi_lugar, ope_activo,"
        " l_ctrl_presencial) values ('12345678', 'K', 42, 'Núñez Pérez Ana', 1, 1, 1, 1, 1);"
        "insert into permisos_definicion (codi_permiso, desc_permiso, l_goce_sueldo) values"
        " ('VACP', 'Vacaciones', 1), ('PERS', 'Permiso personal', 0), ('MEDI', 'Licencia médica', 1);"
        "insert into permisos_asignacion (n_permiso, rut, fecha_inicio, hora_inicio, fecha_fin, hora_fin, codi_permiso,"
        " observaciones, usuario) values"
        " (1, '12345678', '2026-03-02', '08:00', '2026-03-06', '18:00', 'VACP', 'Primera semana', 'otro'),"
        " (2, '12345678', '2026-05-04', '09:00', '2026-05-04', '13:00', 'PERS', '', 'admin'),"
        " (3, '12345678', '2026-01-12', '00:00', '2026-01-13', '00:00', 'GONE', '', 'admin');");
    log_in_as("admin");
    shell::session().settings.leave_supervisor = "jefe";
    working_ = std::make_unique<listingtest::WorkingFolder>();
    shell::session().CARPETA_TEMP = "temp/";
  }
  void TearDown() override {
    working_.reset();
    ShellDatabaseTest::TearDown();
  }

  // The list's line n (1 = the newest leave), without its trailing blanks.
  std::string line(int n) { return platform::trim_right(hc().text(8 + n, 28, 67)); }
  Rows lines() {
    Rows shown;
    for (int n = 1; n <= 24 && !line(n).empty(); ++n) shown.push_back(line(n));
    return shown;
  }
  // A timed message box on row 16 (over whatever frame is around it), read and closed with a key.
  void expect_message(const std::string& text) {
    hc().checkpoint([this, text] { EXPECT_NE(hc().text(16).find("│" + text + " │"), std::string::npos) << hc().text(16); });
    hc().keys({key::kSpace});
  }
  bool on_screen(const std::string& text) { return platformtest::shows(hc(), text); }
  void answer(char yes_or_no) { hc().keys({static_cast<unsigned char>(yes_or_no)}); }

  // "start hour end hour type user" of the employee's leaves, by number (dates dd/mm/yyyy).
  Rows stored() {
    auto rows = server().Query(db::Sql(
        "select concat(n_permiso, ' ', date_format(fecha_inicio, '%d/%m/%Y'), ' ', hora_inicio, ' ',"
        " date_format(fecha_fin, '%d/%m/%Y'), ' ', hora_fin, ' ', codi_permiso, ' ', usuario) as p"
        " from permisos_asignacion order by n_permiso"));
    Rows out;
    for (long n = 1; n <= rows.LastRec(); ++n) out.push_back(platform::trim_right(rows.GetRow(n).FieldGet("p").as_text()));
    return out;
  }
  // The observations of leave `number` as stored (Windows-1252).
  std::string observations(long long number) {
    auto rows = server().Query(db::Sql("select observaciones from permisos_asignacion where n_permiso = ?", number));
    return rows.GetRow(1).FieldGet("observaciones").as_text();
  }

  const Rows kStored = {"1 02/03/2026 08:00 06/03/2026 18:00 VACP otro", "2 04/05/2026 09:00 04/05/2026 13:00 PERS admin",
                        "3 12/01/2026 00:00 13/01/2026 00:00 GONE admin"};
  std::unique_ptr<listingtest::WorkingFolder> working_;
};

}  // namespace leavestest
