/*
 * Tests the employee panel drawn by VERDATOS: today's schedule on row 22, and three boxes of
 * punches, leaves and overtime on rows 25 to 30, each holding the newest six entries. The suite
 * inserts one shared set of rows once, and cases that add rows of their own delete them afterward.
 * Before each test the screen is filled with '#' in w/b, so that box_row and schedule_row can
 * describe a whole 100-column row, borders and untouched cells included. Failing reads are caused
 * by renaming a table away and back. The single-statement read_panel is compared with
 * read_panel_parts, and DTOC2's short date is checked on its own.
 */
#include "employees/panel/employee_panel.h"
#include "employees/panel/panel_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/screen_checks.h"
#include "shell/session.h"
#include "shell/shell_database.h"

namespace {

using employees::CurrentEmployee;
using employees::VERDATOS;
using platform::Oem;
using namespace platform::literals;

// Clock code 78000042; the headless clock's today is Saturday 27/07/2019.
const CurrentEmployee kEmployee{"12345678", "9", Oem::raw("ROJAS PEREZ ANA"), 42};
// No row in kRows uses this RUT, so every part of the panel reads empty for this employee.
const CurrentEmployee kNobodysEmployee{"11111111", "1", Oem::raw("SOTO LUIS"), 1};

// Seven of each for kEmployee (the oldest must not show), in no particular order, and rows of
// another employee and a punch still stored under the plain RUT, which are not his.
constexpr const char* kRows = R"(
insert into turnos_definicion (codi_turno, l_labora_sab, hora_ent_fab_sab, hora_sal_col_sab, hora_ent_col_sab, hora_sal_fab_sab)
  values ('SAB', 1, '08:00', '13:00', '14:00', '18:00');
insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values ('12345678', '2019-07-01', '2019-07-31', 'SAB');
insert into marcas_reloj (rut, fecha, hora, tipo) values
  ('78000042', '2019-07-25', '07:58', 'E'), ('78000042', '2019-07-26', '17:59', 'S'),
  ('78000042', '2019-07-24', '08:00', 'E'), ('78000042', '2019-07-27', '08:02', 'E'),
  ('78000042', '2019-07-26', '08:01', 'E'), ('78000042', '2019-07-24', '18:00', 'S'),
  ('78000042', '2019-07-25', '18:03', 'S'),
  ('21000007', '2019-07-27', '09:00', 'E'), ('12345678', '2019-07-27', '09:30', 'E');
insert into permisos_definicion (codi_permiso, desc_permiso) values
  ('ADM', 'Permiso administrativo con goce'), ('LICM', 'Licencia médica'), ('VACP', 'Vacaciones'),
  ('SIN', 'Sin goce de sueldo');
insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso) values
  ('12345678', '2019-05-10', '2019-05-10', 'SIN'), ('12345678', '2019-07-29', '2019-07-30', 'ADM'),
  ('12345678', '2019-01-02', '2019-01-31', 'VACP'), ('12345678', '2019-06-03', '2019-06-14', 'VACP'),
  ('12345678', '2019-07-15', '2019-07-19', 'LICM'), ('12345678', '2019-04-01', '2019-04-05', 'GONE'),
  ('12345678', '2019-03-01', '2019-03-01', 'ADM'), ('87654321', '2019-07-27', '2019-07-27', 'ADM');
insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle) values
  ('12345678', 'E', '2019-06-22', '2019-06-22', 'Carga de camiones'),
  ('12345678', 'E', '2019-07-20', '2019-07-20', 'Revisión de hornos y chimeneas'),
  ('12345678', 'E', '2019-06-08', '2019-06-08', 'Turno extra'),
  ('12345678', 'D', '2019-07-13', '2019-07-13', 'Despacho urgente'),
  ('12345678', 'E', '2019-06-15', '2019-06-15', 'Limpieza general'),
  ('12345678', 'E', '2019-07-06', '2019-07-06', 'Inventario'),
  ('12345678', 'E', '2019-06-29', '2019-06-29', 'Mantención caldera'),
  ('87654321', 'E', '2019-07-27', '2019-07-27', 'Otro empleado');
)";

