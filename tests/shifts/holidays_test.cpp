// The holiday list and its editor on the headless console against the suite database.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/server.h"
#include "platform/console/keys.h"
#include "platform/screen_reading.h"
#include "shell/exit.h"
#include "shell/session.h"
#include "shift_fixture.h"
#include "platform/text/trim.h"
#include "shifts/holidays.h"

namespace {

namespace key = platform::key;
using Rows = std::vector<std::string>;
using namespace platform::literals;

constexpr int kFirstLine = 9;  // under the heading (row 7) and its rule
// These are the list's left column and width. line() reads that slice of each row.
constexpr int kLineCol = 38;
constexpr int kLineWidth = 42;

// Each test starts from three holidays inserted out of date order and two users: admin, with
// acc_config_horalis set, and jefe, without it.
class Holidays : public shifttest::ShiftTest {
 protected:
  void SetUp() override {
    ShiftTest::SetUp();
    if (HasFatalFailure()) return;
    // The triggers and the renamed table that the tests below create are dropped first, so a test
    // that stopped midway leaves none of them for the next test.
    run("drop trigger if exists feriados_fijos; drop trigger if exists feriados_sin_nuevos;"
        "drop table if exists feriados_fuera;"
        "delete from usuarios; delete from feriados_asignacion; update nombre_accesos set l_activo = 1;"
        "insert into usuarios (usuario, l_activo, acc_sistema_horalis3, l_full_accesos, acc_config_horalis)"
        " values ('admin', 1, 1, 0, 1), ('jefe', 1, 1, 0, 0);"
        "insert into feriados_asignacion (fecha, descripcion) values"
        " ('2026-09-18', 'Fiestas Patrias'), ('2027-01-01', 'Año Nuevo'), ('2026-05-01', 'Día del Trabajo');");
  }

  // This runs the editor until the scripted keys are spent. Every key, answer and checkpoint must
  // be queued before this call, and afterwards it asserts that none are left.
  void open_list() {
    shifts::ABM_DEF_FERIADOS();
    platformtest::expect_script_used_up(hc().script());
  }
  // Returns line n of the list, counted from 1, without trailing blanks. On a blank line
  // find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty string.
  std::string line(int n) {
    const std::string text = hc().text(kFirstLine + n - 1, kLineCol, kLineWidth);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  Rows lines() {
    Rows shown;
    // Reading stops at the first blank line, so only rows shown together from the top are
    // collected.
    for (int n = 1; !line(n).empty() && n <= 22; ++n) shown.push_back(line(n));
    return shown;
  }
  // "dd/mm/yyyy description" of every stored holiday, by date.
  Rows stored() {
    // This reads the table directly, so it checks what was written, whatever the screen shows.
    return column(db::Sql(
        "select concat(date_format(fecha, '%d/%m/%Y'), ' ', descripcion) as h from feriados_asignacion order by fecha"));
  }

  // The screen lists the newest date first, with two blanks before the description. The table
  // query lists the oldest first with one blank, so the expected lists differ.
  const Rows kListed = {"01/01/2027  Año Nuevo", "18/09/2026  Fiestas Patrias", "01/05/2026  Día del Trabajo"};
  const Rows kStored = {"01/05/2026 Día del Trabajo", "18/09/2026 Fiestas Patrias", "01/01/2027 Año Nuevo"};
};

TEST_F(Holidays, ListsTheLatestFirstInItsFrame) {
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(4, 37, 24), "<Asignación de Feriados>");
    EXPECT_EQ(hc().attr(4, 37), "+gr/bg"_color);
    EXPECT_EQ(hc().text(7, kLineCol, 12), "F.inicio    ");
    EXPECT_EQ(lines(), kListed);
    EXPECT_EQ(hc().attr(kFirstLine, kLineCol), "+w/r"_color);
    EXPECT_TRUE(on_screen("[Enter]Editar  [INS]Agregar  [DEL]Eliminar"));
    EXPECT_EQ(folder().reports().size(), 2u);  // the scratch table and its index
  });
  hc().keys({key::kEsc});
  open_list();
  // After Esc the scratch table and index that opening created are gone.
  EXPECT_TRUE(folder().reports().empty());
}

