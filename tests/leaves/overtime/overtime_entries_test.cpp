// One employee's overtime list, the kind menu, the overtime and different-schedule forms.
#include <gtest/gtest.h>

#include "overtime_fixture.h"

namespace overtimetest {
namespace {

using namespace platform::literals;

// A compensation of Friday 05/06 made up on 08/06 and 09/06, an overtime day and a different day.
constexpr const char* kEntries = R"sql(
insert into extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col,
  hora_sal_fab, hora_sal_ext, l_laborable, usuario) values
 ('15345678', 'E', '2026-06-02', '2026-06-02', 'Inventario', '08:00', '13:00', '14:00', '18:00', '20:00', 1, 'otro'),
 ('15345678', 'D', '2026-06-03', '2026-06-03', 'Médico', '10:00', '13:00', '14:00', '19:00', '00:00', 1, 'otro'),
 ('15345678', 'C', '2026-06-05', '2026-06-05', 'Trámite', '08:00', '13:00', '14:00', '16:00', '00:00', 1, 'otro'),
 ('15345678', 'I', '2026-06-05', '2026-06-08', 'Trámite', '08:00', '13:00', '14:00', '19:00', '00:00', 1, 'otro'),
 ('15345678', 'I', '2026-06-05', '2026-06-09', 'Trámite', '08:00', '13:00', '14:00', '19:00', '00:00', 1, 'otro');
)sql";

const Rows kListed = {"09/06/2026 Horario compensación Trámite", "08/06/2026 Horario compensación Trámite",
                      "05/06/2026 Horario compensación Trámite", "03/06/2026 Horario diferenciado Médico",
                      "02/06/2026 Horario Horas extras Inventario"};
// kEntries as stored() renders it, ordered by fecha; the lunch and automatic flags, which the
// insert leaves out, appear here as 1 and 0.
const Rows kStoredEntries = {"E 02/06 02/06 08:00 13:00 14:00 18:00 20:00 1 0 1 otro",
                             "D 03/06 03/06 10:00 13:00 14:00 19:00 00:00 1 0 1 otro",
                             "C 05/06 05/06 08:00 13:00 14:00 16:00 00:00 1 0 1 otro",
                             "I 05/06 08/06 08:00 13:00 14:00 19:00 00:00 1 0 1 otro",
                             "I 05/06 09/06 08:00 13:00 14:00 19:00 00:00 1 0 1 otro"};

class OvertimeEntries : public OvertimeTest {
 protected:
  void add_entries() { run(kEntries); }
  // Ins and the kind menu's prompt `kind` (1 overtime, 2 different schedule).
  void new_entry(int kind) {
    hc().keys({key::kIns});
    for (int n = 1; n < kind; ++n) hc().keys({key::kDown});
    hc().keys({key::kEnter});
  }
};

TEST_F(OvertimeEntries, ListsEveryRowNewestFirstAndACompensationByItsDays) {
  add_entries();
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(4, 8, 30), "<Asignaciones Extraordinarias>");
    EXPECT_EQ(hc().attr(4, 8), "+b/w"_color);
    EXPECT_EQ(hc().text(5, 9, 26), "Empleado: PEÑA MUÑOZ TOMAS");
    EXPECT_EQ(hc().attr(5, 19), "+w/w"_color);
    EXPECT_EQ(platform::trim_right(hc().text(7, 8, 82)), "Fecha      Tipo                 Descripción");
    EXPECT_EQ(lines(), kListed);
    EXPECT_TRUE(on_screen("[INS]Agregar  [Control+Enter]Modificar  [F5]Imprimir"));
  });
  hc().keys({key::kEsc});
  open_list();
  // Only the list was opened and F5 was never pressed, so no report exists.
  EXPECT_TRUE(folder().reports().empty());
}

TEST_F(OvertimeEntries, KindNames) {
  // The names come back in ANSI, so the accented one is compared after utf8_to_ansi; an unknown
  // kind gets an error name, not an empty string.
  EXPECT_EQ(leaves::NOMBRETIPO("E"), "Horario Horas extras");
  EXPECT_EQ(leaves::NOMBRETIPO("D"), "Horario diferenciado");
  EXPECT_EQ(leaves::NOMBRETIPO("C"), platform::utf8_to_ansi("Horario compensación"));
  EXPECT_EQ(leaves::NOMBRETIPO("I"), platform::utf8_to_ansi("Horario compensación"));
  EXPECT_EQ(leaves::NOMBRETIPO("X"), "ERROR: <No Definido>");
}