// The SAB shift from kRows as the schedule line shows it. It is all ASCII, so its size is also its
// width in columns.
const std::string kShiftLine = "<SAB > Entrada:08:00  Sal.Colac.:13:00  Ent.Colac.:14:00  Salida:18:00";

std::string padded(const std::string& utf8, std::size_t width) {
  // Fitting in the console's code page makes width count columns, not UTF-8 bytes, so the é in
  // médica takes one column. Longer text is cut and shorter text padded to exactly width.
  return platform::oem_to_utf8(platform::utf8_to_oem(utf8).fit(width));
}

// A panel row as the screen shows it over the '#' background: the three boxes and what
// lies around them.
std::string box_row(const std::string& punch, const std::string& leave, const std::string& overtime) {
  // The columns are '#' 0–3, punches 4–19, '#' 20–22, leaves 23–61, '#' 62–63, overtime 64–95 and
  // '#' 96–99, 100 in all. Cut to 39, the leave "29/07/19 30/07/19 " keeps 21 more letters:
  // "Permiso administrativ".
  return "####" + padded(punch, 16) + "###" + padded(leave, 39) + "##" + padded(overtime, 32) + "####";
}
// The schedule text starts at column 13 and takes 83 columns, so it ends at 95, like the overtime
// box.
std::string schedule_row(const std::string& text) { return std::string(13, '#') + padded(text, 83) + "####"; }

class EmployeePanel : public shelltest::ShellDatabaseTest {
 protected:
  // Runs once for the suite, and only when ready() is true. The rows are shared by every test, so
  // tests that insert more remove them again.
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    if (ready()) run(kRows);
  }
  // The browser's colours over a screen of '#', so that every cell the panel touches shows.
  void SetUp() override {
    ShellDatabaseTest::SetUp();
    // Returns early after a fatal failure in the base SetUp, so no console work runs.
    if (HasFatalFailure()) return;
    auto& con = hc().console();
    con.set_colors("n/bg,r/w,,,n/w");
    con.clear(0, 0, platform::kLastRow, platform::kLastCol, "w/b"_color);
    for (int row = 0; row < platform::kScreenRows; ++row) con.say(row, 0, Oem::raw(std::string(100, '#')), "w/b"_color);
    // A cursor away from the panel lets tests check that VERDATOS puts it back.
    con.set_cursor(7, 11);
  }

  // Six rows, one for each entry a box can hold.
  std::vector<std::string> box_rows() {
    std::vector<std::string> rows;
    for (int row = 25; row <= 30; ++row) rows.push_back(hc().text(row));
    return rows;
  }
  std::vector<std::string> empty_boxes() { return std::vector<std::string>(6, box_row("", "", "")); }
};

