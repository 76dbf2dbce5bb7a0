// An employee's shift assignments, their editor and their printed notice on the headless
// console against the suite database.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/clock.h"
#include "shell/main_program.h"
#include "shift_fixture.h"
#include "shifts/shift_assignments.h"
#include "shifts/shift_definitions.h"

namespace shifttest {
namespace {

using Rows = std::vector<std::string>;
using namespace platform::literals;

constexpr const char* kRut = "15345678";  // PEÑA MUÑOZ TOMAS, employee 42
// This RUT has no assignments, so its list starts empty.
constexpr const char* kOtherRut = "87654321";
constexpr int kFirstLine = 9;
// Newest first; GONE names a shift that no longer exists.
const Rows kListed = {"01/03/2019 31/03/2019 DIA1 Turno de día", "01/02/2019 28/02/2019 GONE"};

class ShiftAssignments : public ShiftTest {
 protected:
  void SetUp() override {
    ShiftTest::SetUp();
    if (HasFatalFailure()) return;
    // The delete trigger that AFailedDeleteKeepsTheRow creates is dropped first, so a test that
    // stopped before dropping it cannot block deletes in the next.
    run("drop trigger if exists asignaciones_fijas;"
        "insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno, usuario) values"
        " ('15345678', '2019-03-01', '2019-03-31', 'DIA1', 'otro'),"
        " ('15345678', '2019-02-01', '2019-02-28', 'GONE', 'otro');");
  }
  // Runs the editor for the given RUT until the queued script is spent, then asserts that nothing
  // is left.
  void open_list(const char* rut = kRut) {
    shifts::ABM_ASIG_TURNOS(rut, "PEÑA MUÑOZ TOMAS"_oem);
    platformtest::expect_script_used_up(hc().script());
  }
  // Returns columns 28 to 96 of list line n, trimmed at both ends.
  std::string line(int n) { return platform::trim(hc().text(kFirstLine + n - 1, 28, 69)); }
  Rows lines() {
    Rows shown;
    for (int n = 1; n <= 24 && !line(n).empty(); ++n) shown.push_back(line(n));
    return shown;
  }
  // This includes usuario, which the list does not show, so tests can see who stored each row: a
  // change by admin replaces otro.
  Rows stored(const char* rut = kRut) {
    return column(db::Sql("select concat(date_format(fecha_inicio, '%d/%m/%Y'), ' ', date_format(fecha_fin, '%d/%m/%Y'),"
                          " ' ', codi_turno, ' ', usuario) from turnos_asignacion where rut = ? order by fecha_inicio",
                          std::string(rut)));
  }
  // The field under edit is drawn in +w/r, so this tells where the cursor stayed after a refused
  // entry.
  bool editing(int row, int col) { return hc().attr(row, col) == "+w/r"_color; }
  void type_date(const char* ddmmyyyy) { hc().type(ddmmyyyy); }
  // The report files beside the list's scratch table and index.
  std::vector<std::filesystem::path> report_files() {
    std::vector<std::filesystem::path> files;
    // Only .txt files count, so the scratch table and index the open list keeps are left out.
    for (const auto& file : folder().reports())
      if (file.extension() == ".txt") files.push_back(file);
    return files;
  }
};

TEST_F(ShiftAssignments, ListsTheEmployeesAssignmentsNewestFirst) {
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(4, 28, 22), "<Asignación de Turnos>");
    EXPECT_EQ(hc().text(5, 29, 26), "Empleado: PEÑA MUÑOZ TOMAS");
    EXPECT_EQ(hc().attr(5, 39), "+w/w"_color);
    EXPECT_EQ(hc().text(7, 28, 20), "F.inicio   F.Final  ");
    EXPECT_EQ(lines(), kListed);
    EXPECT_TRUE(on_screen("[INS]Agregar   [Control+Enter]Modificar   [F5]Imprimir   [Escape]Fin"));
  });
  hc().keys({key::kEsc});
  open_list();
  // Closing the list leaves the report folder empty.
  EXPECT_EQ(folder().reports().size(), 0u);
}