TEST_F(OvertimeEntries, OvertimeOnAWorkingDayTakesTheShiftAndAsksOnlyTheOvertimeExit) {
  // Exactly 50 characters, with quotes, a backslash and accents.
  const std::string detail = "Pedido \"urgente\" de O'Higgins \\ ñandú: acción 100%";
  // The size is checked in ANSI, where each accented letter is one byte, so the detail fills
  // exactly 50 bytes.
  ASSERT_EQ(platform::utf8_to_ansi(detail).size(), 50u);
  new_entry(1);
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(8, 5, 9), "<Agregar>");
    EXPECT_EQ(hc().text(9, 12, 10), "27/07/2019");  // today
  });
  enter("03062026");
  enter(detail);
  hc().checkpoint([&] {
    // On a working day the form takes Wednesday's shift: 08:00 to 13:00 is 5 hours and 14:00 to
    // 18:00 is 4, giving the total 09:00.
    EXPECT_EQ(hc().text(12, 27, 32), "08:00    13:00    14:00    18:00");
    EXPECT_EQ(hc().text(12, 92, 5), "09:00");
    EXPECT_EQ(hc().attr(12, 63), "+w/r"_color);  // the overtime exit is the one field entered
    EXPECT_EQ(platform::trim(hc().text(14, 25, 20)), "Generado por: admin");
  });
  enter("2000");
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Confirma actualizar")); });
  answer('S');
  hc().checkpoint([&] {
    EXPECT_EQ(line(1), "03/06/2026 Horario Horas extras " + detail);
  });
  hc().keys({key::kEsc});
  open_list();
  // 03/06 is a working day of the shift, so l_laborable is 1; the lunch is punched and there is no
  // automatic mark.
  EXPECT_EQ(stored(), (Rows{"E 03/06 03/06 08:00 13:00 14:00 18:00 20:00 1 0 1 admin"}));
  EXPECT_EQ(details(), (Rows{detail}));
}

TEST_F(OvertimeEntries, OvertimeOnAHolidayIsAnExtraDayEnteredWhole) {
  new_entry(1);
  enter_all({"10062026", "Balance anual"});
  // The holiday message comes first, then all four times are zeroed and the first one is
  // highlighted, so the whole day must be typed.
  expect_message("Feriado");
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(12, 27, 32), "00:00    00:00    00:00    00:00");
    EXPECT_EQ(hc().attr(12, 27), "+w/r"_color);
  });
  enter_all({"0900", "1300", "1400"});
  enter("1600");
  // With the lunch still counted, 09:00 to 13:00 is 4 hours and 14:00 to 16:00 is 2, giving 06:00;
  // without it the total is 16:00 minus 09:00.
  hc().checkpoint([&] { EXPECT_EQ(hc().text(12, 92, 5), "06:00"); });
  // The lunch is not punched: the total is the exit less the entry.
  enter_all({"N", "N"});
  hc().checkpoint([&] { EXPECT_EQ(hc().text(12, 92, 5), "07:00"); });
  answer('S');
  hc().keys({key::kEsc});
  open_list();
  // All three flags are 0: the two N answers, and a holiday that is no working day.
  EXPECT_EQ(stored(), (Rows{"E 10/06 10/06 09:00 13:00 14:00 16:00 00:00 0 0 0 admin"}));
}

TEST_F(OvertimeEntries, ADateThatHasARowOfAnyKindIsRefused) {
  add_entries();
  // The trace labels a failure with the kind whose pass produced it.
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    new_entry(kind);
    enter("08062026");  // an item day of the compensation
    expect_message("Fecha ya existente");
    hc().checkpoint([&] { EXPECT_EQ(hc().attr(9, 12), "+w/r"_color); });
    // Esc leaves the refused date; only kind 1 then shows the justification message, so kind 2's
    // pass goes straight to its next step.
    hc().keys({key::kEsc});
    // A new overtime entry left without a justification cannot be stored: the user hears so
    // before typing its schedule in vain.
    if (kind == 1) expect_message("ERROR: Sin justificación no se graba el horario extra");
  }
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStoredEntries);
}