// kRows holds seven punches, leaves and overtime entries for the employee, so the oldest of each
// drops out: the 24/07 08:00 punch, the January Vacaciones and the 08/06 overtime. Leaves go by
// start date with the future 29/07 one first, and the leave of the undefined type GONE shows its
// dates with no text. The punches under 21000007 and the plain RUT, and the rows of 87654321, show
// nowhere.
TEST_F(EmployeePanel, ShowsTodaysScheduleAndTheLatestSixOfEachNewestFirst) {
  VERDATOS(kEmployee);

  EXPECT_EQ(hc().text(22), schedule_row(kShiftLine));
  EXPECT_EQ(box_rows(), (std::vector<std::string>{
                            box_row("27/07/19 E 08:02", "29/07/19 30/07/19 Permiso administrativ", "20/07/19 Revisión de hornos y ch"),
                            box_row("26/07/19 S 17:59", "15/07/19 19/07/19 Licencia médica", "13/07/19 Despacho urgente"),
                            box_row("26/07/19 E 08:01", "03/06/19 14/06/19 Vacaciones", "06/07/19 Inventario"),
                            box_row("25/07/19 S 18:03", "10/05/19 10/05/19 Sin goce de sueldo", "29/06/19 Mantención caldera"),
                            box_row("25/07/19 E 07:58", "01/04/19 05/04/19", "22/06/19 Carga de camiones"),
                            box_row("24/07/19 S 18:00", "01/03/19 01/03/19 Permiso administrativ", "15/06/19 Limpieza general"),
                        }));

  // schedule_end is the first column after the text, since the line starts at column 13 and
  // kShiftLine takes one column per byte.
  const int schedule_end = 13 + static_cast<int>(kShiftLine.size());
  EXPECT_EQ(hc().attr(22, 13), "+gr/bg"_color);
  EXPECT_EQ(hc().attr(22, schedule_end - 1), "+gr/bg"_color);
  EXPECT_EQ(hc().attr(22, schedule_end), "n/bg"_color);  // the rest of the line is only cleared
  // Columns 4, 19, 23, 61, 64 and 95 are the first and last of each box, which take +bg/bg on all
  // six rows; the cells just outside them keep the background's w/b.
  for (int row = 25; row <= 30; ++row)
    for (int col : {4, 19, 23, 61, 64, 95}) EXPECT_EQ(hc().attr(row, col), "+bg/bg"_color) << row << "," << col;
  for (int col : {3, 20, 22, 62, 63, 96}) EXPECT_EQ(hc().attr(25, col), "w/b"_color) << col;
  // Rows 23 and 31, between and below the boxes, are left untouched.
  EXPECT_EQ(hc().text(23), std::string(100, '#'));
  EXPECT_EQ(hc().text(31), std::string(100, '#'));
  EXPECT_EQ(hc().console().row(), 7);
  EXPECT_EQ(hc().console().col(), 11);
}

TEST_F(EmployeePanel, EmployeeWithoutRecordsShowsThreeEmptyBoxes) {
  VERDATOS(kEmployee);  // what the previous employee left must go
  VERDATOS(kNobodysEmployee);

  EXPECT_EQ(hc().text(22), schedule_row("(Sin horario asignado)"));
  EXPECT_EQ(box_rows(), empty_boxes());
  // Empty boxes are painted n/bg rather than the +bg/bg of filled ones, checked here on a middle
  // row.
  for (int col : {4, 19, 23, 61, 64, 95}) EXPECT_EQ(hc().attr(27, col), "n/bg"_color) << col;
}

// A default CurrentEmployee blanks the schedule line and the boxes, and the statement count stays
// the same, so no query reaches the server.
TEST_F(EmployeePanel, EmptyListClearsThePanelWithoutAskingTheServer) {
  VERDATOS(kEmployee);
  const auto sent = shell::session().OSERVER.statements_sent();
  VERDATOS(CurrentEmployee{});

  EXPECT_EQ(hc().text(22), schedule_row(""));
  EXPECT_EQ(box_rows(), empty_boxes());
  EXPECT_EQ(shell::session().OSERVER.statements_sent(), sent);
}