TEST_F(ShiftAssignments, NewAssignmentStartsTheDayAfterTheLatestEndForAWeek) {
  hc().keys({key::kIns});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(8, 23, 9), "<Agregar>");
    // The latest assignment ends on 31/03/2019, so the new one is proposed from the next day,
    // 01/04/2019, to six days later, 07/04/2019.
    EXPECT_EQ(hc().text(9, 40, 10), "01/04/2019");
    EXPECT_EQ(hc().text(10, 40, 10), "07/04/2019");
    // The logged-in user is shown here and stored with the row.
    EXPECT_EQ(hc().text(14, 38, 5), "admin");
  });
  // Two Enters accept both proposed dates and reach the shift code.
  hc().keys({key::kEnter, key::kEnter});
  hc().type("xxxx");
  hc().keys({key::kEnter});
  expect_message("Código no existe");
  // The unknown code is refused and the cursor stays on the code field at row 12.
  hc().checkpoint([&] { EXPECT_TRUE(editing(12, 30)); });
  // The code is typed in lower case, and it is listed and stored as NOCH.
  hc().type("noch");
  hc().keys({key::kEnter});
  answer('S');
  // The new row has the latest start, so it heads the list.
  hc().checkpoint([&] { EXPECT_EQ(lines(), (Rows{"01/04/2019 07/04/2019 NOCH Noche", kListed[0], kListed[1]})); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"01/02/2019 28/02/2019 GONE otro", "01/03/2019 31/03/2019 DIA1 otro",
                            "01/04/2019 07/04/2019 NOCH admin"}));
}

TEST_F(ShiftAssignments, AnEmployeeWithoutAssignmentsIsAskedTheStart) {
  hc().keys({key::kIns});
  // The whole script runs on kOtherRut, opened below, which has no assignments. With no latest end
  // to start from, the start date is asked.
  hc().checkpoint([&] { EXPECT_EQ(hc().text(11, 41, 13), "Fecha inicio:"); });
  hc().keys({key::kEsc});  // abandoned: nothing
  hc().keys({key::kIns});
  type_date("01032019");
  hc().keys({key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(9, 40, 10), "01/03/2019");
    // The proposed end is six days after the typed start, the same span as after a latest end.
    EXPECT_EQ(hc().text(10, 40, 10), "07/03/2019");
  });
  hc().keys({key::kEnter, key::kEnter});
  hc().type("DIA1");
  hc().keys({key::kEnter});
  answer('S');
  hc().keys({key::kEsc});
  open_list(kOtherRut);
  EXPECT_EQ(stored(kOtherRut), (Rows{"01/03/2019 07/03/2019 DIA1 admin"}));
}

TEST_F(ShiftAssignments, AChangedStartDateMovesTheAssignment) {
  hc().keys({key::kCtrlEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(8, 23, 11), "<Modificar>");
    // Ctrl+Enter edits the highlighted newest row, and the user who stored it stays shown until
    // the change is saved.
    EXPECT_EQ(hc().text(14, 38, 4), "otro");
  });
  type_date("08032019");
  // The start is typed over, and the three Enters pass the end, the code and the last field
  // unchanged.
  hc().keys({key::kEnter, key::kEnter, key::kEnter});
  answer('S');
  hc().checkpoint([&] { EXPECT_EQ(line(1), "08/03/2019 31/03/2019 DIA1 Turno de día"); });
  hc().keys({key::kEsc});
  open_list();
  // The row keeps its end and code, and its user becomes admin, the one who moved it.
  EXPECT_EQ(stored(), (Rows{"01/02/2019 28/02/2019 GONE otro", "08/03/2019 31/03/2019 DIA1 admin"}));
}

// Another console changed the end while this one moved the start: nothing is overwritten, and
// the list shows the rows as they now are.
TEST_F(ShiftAssignments, AMoveOfAnAssignmentChangedMeanwhileIsRefusedAndTheListReadAgain) {
  hc().keys({key::kCtrlEnter});
  type_date("08032019");
  hc().keys({key::kEnter, key::kEnter});
  // The end is changed over the suite's connection after the editor read the row and before the
  // change is confirmed.
  hc().checkpoint([&] { run("update turnos_asignacion set fecha_fin = '2019-04-30' where fecha_inicio = '2019-03-01'"); });
  hc().keys({key::kEnter});
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Otro usuario modificó o eliminó este registro")); });
  hc().keys({key::kEnter});
  // After the refusal the list shows the other change: the same start, with an end of 30/04/2019.
  hc().checkpoint([&] { EXPECT_EQ(line(1), "01/03/2019 30/04/2019 DIA1 Turno de día"); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"01/02/2019 28/02/2019 GONE otro", "01/03/2019 30/04/2019 DIA1 otro"}));
}

TEST_F(ShiftAssignments, AnEndBeforeTheStartOrAStartMovedPastTheEndIsRefused) {
  hc().keys({key::kCtrlEnter, key::kEnter});
  // The end 28/02/2019 is before the start 01/03/2019, so the cursor stays on the end.
  type_date("28022019");
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_TRUE(editing(10, 40)); });
  // Up is refused the same way as Enter.
  hc().keys({key::kUp});
  hc().checkpoint([&] { EXPECT_TRUE(editing(10, 40)); });
  hc().keys({key::kEsc, key::kCtrlEnter});
  // The start 01/05/2019 lies after the end 31/03/2019.
  type_date("01052019");
  hc().keys({key::kPgDn});  // leaves the start without passing the end
  hc().checkpoint([&] { EXPECT_TRUE(editing(9, 40)); });
  hc().keys({key::kEsc, key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"01/02/2019 28/02/2019 GONE otro", "01/03/2019 31/03/2019 DIA1 otro"}));
}

