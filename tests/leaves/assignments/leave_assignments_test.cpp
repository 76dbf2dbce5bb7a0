// The list of one employee's leaves and its editor.
#include <gtest/gtest.h>

#include "leaves/assignments/leave_assignments.h"
#include "leaves/assignments/leave_fixture.h"

namespace {

using namespace leavestest;
using namespace platform::literals;

class LeaveAssignments : public LeaveTest {
 protected:
  // Runs the list against every key scripted before it, so each test ends its script with Esc;
  // afterwards no scripted key may be left unused.
  void open_list() {
    leaves::ABM_ASIG_PERMISOS(kRut, "K", "Núñez Pérez Ana"_oem, {{HORALIS_FONTS_DAT, "/bin/true"}});
    platformtest::expect_script_used_up(hc().script());
  }
  // The form from its first field: type code, dates and hours, each confirmed with Enter.
  void fill_form(const std::string& code, const std::string& start, const std::string& start_hour,
                 const std::string& end, const std::string& end_hour) {
    // Empty values just press Enter, which leaves a field as it is or is refused by it.
    for (const std::string& value : {code, start, start_hour, end, end_hour}) {
      hc().type(value);
      hc().keys({key::kEnter});
    }
  }
  // A new leave with observations, kept with Ctrl+W and confirmed.
  void add_leave(const std::string& start, const std::string& start_hour, const std::string& end,
                 const std::string& end_hour, const std::string& notes = "") {
    hc().keys({key::kIns});
    fill_form("PERS", start, start_hour, end, end_hour);
    hc().type(notes);
    hc().keys({key::kCtrlW});
    // S answers yes to the question Ctrl+W raises before storing.
    answer('S');
  }
  // Through the unchanged fields of an open form into the observations.
  void pass_fields() { hc().keys({key::kEnter, key::kEnter, key::kEnter, key::kEnter, key::kEnter}); }
};

// Lines are ordered by start date, newest first; GONE has no row among the leave types, so its
// description is blank.
TEST_F(LeaveAssignments, ListsTheEmployeesLeavesNewestFirst) {
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(4, 28, 24), "<Asignación de Permisos>");
    EXPECT_EQ(hc().attr(4, 28), "+b/w"_color);
    EXPECT_EQ(hc().text(5, 29, 25), "Empleado: Núñez Pérez Ana");
    EXPECT_EQ(hc().attr(5, 39), "+w/w"_color);
    EXPECT_EQ(platform::trim_right(hc().text(7, 28, 67)), "F.inicio   F.Final    Cod. Descripción");
    // A leave of a type that no longer exists shows with an empty description.
    EXPECT_EQ(lines(), (Rows{"04/05/2026 04/05/2026 PERS Permiso personal", "02/03/2026 06/03/2026 VACP Vacaciones",
                             "12/01/2026 13/01/2026 GONE"}));
    EXPECT_TRUE(on_screen("[INS]Agregar   [Control+Enter]Modificar   [F5]Imprimir   [Escape]Fin"));
    // While the list is open the working folder holds two reports, and none once it has closed.
    EXPECT_EQ(working_->reports().size(), 2u);
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_TRUE(working_->reports().empty());
}

// The second leave has the same start and end dates as the first but other hours, and it is
// refused anyway.
TEST_F(LeaveAssignments, AOneDayLeaveAndNoSecondOneOnTheSameDatesWhateverItsHours) {
  add_leave("01062026", "0800", "01062026", "1200");
  hc().checkpoint([&] { EXPECT_EQ(line(1), "01/06/2026 01/06/2026 PERS Permiso personal"); });
  add_leave("01062026", "1400", "01062026", "1800");
  expect_message("Ya existe un permiso con esa fecha");
  hc().keys({key::kEsc});
  open_list();
  Rows expected = kStored;
  // The three fixture rows take numbers 1 to 3, so the first new leave gets 4.
  expected.push_back("4 01/06/2026 08:00 01/06/2026 12:00 PERS admin");
  EXPECT_EQ(stored(), expected);
}