// Each case clears the employee's overtime, the holidays, the shift assignments and the LUN
// definition before inserting its own rows. The cases show the precedence: an overtime entry
// outranks a holiday on the same day, and a holiday outranks a working shift. A shift that sets
// only l_labora_lun gives No laborable on Saturday 27/07, and an assignment ending 26/07 leaves no
// schedule.
TEST_F(EmployeePanel, ScheduleLineNamesWhatTodayIs) {
  const CurrentEmployee employee{"33333333", "3", Oem::raw("DIAZ ROSA"), 5};
  struct Case {
    const char* name;
    const char* rows;
    std::string expected;
  };
  // In this order each text is shorter than the one before, so a text left behind would show.
  const Case cases[] = {
      {"overtime entry on a day off",
       "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, hora_ent_fab, hora_sal_col, hora_ent_col,"
       " hora_sal_fab, hora_sal_ext, l_laborable) values ('33333333', 'E', '2019-07-27', '2019-07-27', '09:00', '09:00',"
       " '09:00', '13:00', '13:00', 0);"
       "insert into feriados_asignacion (fecha) values ('2019-07-27');",
       "<EXTRA> Entrada:09:00  Salida:13:00"},
      {"shift working on saturdays",
       "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values ('33333333', '2019-07-27', '2019-07-27', 'SAB');",
       kShiftLine},
      {"holiday", "insert into feriados_asignacion (fecha) values ('2019-07-27');"
                  "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values ('33333333', '2019-07-01', '2019-07-31', 'SAB');",
       "Feriado"},
      {"shift off on saturdays",
       "insert into turnos_definicion (codi_turno, l_labora_lun) values ('LUN', 1);"
       "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values ('33333333', '2019-07-01', '2019-07-31', 'LUN');",
       "No laborable"},
      {"assignment ended yesterday",
       "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values ('33333333', '2019-07-01', '2019-07-26', 'SAB');",
       "(Sin horario asignado)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run("delete from extras_asignacion where rut = '33333333'; delete from feriados_asignacion;"
        "delete from turnos_asignacion where rut = '33333333'; delete from turnos_definicion where codi_turno = 'LUN';");
    run(c.rows);
    VERDATOS(employee);
    EXPECT_EQ(hc().text(22), schedule_row(c.expected));
    EXPECT_EQ(hc().attr(22, 13), "+gr/bg"_color);
  }
  // Removes the overtime and holidays the last cases left, since other tests read these tables
  // too.
  run("delete from extras_asignacion where rut = '33333333'; delete from feriados_asignacion;");
}