TEST_F(ShiftAssignments, RefusedRightsChangeNothing) {
  struct Case {
    const char* user;
    const char* rut;
  };
  // jefe lacks the assignment right; propio is employee 42 and may not change his own records.
  for (const Case& c : {Case{"jefe", kRut}, Case{"propio", kRut}}) {
    SCOPED_TRACE(c.user);
    log_in_as(c.user);
    // Insert, change and delete each show the refusal, and the list stays open for the next key.
    for (int pressed : {key::kIns, key::kCtrlEnter, key::kDel}) {
      hc().keys({pressed});
      expect_message("- Acceso no permitido -");
    }
    hc().keys({key::kEsc});
    open_list(c.rut);
  }
  log_in_as("propio");  // anybody else's assignments he may change
  // On kOtherRut's list, opened below, Del reaches its confirmation instead of the refusal, and
  // the confirmation is declined.
  hc().keys({key::kDel});
  answer('N');
  hc().keys({key::kEsc});
  open_list(kOtherRut);
  // kRut's rows are unchanged after all the attempts.
  EXPECT_EQ(stored(), (Rows{"01/02/2019 28/02/2019 GONE otro", "01/03/2019 31/03/2019 DIA1 otro"}));
}

TEST_F(ShiftAssignments, AFailedDeleteKeepsTheRow) {
  // The trigger exists before the list opens, so the first confirmed delete fails with its
  // message.
  run("create trigger asignaciones_fijas before delete on turnos_asignacion for each row"
      " signal sqlstate '45000' set message_text = 'Asignaciones bloqueadas'");
  hc().keys({key::kDel});
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Eliminar turno")); });
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Asignaciones bloqueadas")); });
  hc().keys({key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(lines(), kListed);
    // The trigger is dropped while the list is open, so the second Del deletes the newest row.
    run("drop trigger asignaciones_fijas");
  });
  hc().keys({key::kDel});
  answer('S');
  hc().checkpoint([&] { EXPECT_EQ(lines(), (Rows{kListed[1]})); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"01/02/2019 28/02/2019 GONE otro"}));
}

TEST_F(ShiftAssignments, F1OnTheShiftCodeOpensTheShiftListToChooseFrom) {
  shell::Screens screens;
  screens.ABM_DEF_TURNOS = shifts::ABM_DEF_TURNOS;
  // F1 is bound to the shell's help with a Screens table that knows only the shift definitions
  // screen, so F1 on the code field opens that screen.
  hc().console().bind_key(key::kF1, [&screens](const platform::KeyContext& context) {
    shell::F1_HELP(context.routine, context.line, context.field, screens);
  });
  // Ins, then two Enters past the proposed dates, reach the code field before F1.
  hc().keys({key::kIns, key::kEnter, key::kEnter, key::kF1});
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Buscar:<")); });
  hc().keys({key::kDown, key::kLeft});  // O'Higgins: RARO
  answer('S');
  hc().keys({key::kEsc});
  open_list();
  // The new row has the latest start, so it is last in oldest-first order.
  EXPECT_EQ(stored().back(), "01/04/2019 07/04/2019 RARO admin");
}

// The notice as the text file keeps it, one line per printed row.
Rows file_lines(const std::filesystem::path& file) {
  // The file is read in binary and one trailing carriage return is dropped per line, so CRLF and
  // LF files read the same. Each line is then converted from OEM bytes to UTF-8 to compare with
  // the literals.
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  Rows lines;
  std::string line;
  std::istringstream text(bytes.str());
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(platform::oem_to_utf8(platform::Oem::raw(line)));
  }
  return lines;
}