TEST_F(Holidays, NewHolidayKeepsEveryCharacterOfItsDescription) {
  // The quote, backslash, percent and double quote must reach the table as typed, and so must the
  // accented letters after passing through the console's code page.
  const std::string hostile = "O'Higgins \\ 100% ñandú \"x\"";
  hc().keys({key::kIns});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(8, 23, 9), "<Agregar>");
    EXPECT_EQ(hc().text(9, 23, 14), "Fecha Feriado:");
  });
  hc().type("20092026");
  hc().keys({key::kEnter});
  // The text is converted to the code page a keyboard delivers before it is typed.
  hc().type(platform::to_oem(platform::utf8_to_ansi(hostile)));
  hc().keys({key::kEnter});
  answer('S');
  hc().checkpoint([&] {
    EXPECT_EQ(line(1), "01/01/2027  Año Nuevo");
    EXPECT_EQ(lines().size(), 4u);
    // Newest first, 20/09/2026 goes after 01/01/2027 and before 18/09/2026, so it is second of
    // four.
    EXPECT_EQ(line(2), "20/09/2026  " + hostile);
  });
  hc().keys({key::kEsc});
  open_list();
  Rows expected = kStored;
  // In the oldest-first order of the table it comes after 18/09/2026, at index 2.
  expected.insert(expected.begin() + 2, "20/09/2026 " + hostile);
  EXPECT_EQ(stored(), expected);
}

TEST_F(Holidays, DuplicateOrEmptyDateCannotBeLeft) {
  const auto still_on_date = [&] {
    // The date at row 9 is still highlighted and the description at row 10 is not, so focus never
    // left the date.
    EXPECT_EQ(hc().attr(9, 38), "+w/r"_color);
    EXPECT_EQ(hc().attr(10, 38), "w/n"_color);
  };
  // Enter on the empty date is refused first, and then a date that is already stored.
  hc().keys({key::kIns, key::kEnter});
  hc().checkpoint(still_on_date);
  hc().type("18092026");
  hc().keys({key::kEnter});
  expect_message("ADVERTENCIA: Fecha ya existe");
  hc().checkpoint(still_on_date);
  // The first Esc abandons the new holiday and the second closes the list.
  hc().keys({key::kEsc, key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStored);
}

TEST_F(Holidays, ChangingKeepsTheDateAndStoresOnlyWhenConfirmed) {
  hc().keys({key::kDown, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(8, 23, 11), "<Modificar>");
    EXPECT_EQ(hc().text(9, 38, 10), "18/09/2026");
  });
  hc().keys({key::kEnter});  // unchanged: nothing asked
  hc().keys({key::kEnter});
  // Nine letters plus six blanks are fifteen characters, the length of the old description, so its
  // rest is overwritten.
  hc().type("Dieciocho      ");
  hc().keys({key::kEnter});
  // Declining the save leaves both the list and the table as they were.
  answer('N');
  hc().checkpoint([&] { EXPECT_EQ(lines(), kListed); });
  hc().keys({key::kEnter});  // the cursor starts on the description: the date is fixed
  hc().type("Dieciocho      ");
  hc().keys({key::kEnter});
  answer('S');
  hc().checkpoint([&] { EXPECT_EQ(line(2), "18/09/2026  Dieciocho"); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{"01/05/2026 Día del Trabajo", "18/09/2026 Dieciocho", "01/01/2027 Año Nuevo"}));
}