TEST_F(LeaveAssignments, LeavesThatShareAStartStayApartWhenChanged) {
  add_leave("01062026", "0800", "02062026", "1800");
  add_leave("01062026", "0800", "05062026", "1800");
  // The second one: only its start hour changes, and it is not its own duplicate.
  hc().keys({key::kCtrlEnter, key::kEnter, key::kEnter});
  hc().type("1000");
  // Three Enters pass start hour, end date and end hour before Ctrl+W.
  hc().keys({key::kEnter, key::kEnter, key::kEnter, key::kCtrlW});
  answer('S');
  hc().keys({key::kEsc});
  open_list();
  Rows expected = kStored;
  expected.push_back("4 01/06/2026 08:00 02/06/2026 18:00 PERS admin");
  expected.push_back("5 01/06/2026 10:00 05/06/2026 18:00 PERS admin");
  EXPECT_EQ(stored(), expected);
}

// Typed in the console's OEM code page, stored in Windows-1252 with CRLF after every line, the
// last one included.
TEST_F(LeaveAssignments, ObservationsKeepLineEndsQuotesBackslashesAndAccents) {
  const std::string first = "Tramite en \"Registro Civil\" y 'notaria'";
  const std::string second = "Ruta C:\\docs\\ñandú; acción áéíóú ÁÉÍÓÚ ü";
  // A line of 2000 characters, longer than the 67 columns the text area shows.
  const std::string long_line(2000, 'x');
  hc().keys({key::kIns});
  fill_form("PERS", "01062026", "0800", "01062026", "1200");
  hc().type(platform::utf8_to_oem(first));
  hc().keys({key::kEnter});
  hc().type(platform::utf8_to_oem(second));
  hc().keys({key::kEnter});
  hc().type(long_line);
  hc().keys({key::kEnter, key::kCtrlW});
  answer('S');
  // Opened again, the text area shows it as typed; left unchanged, nothing is asked or stored.
  hc().keys({key::kCtrlEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(platform::trim_right(hc().text(16, 23, 67)), first);
    EXPECT_EQ(platform::trim_right(hc().text(17, 23, 67)), second);
  });
  pass_fields();
  // Ctrl+W with nothing changed asks no question, so no answer is scripted before Esc.
  hc().keys({key::kCtrlW});
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(observations(4), platform::utf8_to_ansi(first + "\r\n" + second + "\r\n" + long_line + "\r\n"));
}

TEST_F(LeaveAssignments, UnchangedLeavesAreNotStored) {
  // The SQL literal's backslash-n becomes a single line feed in the column, not CRLF.
  const std::string stored_notes = "línea uno\nlínea dos\n";  // lone line feeds, as another program wrote them
  run("update permisos_asignacion set observaciones = 'línea uno\\nlínea dos\\n' where n_permiso = 2");
  const std::string before = observations(2);
  // Esc in the observations after an unchanged form; Ctrl+W without an edit; N to the question.
  hc().keys({key::kCtrlEnter});
  pass_fields();
  hc().keys({key::kEsc, key::kCtrlEnter});
  pass_fields();
  hc().keys({key::kCtrlW, key::kCtrlEnter});
  pass_fields();
  hc().type("x");
  hc().keys({key::kCtrlW});
  answer('N');
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStored);
  // Confirms the lone line feeds were stored as written, so the last check shows they were not
  // rewritten as CRLF.
  EXPECT_EQ(before, platform::utf8_to_ansi(stored_notes));
  EXPECT_EQ(observations(2), before);
}