TEST_F(OvertimeEntries, ADifferentScheduleAcrossMidnightCountsForward) {
  const std::string detail = "Turno \"noche\" \\ Ñuble, señal..";   // 30 characters
  ASSERT_EQ(platform::utf8_to_ansi(detail).size(), 30u);
  new_entry(2);
  hc().checkpoint([&] { EXPECT_EQ(hc().text(11, 85, 5), "Total"); });
  enter_all({"04062026"});
  enter(detail);
  // The exit 06:00 comes before the entry 22:00, so the time counts forward: 2 hours to midnight
  // plus 6 after it is 08:00; both lunch times are 22:00 and add nothing.
  enter_all({"2200", "2200", "2200", "0600"});
  hc().checkpoint([&] { EXPECT_EQ(hc().text(12, 85, 5), "08:00"); });
  enter_all({"N", "N"});
  answer('S');
  hc().checkpoint([&] { EXPECT_EQ(line(1), "04/06/2026 Horario diferenciado " + detail); });
  hc().keys({key::kEsc});
  open_list();
  // 04/06 is a Thursday of the shift, so l_laborable is 1, while the two N answers give 0 for the
  // lunch and automatic flags.
  EXPECT_EQ(stored(), (Rows{"D 04/06 04/06 22:00 22:00 22:00 06:00 00:00 0 0 1 admin"}));
  EXPECT_EQ(details(), (Rows{detail}));
}

TEST_F(OvertimeEntries, AChangedJustificationAloneStoresNothingAndAChangedExitDoes) {
  add_entries();
  // Ctrl+PgDn moves to the last line, the oldest day.
  hc().keys({key::kCtrlPgDn, key::kCtrlEnter});  // the overtime row of 02/06
  hc().checkpoint([&] { EXPECT_EQ(hc().text(8, 5, 11), "<Modificar>"); });
  enter_all({"02062026", "Otra cosa"});
  // With the exit unchanged the form ends without a confirmation, so no answer follows and the new
  // justification is not stored.
  hc().keys({key::kEnter});  // the overtime exit left as it was
  hc().keys({key::kCtrlEnter});
  enter_all({"02062026", "Inventario anual"});
  enter("2100");
  answer('S');
  hc().checkpoint([&] { EXPECT_EQ(line(5), "02/06/2026 Horario Horas extras Inventario anual"); });
  hc().keys({key::kEsc});
  open_list();
  Rows expected = kStoredEntries;
  // Only the 02/06 row changes: its later exit becomes 21:00 and its user becomes the one who
  // stored it.
  expected[0] = "E 02/06 02/06 08:00 13:00 14:00 18:00 21:00 1 0 1 admin";
  EXPECT_EQ(stored(), expected);
}

// Another console deleted the overtime while this one changed its exit: nothing comes back, and
// the list no longer shows it.
TEST_F(OvertimeEntries, AnEntryDeletedWhileEditedIsNotStoredAndTheListReadAgain) {
  add_entries();
  hc().keys({key::kCtrlPgDn, key::kCtrlEnter});  // the overtime row of 02/06
  enter_all({"02062026", "Inventario anual"});
  // The delete runs after the form has read the row but before its exit is entered, as a second
  // console would.
  hc().checkpoint([&] { run("delete from extras_asignacion where tipo = 'E'"); });
  enter("2100");
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Otro usuario modificó o eliminó este registro")); });
  hc().keys({key::kEnter});
  hc().checkpoint([&] {
    // The list is read again after the refusal, so it holds one line fewer.
    EXPECT_EQ(lines().size(), kStoredEntries.size() - 1);
    EXPECT_FALSE(on_screen("Horario Horas extras"));
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), Rows(kStoredEntries.begin() + 1, kStoredEntries.end()));
}

