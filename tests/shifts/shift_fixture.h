// Shifts for the shift screens' tests: a day shift, a night shift of six nights and one with a
// hostile description; users with and without the configuration right; a working folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attendance/listing/working_folder.h"
#include "platform/console/keys.h"
#include "platform/screen_reading.h"
#include "platform/text/trim.h"
#include "shell/session.h"
#include "shell/shell_database.h"

namespace shifttest {

namespace key = platform::key;

// Listed by description: NOCH "Noche", RARO "O'Higgins \ 100% ñandú", DIA1 "Turno de día".
inline constexpr const char* kShifts = R"sql(
drop trigger if exists turnos_fijos; drop trigger if exists turnos_sin_nuevos; drop table if exists turnos_fuera;
delete from usuarios; delete from turnos_definicion; delete from turnos_asignacion; delete from operario; delete from tablas;
update nombre_accesos set l_activo = 1;
insert into usuarios (usuario, l_activo, acc_sistema_horalis3, l_full_accesos, acc_config_horalis,
                      acc_add_asignaciones_horalis, acc_autoasignaciones_horalis, codi_oper_horalis)
  values ('admin', 1, 1, 0, 1, 1, 0, 0), ('jefe', 1, 1, 0, 0, 0, 0, 0), ('propio', 1, 1, 0, 1, 1, 0, 42);
insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_grupo, codi_seccion, codi_lugar, ope_activo)
  values ('15345678', '5', 42, 'PEÑA MUÑOZ TOMAS', 1, 1, 1, 1), ('87654321', 'K', 43, 'ROJAS PINTO ANA', 1, 1, 1, 1);
insert into tablas (tipo_tabla, codigo_tab, nombre_tab, nombre_aux) values (4, 1, 'Brelvo', 'Refractarios Brelvo Ltda.');
insert into turnos_definicion (codi_turno, desc_turno) values
  ('DIA1', 'Turno de día'), ('NOCH', 'Noche'), ('RARO', 'O''Higgins \\ 100% ñandú');
update turnos_definicion set
  l_labora_lun = 1, hora_ent_fab_lun = '08:00', hora_sal_col_lun = '13:00', hora_ent_col_lun = '14:00', hora_sal_fab_lun = '17:00',
  l_labora_mar = 1, hora_ent_fab_mar = '08:00', hora_sal_col_mar = '13:00', hora_ent_col_mar = '14:00', hora_sal_fab_mar = '17:00',
  l_mar_aut_mar = 1
  where codi_turno = 'DIA1';
update turnos_definicion set
  l_labora_lun = 1, hora_ent_fab_lun = '22:00', hora_sal_col_lun = '02:00', hora_ent_col_lun = '02:30', hora_sal_fab_lun = '06:00',
  l_labora_mar = 1, hora_ent_fab_mar = '22:00', hora_sal_col_mar = '02:00', hora_ent_col_mar = '02:30', hora_sal_fab_mar = '06:00',
  l_labora_mie = 1, hora_ent_fab_mie = '22:00', hora_sal_col_mie = '02:00', hora_ent_col_mie = '02:30', hora_sal_fab_mie = '06:00',
  l_labora_jue = 1, hora_ent_fab_jue = '22:00', hora_sal_col_jue = '02:00', hora_ent_col_jue = '02:30', hora_sal_fab_jue = '06:00',
  l_labora_vie = 1, hora_ent_fab_vie = '22:00', hora_sal_col_vie = '02:00', hora_ent_col_vie = '02:30', hora_sal_fab_vie = '06:00',
  l_labora_sab = 1, hora_ent_fab_sab = '22:00', hora_sal_col_sab = '02:00', hora_ent_col_sab = '02:30', hora_sal_fab_sab = '06:00'
  where codi_turno = 'NOCH';
)sql";

// Each test starts from kShifts: the drops undo triggers and renames tests leave behind, the
// deletes empty the tables, and three shifts and three users are stored; admin, who holds the
// configuration right that jefe lacks, then logs in.
class ShiftTest : public shelltest::ShellDatabaseTest {
 protected:
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    // A fatal failure in the base setup stops here, so the seed never runs without it.
    if (HasFatalFailure()) return;
    run(kShifts);
    log_in_as("admin");
    // Created after the login; TearDown releases it before the base class tears down.
    working_ = std::make_unique<listingtest::WorkingFolder>();
    shell::session().CARPETA_TEMP = shell::kTempFolder;
  }
  void TearDown() override {
    working_.reset();
    ShellDatabaseTest::TearDown();
  }

  // One column of a query's rows, trimmed, in UTF-8.
  std::vector<std::string> column(const db::Sql& statement) {
    auto rows = server().Query(statement);
    std::vector<std::string> out;
    for (long n = 1; n <= rows.LastRec(); ++n)
      out.push_back(platform::ansi_to_utf8(platform::trim(rows.GetRow(n).FieldGet(1).as_text())));
    return out;
  }
  std::string message() { return platformtest::boxed_text(hc(), 16); }
  // The timed message box that the script reaches next shows `text`; a key closes it.
  void expect_message(const std::string& text) {
    // The check precedes the Space in the script so it sees the box still open.
    hc().checkpoint([this, text] { EXPECT_EQ(message(), text); });
    hc().keys({key::kSpace});
  }
  bool on_screen(const std::string& text) { return platformtest::shows(hc(), text); }
  // Through unsigned char so a byte above 127 does not become a negative key code.
  void answer(char yes_or_no) { hc().keys({static_cast<unsigned char>(yes_or_no)}); }

  // Valid only between SetUp and TearDown.
  const listingtest::WorkingFolder& folder() const { return *working_; }

 private:
  std::unique_ptr<listingtest::WorkingFolder> working_;
};

}  // namespace shifttest