// The unaltered rows are taken first. Each case then renames one table so its read fails during
// VERDATOS, and renames it back at once. Only the matching box turns blank while the others equal
// the unaltered rows, and a failing overtime read also turns the schedule into an error text.
TEST_F(EmployeePanel, ReadThatFailsLeavesOnlyItsBoxEmptyAndSaysNothing) {
  const std::vector<std::string> full = [this] {
    VERDATOS(kEmployee);
    return box_rows();
  }();
  // The column of each box within a panel row.
  struct Box {
    int left, width;
  };
  const Box punches{4, 16}, leaves{23, 39}, overtime{64, 32};
  struct Case {
    const char* table;  // made unreadable for the case
    Box empty;
    std::string schedule;
    bool alerts;  // the schedule lookup reports its own failures
  };
  const Case cases[] = {
      {"marcas_reloj", punches, kShiftLine, false},
      {"permisos_definicion", leaves, kShiftLine, false},
      {"extras_asignacion", overtime, "Error en base de datos", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    hc().script().clear_tones();
    if (c.alerts) {
      // The schedule lookup's message waits for a key inside VERDATOS, so its check and the Enter
      // that closes it are queued before the call.
      hc().checkpoint([this] {
        const std::string screen = platformtest::screen_text(hc());
        EXPECT_NE(screen.find("Error:"), std::string::npos) << screen;
      });
      hc().keys({platform::key::kEnter});
    }
    run(std::string("rename table ") + c.table + " to hidden_table");
    VERDATOS(kEmployee);
    run(std::string("rename table hidden_table to ") + c.table);

    EXPECT_EQ(hc().text(22), schedule_row(c.schedule));
    for (std::size_t i = 0; i < full.size(); ++i) {
      const std::string shown = hc().text(25 + static_cast<int>(i));
      // Byte positions of a UTF-8 row differ from columns; compare through the console's page.
      const Oem shown_oem = platform::utf8_to_oem(shown), full_oem = platform::utf8_to_oem(full[i]);
      for (Box box : {punches, leaves, overtime}) {
        const auto at = static_cast<std::size_t>(box.left), width = static_cast<std::size_t>(box.width);
        // The failed box must be blank, and every other box must match its slice of the unaltered
        // row.
        const Oem want = box.left == c.empty.left ? Oem::blanks(width) : full_oem.substr(at, width);
        EXPECT_EQ(shown_oem.substr(at, width), want) << "row " << 25 + i << " column " << box.left;
      }
    }
    EXPECT_FALSE(shell::session().OSERVER.NetErr());  // no failure left for the next statement
    EXPECT_TRUE(hc().tones().empty());                // no message box
    EXPECT_EQ(hc().script().pending(), 0u);
  }
}

// The panel's one statement against its parts read one by one: the schedule of days with an
// overtime entry (a day off, worked longer), a shift working or not, a holiday, no shift; boxes
// with a leave of a type since removed (NULL), accented texts, and an employee without rows.
TEST_F(EmployeePanel, OneStatementReadsWhatThePartsRead) {
  // Adds a holiday on 31/07 and overtime on two more Saturdays: 03/08 as a day off with accented
  // detail, and 10/08 as a working day ending at 19:45 instead of 17:00.
  run("insert into feriados_asignacion (fecha, descripcion) values ('2019-07-31', 'Día de prueba');"
      "insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, hora_ent_fab, hora_sal_col, hora_ent_col,"
      " hora_sal_fab, hora_sal_ext, l_laborable, detalle) values ('12345678', 'E', '2019-08-03', '2019-08-03', '09:00',"
      " '09:00', '09:00', '13:00', '13:00', 0, 'Sábado ñandú'), ('12345678', 'E', '2019-08-10', '2019-08-10', '08:00',"
      " '12:30', '13:15', '17:00', '19:45', 1, 'Más tarde');");
  struct Case {
    CurrentEmployee employee;
    platform::Date day;
  };
  // The dates cover an ordinary shift day, an overtime day from kRows, each day added above, a day
  // past the shift assignment, and an employee without rows.
  const Case cases[] = {
      {kEmployee, platform::Date::ymd(2019, 7, 27)},  {kEmployee, platform::Date::ymd(2019, 7, 20)},
      {kEmployee, platform::Date::ymd(2019, 8, 3)},   {kEmployee, platform::Date::ymd(2019, 7, 29)},
      {kEmployee, platform::Date::ymd(2019, 7, 31)},  {kEmployee, platform::Date::ymd(2019, 8, 10)},
      {kEmployee, platform::Date::ymd(2019, 8, 17)},
      {kNobodysEmployee, platform::Date::ymd(2019, 7, 27)},
  };
  auto& server = shell::session().OSERVER;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.employee.rut + " " + c.day.dmy());
    const auto sent = server.statements_sent();
    // read_panel must send exactly one statement and return a value. read_panel_parts reads the
    // same four parts separately, reporting errors through alert_errors, and each part must come
    // out equal.
    const auto merged = employees::read_panel(server, c.employee, c.day);
    EXPECT_EQ(server.statements_sent(), sent + 1);
    ASSERT_TRUE(merged.has_value());
    const employees::PanelContents parts = employees::read_panel_parts(server, shell::alert_errors(), c.employee, c.day);
    EXPECT_EQ(merged->schedule, parts.schedule);
    EXPECT_EQ(merged->punches, parts.punches);
    EXPECT_EQ(merged->leaves, parts.leaves);
    EXPECT_EQ(merged->overtime, parts.overtime);
  }
  // Removes the holiday and the August overtime added here, leaving the July rows from kRows.
  run("delete from feriados_asignacion; delete from extras_asignacion where fecha >= '2019-08-01';");
}

// DTOC2 writes dd/mm/yy with the year's last two digits, so 2000 gives 00. An empty Date gives
// spaces with only the slashes.
TEST(ShortDate, DayMonthAndTwoDigitYear) {
  struct Case {
    platform::Date date;
    const char* expected;
  };
  for (const Case& c : {Case{platform::Date::ymd(2019, 7, 5), "05/07/19"}, Case{platform::Date::ymd(1999, 12, 31), "31/12/99"},
                        Case{platform::Date::ymd(2000, 1, 1), "01/01/00"}, Case{platform::Date(), "  /  /  "}})
    EXPECT_EQ(employees::DTOC2(c.date), c.expected) << c.expected;
}

}  // namespace