TEST_F(OvertimeEntries, AStoredJustificationWiderThanItsFieldIsKeptWhole) {
  add_entries();
  const std::string detail = "Control médico anual en la mutual de seguridad";  // 46 characters
  // The 46 characters are wider than the form's detail field.
  run("update extras_asignacion set detalle = '" + detail + "' where tipo = 'D'");
  // Three Downs from the newest line reach the fourth one, the different day of 03/06.
  hc().keys({key::kDown, key::kDown, key::kDown, key::kCtrlEnter});  // the different day
  // Date and detail are left as they were, so the stored detail is not cut to the field's width;
  // only the entry time changes to 11:00.
  hc().keys({key::kEnter, key::kEnter});
  enter("1100");
  enter_all({"", "", "", "", ""});
  answer('S');
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(column(db::Sql("select detalle from extras_asignacion where tipo = 'D'")), (Rows{detail}));
  EXPECT_EQ(column(db::Sql("select hora_ent_fab from extras_asignacion where tipo = 'D'")), (Rows{"11:00"}));
}

TEST_F(OvertimeEntries, DelRemovesOvertimeAndDifferentDaysButNoCompensationDay) {
  add_entries();
  // The cursor starts on the newest line, which is the 09/06 item day of the compensation.
  hc().keys({key::kDel});  // an item day
  expect_message("Borrar en edición de compensación");
  // Two more lines down is the master day, 05/06.
  hc().keys({key::kDown, key::kDown, key::kDel});  // the master day
  expect_message("Borrar en edición de compensación");
  hc().keys({key::kDown, key::kF5, key::kDel});  // the different day: F5 prints nothing
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Confirma eliminar")); });
  answer('S');
  hc().checkpoint([&] {
    // Only the different day, kListed[3], is gone.
    EXPECT_EQ(lines(), (Rows{kListed[0], kListed[1], kListed[2], kListed[4]}));
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{kStoredEntries[0], kStoredEntries[2], kStoredEntries[3], kStoredEntries[4]}));
}

TEST_F(OvertimeEntries, CtrlEnterDelAndF5OnAnEmptyListDoNothing) {
  // With no lines, none of the four keys opens a form, a confirmation or a message.
  hc().keys({key::kCtrlEnter, key::kDel, key::kF5, key::kEnter});
  hc().checkpoint([&] { EXPECT_TRUE(lines().empty()); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_TRUE(stored().empty());
}

TEST_F(OvertimeEntries, RefusedRightsChangeNothing) {
  add_entries();
  // Each of the three keys is refused with the same message, and nothing is stored.
  log_in_as("jefe");  // without the assignment right
  for (int pressed : {key::kIns, key::kCtrlEnter, key::kDel}) {
    hc().keys({pressed});
    expect_message("- Acceso no permitido -");
  }
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStoredEntries);
}

TEST_F(OvertimeEntries, FailingStatementsAreToldAndChangeNothing) {
  add_entries();
  // One trigger makes every insert fail and the other every delete, each with its own text; the
  // fixture's SetUp drops both before the next test.
  run("create trigger extras_sin_nuevos before insert on extras_asignacion for each row"
      " signal sqlstate '45000' set message_text = 'Extras bloqueadas';"
      "create trigger extras_fijos before delete on extras_asignacion for each row"
      " signal sqlstate '45000' set message_text = 'Extras fijas'");
  new_entry(1);
  enter_all({"04062026", "Cierre"});
  enter("2000");
  answer('S');
  expect_alert("Extras bloqueadas");
  // The Del is made on the last line, the overtime of 02/06.
  hc().keys({key::kCtrlPgDn, key::kDel});
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Extras fijas")); });
  // Enter closes the delete's error, after which the list still shows every line.
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(lines(), kListed); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStoredEntries);
}

TEST_F(OvertimeEntries, AFailingListReadLeavesTheListEmpty) {
  // With the table renamed, the list's read fails, an error opens, Space closes it, and the list
  // stays empty.
  run("rename table extras_asignacion to extras_apartadas");
  hc().checkpoint([&] { EXPECT_NE(message().find("Error:"), std::string::npos) << message(); });
  hc().keys({key::kSpace});
  hc().checkpoint([&] { EXPECT_TRUE(lines().empty()); });
  hc().keys({key::kEsc});
  open_list();
  // The name must be restored, because the next test's SetUp deletes from extras_asignacion.
  run("rename table extras_apartadas to extras_asignacion");
}

}  // namespace
}  // namespace overtimetest