// The type code must exist and the end date may be neither empty nor before the start, but the
// hours are not checked.
TEST_F(LeaveAssignments, DatesTypeAndHoursAreCheckedAsThePartSays) {
  hc().keys({key::kIns});
  hc().type("ZZZZ");
  hc().keys({key::kEnter});
  expect_message("Código no existe");
  // The code field stays highlighted after the message.
  hc().checkpoint([&] { EXPECT_EQ(hc().attr(9, 32), "+w/r"_color); });
  hc().keys({key::kHome});
  // The empty end date is refused, so the fifth Enter lands on the end date again.
  fill_form("VACP", "10062026", "2599", "", "");
  // An empty end cannot be left, nor one before the start.
  hc().checkpoint([&] { EXPECT_EQ(hc().attr(12, 40), "+w/r"_color); });
  hc().type("09062026");
  hc().keys({key::kEnter});
  // 09/06 comes before the 10/06 start and is refused as well.
  hc().checkpoint([&] { EXPECT_EQ(hc().attr(12, 40), "+w/r"_color); });
  hc().type("10062026");
  hc().keys({key::kEnter});
  hc().type("9999");
  hc().keys({key::kEnter, key::kCtrlW});
  answer('S');
  hc().keys({key::kEsc});
  open_list();
  Rows expected = kStored;
  // The hours are kept as typed.
  expected.push_back("4 10/06/2026 25:99 10/06/2026 99:99 VACP admin");
  EXPECT_EQ(stored(), expected);
}

// Leave 1 belongs to otro, so admin sees it read-only and any key closes it; jefe, named leave
// supervisor in SetUp, may change it.
TEST_F(LeaveAssignments, AnotherUsersLeaveIsReadOnlyButTheSupervisorMayChangeIt) {
  hc().keys({key::kDown, key::kCtrlEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(8, 23, 11), "<Modificar>");
    EXPECT_EQ(hc().text(14, 23, 18), "Generado por: otro");
    EXPECT_EQ(platform::trim_right(hc().text(16, 23, 67)), "Primera semana");
    EXPECT_TRUE(on_screen("Pulse una tecla para continuar..."));
  });
  hc().type("x");
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStored);

  // The change is stored under jefe's name, and the typed text goes in front of the existing
  // notes.
  log_in_as("jefe");
  hc().keys({key::kDown, key::kCtrlEnter});
  pass_fields();
  hc().type("Revisado. ");
  hc().keys({key::kCtrlW});
  answer('S');
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored()[0], "1 02/03/2026 08:00 06/03/2026 18:00 VACP jefe");
  EXPECT_EQ(observations(1), "Revisado. Primera semana");
}