TEST_F(ShiftAssignments, TheNoticeTextFileHasBothCopiesLineByLine) {
  hc().keys({key::kF5});
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Confirma imprimir")); });
  answer('S');
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(15, 73, 18), " Ver por pantalla ");
    EXPECT_EQ(hc().text(17, 73, 18), " Crear archivo TXT");
  });
  // Two Downs choose the third output entry, the TXT file.
  hc().keys({key::kDown, key::kDown, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_TRUE(on_screen("Se ha creado el archivo"));
    EXPECT_TRUE(on_screen("temp/"));
  });
  hc().keys({key::kEnter, key::kEsc});
  open_list();

  ASSERT_EQ(report_files().size(), 1u);
  const Rows lines = file_lines(report_files().front());
  ASSERT_EQ(lines.size(), 55u);
  const std::string today = platform::clock().today().dmy();
  const std::string rule(96, '-');
  const std::string heading = "Día laborable    Entrada  Sal.Colación  Ent.Colación   Salida   Marca Colación";
  const std::string title = "Asignación de turno";
  // The seven escape bytes before the first title take columns of the 79, so it is padded by 79 -
  // 7 - 19, where 19 is the title's length. The second copy is padded by 79 - 19.
  EXPECT_EQ(lines[0], "\x1b" "E\x1b&k4S" + title + std::string(79 - 7 - 19, ' ') + "Fecha: " + today);
  EXPECT_EQ(lines[32], title + std::string(79 - 19, ' ') + "Fecha: " + today);
  for (int copy : {0, 32}) {
    SCOPED_TRACE(copy);
    const Rows expected = {
        rule,
        "Empresa : Refractarios Brelvo Ltda.",
        "Empleado: 15345678 PEÑA MUÑOZ TOMAS",
        "",
        "Periodo: 01/03/2019 - 31/03/2019",
        "Turno  : DIA1 Turno de día",
        rule,
        heading,
        rule,
        "Lunes     <Si>:    08:00         13:00         14:00    17:00    <Si>",
        "Martes    <Si>:    08:00         13:00         14:00    17:00    <Si>",
        "Miercoles <No>:    00:00         00:00         00:00    00:00    <Si>",
        "Jueves    <No>:    00:00         00:00         00:00    00:00    <Si>",
        "Viernes   <No>:    00:00         00:00         00:00    00:00    <Si>",
        "Sabado    <No>:    00:00         00:00         00:00    00:00    <Si>",
        "Domingo   <No>:    00:00         00:00         00:00    00:00    <Si>",
        "", "", "", "",
        std::string(40, ' ') + std::string(16, '-'),
        std::string(40, ' ') + "PEÑA MUÑOZ TOMAS"};
    // Trailing blanks that pad the printed rows are ignored.
    for (std::size_t n = 0; n < expected.size(); ++n)
      EXPECT_EQ(platform::trim_right(lines[copy + 1 + n]), expected[n]) << "line " << copy + 1 + n;
  }
}

TEST_F(ShiftAssignments, AVanishedShiftPrintsNoOnEveryDayAndTheScreenViewLeavesNoFile) {
  // Down moves to the GONE row, whose shift has no definition.
  hc().keys({key::kDown, key::kF5});
  answer('S');
  // Enter takes the first output entry, the screen view.
  hc().keys({key::kEnter});
  hc().checkpoint([&] {
    EXPECT_TRUE(on_screen("Turno  : GONE"));
    EXPECT_TRUE(on_screen("Lunes     <No>:                                                  <No>"));
    EXPECT_TRUE(on_screen("Domingo   <No>:"));
    EXPECT_FALSE(on_screen("00:00"));
    // The view's file exists while the view is shown, and Esc out of the view removes it.
    EXPECT_EQ(report_files().size(), 1u);
  });
  hc().keys({key::kEsc});
  hc().checkpoint([&] { EXPECT_TRUE(report_files().empty()); });
  hc().keys({key::kF5});  // Esc on the output menu writes nothing
  answer('S');
  hc().keys({key::kEsc});
  hc().checkpoint([&] { EXPECT_TRUE(report_files().empty()); });
  hc().keys({key::kEsc});
  open_list();
}

TEST_F(ShiftAssignments, TheNoticeGoesToTheFirstPrinterPortAsPrinted) {
  const auto port = folder().path() / "lpt1.prn";
  // LPT1 is mapped to a file in the folder, which captures what goes to the first printer port.
  shell::session().settings.printer_ports["LPT1"] = port.string();
  hc().keys({key::kF5});
  answer('S');
  // One Down chooses the entry between the screen view and the TXT file.
  hc().keys({key::kDown, key::kEnter, key::kEsc});
  open_list();
  const Rows printed = file_lines(port);
  ASSERT_EQ(printed.size(), 55u);
  EXPECT_TRUE(printed[0].starts_with("\x1b" "E\x1b&k4SAsignación de turno"));
  std::string rule;
  // The port gets 96 box-drawing characters as its rule, where the text file has hyphens.
  for (int n = 0; n < 96; ++n) rule += "─";
  EXPECT_EQ(printed[1], rule);
  // Printing to the port leaves no .txt file.
  EXPECT_TRUE(report_files().empty());
}

}  // namespace
}  // namespace shifttest