// Another console deleted the holiday while this one edited its description: nothing comes
// back, and the list no longer shows it.
TEST_F(Holidays, AHolidayDeletedWhileEditedIsNotStoredAndTheListReadAgain) {
  hc().keys({key::kDown, key::kEnter});
  hc().type("Dieciocho      ");
  // The row is deleted over the suite's own connection after the description is typed and before
  // it is confirmed, as another console would do.
  hc().checkpoint([&] { run("delete from feriados_asignacion where fecha = '2026-09-18'"); });
  hc().keys({key::kEnter});
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Otro usuario modificó o eliminó este registro")); });
  hc().keys({key::kEnter});
  // The list was read again after the refusal, so the deleted row is gone.
  hc().checkpoint([&] { EXPECT_EQ(lines(), (Rows{kListed[0], kListed[2]})); });
  hc().keys({key::kDel});  // on a row that other console changed: refused, and read again
  // The update arrives between Del's prompt and its answer, so the row no longer matches what the
  // list read.
  hc().checkpoint([&] { run("update feriados_asignacion set descripcion = 'Año Nuevo 2027' where fecha = '2027-01-01'"); });
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Otro usuario modificó o eliminó este registro")); });
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(lines(), (Rows{"01/01/2027  Año Nuevo 2027", kListed[2]})); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{kStored[0], "01/01/2027 Año Nuevo 2027"}));
}

TEST_F(Holidays, DeletingAsksAndAFailedDeleteKeepsTheRow) {
  hc().keys({key::kDown, key::kDel});
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Confirma eliminar")); });
  answer('N');
  hc().keys({key::kDel});
  hc().checkpoint([&] {
    // The trigger is created after the first prompt is declined and before the second is answered,
    // so this delete fails with the trigger's message.
    run("create trigger feriados_fijos before delete on feriados_asignacion for each row"
        " signal sqlstate '45000' set message_text = 'Feriados bloqueados'");
  });
  answer('S');
  hc().checkpoint([&] {
    EXPECT_TRUE(on_screen("Error:"));
    EXPECT_TRUE(on_screen("Feriados bloqueados"));
  });
  hc().keys({key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(lines(), kListed);
    // The trigger is dropped while the list is open, so the next Del succeeds.
    run("drop trigger feriados_fijos");
  });
  hc().keys({key::kDel});
  answer('S');
  hc().checkpoint([&] { EXPECT_EQ(lines(), (Rows{kListed[0], kListed[2]})); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), (Rows{kStored[0], kStored[2]}));
}

TEST_F(Holidays, FailedInsertTellsTheServerAndChangesNothing) {
  // The trigger exists before the list opens, so only the insert fails, and the server's message
  // is shown.
  run("create trigger feriados_sin_nuevos before insert on feriados_asignacion for each row"
      " signal sqlstate '45000' set message_text = 'Sin feriados nuevos'");
  hc().keys({key::kIns});
  hc().type("20092026");
  hc().keys({key::kEnter});
  hc().type("Nuevo");
  hc().keys({key::kEnter});
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Sin feriados nuevos")); });
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(lines(), kListed); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStored);
}

TEST_F(Holidays, EnterAndDelOnAnEmptyListDoNothing) {
  // With the table renamed, reading the list fails with the server's message and the list comes up
  // empty. Enter and Del on that list must then neither prompt nor fail.
  run("alter table feriados_asignacion rename to feriados_fuera");
  expect_message("Error:Table '" + database_name() + ".feriados_asignacion' doesn't exist");
  hc().keys({key::kEnter, key::kDel});
  hc().checkpoint([&] {
    EXPECT_TRUE(lines().empty());
    // The table is renamed back before Esc, so stored() finds the original rows.
    run("alter table feriados_fuera rename to feriados_asignacion");
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored(), kStored);
}

TEST_F(Holidays, RefusedRightOpensNothing) {
  // This changes only the session's user. The editor refuses on opening and creates no scratch
  // files.
  log_in_as("jefe");
  expect_message("- Acceso no permitido -");
  open_list();
  EXPECT_TRUE(folder().reports().empty());
}

TEST_F(Holidays, ScratchTableThatCannotBeCreatedEndsTheProgram) {
  // Without the folder's temp directory the scratch table cannot be created. The test expects the
  // message and a thrown ProgramExit instead of a return.
  std::filesystem::remove_all(folder().path() / "temp");
  expect_message("ERROR: No se puede abrir archivo de FERIADOS");
  EXPECT_THROW(shifts::ABM_DEF_FERIADOS(), shell::ProgramExit);
}

}  // namespace