// mirando lacks the right to change leaves, so each key gets the refusal message.
TEST_F(LeaveAssignments, RefusedRightsChangeNothing) {
  log_in_as("mirando");
  // Ins, Ctrl+Enter and Del each reach the refusal.
  for (int pressed : {key::kIns, key::kCtrlEnter, key::kDel}) {
    hc().keys({pressed});
    expect_message("- Acceso no permitido -");
  }
  hc().keys({key::kEsc});
  open_list();
  // Somebody who holds the right but is not the leave supervisor: Del does nothing, silently.
  log_in_as("otro");
  hc().keys({key::kDel});
  hc().checkpoint([&] {
    EXPECT_FALSE(on_screen("Eliminar permiso"));
    EXPECT_EQ(lines().size(), 3u);
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStored);
}

TEST_F(LeaveAssignments, TheSupervisorDeletesAfterTheQuestion) {
  log_in_as("jefe");
  hc().keys({key::kDel});
  // The first N leaves the leave in place; the second Del must ask again.
  answer('N');
  hc().keys({key::kDel});
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Eliminar permiso")); });
  // Yes removes leave 2, the top line.
  answer('S');
  hc().checkpoint([&] {
    EXPECT_EQ(lines(), (Rows{"02/03/2026 06/03/2026 VACP Vacaciones", "12/01/2026 13/01/2026 GONE"}));
    EXPECT_TRUE(on_screen("Permiso eliminado"));
  });
  // The message covers the box's lower edge until the next key, which then does its work.
  hc().keys({key::kDown});
  hc().checkpoint([&] {
    EXPECT_FALSE(on_screen("Permiso eliminado"));
    // Both lower corners of the box are drawn again once the message goes.
    EXPECT_EQ(hc().text(35, 27, 3), "└──");
    EXPECT_EQ(hc().text(35, 97, 1), "┘");
  });
  hc().keys({key::kEsc});
  open_list();
  // Leaves 1 and 3 remain.
  EXPECT_EQ(stored(), (Rows{kStored[0], kStored[2]}));
}

// Another console deleted the leave while this one changed its notes: nothing comes back, and
// the list no longer shows it.
TEST_F(LeaveAssignments, ALeaveDeletedWhileEditedIsNotStoredAndTheListReadAgain) {
  // Opens leave 2, the top line, for editing.
  hc().keys({key::kCtrlEnter});
  pass_fields();
  hc().type("x");
  // The deletion runs while the form is open, as if from another console.
  hc().checkpoint([&] { run("delete from permisos_asignacion where n_permiso = 2"); });
  hc().keys({key::kCtrlW});
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Otro usuario modificó o eliminó este registro")); });
  hc().keys({key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(lines(), (Rows{"02/03/2026 06/03/2026 VACP Vacaciones", "12/01/2026 13/01/2026 GONE"}));
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{kStored[0], kStored[2]}));
}

// Triggers make the server refuse every insert and every delete; SetUp drops them, so they reach
// no other test.
TEST_F(LeaveAssignments, FailedStatementsAreToldAndChangeNothing) {
  run("create trigger permisos_sin_nuevos before insert on permisos_asignacion for each row"
      " signal sqlstate '45000' set message_text = 'Sin permisos nuevos';"
      "create trigger permisos_fijos before delete on permisos_asignacion for each row"
      " signal sqlstate '45000' set message_text = 'Permisos bloqueados'");
  add_leave("01062026", "0800", "01062026", "1200");
  hc().checkpoint([&] {
    EXPECT_TRUE(on_screen("Error:"));
    EXPECT_TRUE(on_screen("Sin permisos nuevos"));
  });
  hc().keys({key::kEnter});
  // Only the supervisor gets as far as the deletion, where the second trigger fires.
  log_in_as("jefe");
  hc().keys({key::kDel});
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Permisos bloqueados")); });
  hc().keys({key::kEnter});
  // The failed deletion leaves all three lines on the list.
  hc().checkpoint([&] { EXPECT_EQ(lines().size(), 3u); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStored);
}

// Without rows, F5 opens neither the PDF question nor the screen-view menu.
TEST_F(LeaveAssignments, F5DoesNothingOnAnEmptyList) {
  run("delete from permisos_asignacion");
  hc().keys({key::kF5});
  hc().checkpoint([&] {
    EXPECT_FALSE(on_screen("Ver por pantalla"));
    EXPECT_FALSE(on_screen("Crear PDF"));
  });
  hc().keys({key::kEsc});
  open_list();
}

TEST_F(LeaveAssignments, F5OnAVacationOffersTheCertificateOrElseTheAuthorisation) {
  // Down selects leave 1, a VACP leave.
  hc().keys({key::kDown, key::kF5});
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Crear PDF")); });
  // N to the PDF question offers the screen-view menu instead; Esc closes it and F5 asks again.
  answer('N');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen(" Ver por pantalla ")); });
  hc().keys({key::kEsc, key::kF5});
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Fecha Emisión:")); });
  // The ten values fill the form that follows Fecha Emisión, each confirmed with Enter.
  for (const char* value : {"15/06/2026", "01/01/2025", "31/12/2025", "02/03/2026", "06/03/2026", "5", "0", "2", "0",
                            "10"}) {
    hc().type(value);
    hc().keys({key::kEnter});
  }
  answer('S');  // Generar comprobante
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Se ha creado el archivo")); });
  hc().keys({key::kEnter});  // no question follows on this system: the file is left in the folder
  hc().keys({key::kEsc});
  open_list();
  std::size_t pdfs = 0;
  // Only the generated PDF is counted among the reports left in the working folder.
  for (const auto& file : working_->reports()) pdfs += file.extension() == ".pdf";
  EXPECT_EQ(pdfs, 1u);
}

}  // namespace
