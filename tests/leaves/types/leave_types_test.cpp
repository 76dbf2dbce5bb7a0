// The leave-type list, its editor and code prompt, and its selection mode under F1.
#include <gtest/gtest.h>

#include "leaves/assignments/leave_assignments.h"
#include "leaves/assignments/leave_fixture.h"
#include "leaves/types/leave_types.h"
#include "platform/console/console.h"
#include "shell/main_program.h"

namespace {

using namespace leavestest;
using namespace platform::literals;

// Drives the leave-type screen through scripted keys: each test queues keys and checkpoints on
// hc(), then open_list runs ABM_DEF_PERMISOS, which consumes them, and checks that no key is left
// over. Checkpoints read the list back from the screen through type_line, while types reads
// permisos_definicion straight from the database. A test can therefore compare what was shown with
// what was stored. A test that ends with kTypes unchanged shows that a refused or denied edit
// wrote nothing.
class LeaveTypes : public LeaveTest {
 protected:
  // The screen only runs here, so the keys queued before this call are what it reads, and a key
  // left unused fails the test.
  void open_list(bool selecting = false) {
    leaves::ABM_DEF_PERMISOS(selecting);
    platformtest::expect_script_used_up(hc().script());
  }
  // Line n of the list (1 = the first type).
  std::string type_line(int n) { return platform::trim_right(hc().text(6 + n, 29, 45)); }
  Rows type_lines() {
    Rows shown;
    for (int n = 1; n <= 20 && !type_line(n).empty(); ++n) shown.push_back(type_line(n));
    return shown;
  }
  void search(const std::string& text, int with) {
    // Del empties the search field first, so each search starts from nothing; the text is sent in
    // the console's OEM code page so accented letters reach the field as typed.
    hc().keys({key::kDel});
    hc().type(platform::utf8_to_oem(text));
    hc().keys({with});
  }
  void expect_lines(const Rows& expected) {
    hc().checkpoint([this, expected] { EXPECT_EQ(type_lines(), expected); });
  }
  Rows types() {
    // Joins code, description and paid flag with single blanks, in code order, so "MEDI Licencia
    // médica 1" stands for one row with pay.
    auto rows = server().Query(db::Sql(
        "select concat(codi_permiso, ' ', desc_permiso, ' ', l_goce_sueldo) as t from permisos_definicion order by codi_permiso"));
    Rows out;
    for (long n = 1; n <= rows.LastRec(); ++n)
      out.push_back(platform::ansi_to_utf8(platform::trim_right(rows.GetRow(n).FieldGet("t").as_text())));
    return out;
  }
  const Rows kTypes = {"MEDI Licencia médica 1", "PERS Permiso personal 0", "VACP Vacaciones 1"};
};

TEST_F(LeaveTypes, SearchesByPrefixAndByWordsWhateverIsTyped) {
  expect_lines({"MEDI Licencia médica", "PERS Permiso personal", "VACP Vacaciones"});
  search("VAC", key::kF8);  // one word: the code or the description
  expect_lines({"VACP Vacaciones"});
  search("personal permiso", key::kF8);  // several words, in any order
  expect_lines({"PERS Permiso personal"});
  search("lic", key::kEnter);
  expect_lines({"MEDI Licencia médica"});
  // Quotes, a backslash, a percent sign and SQL-like text must each be matched as plain text: no
  // error on screen and an empty list, since no type contains them.
  for (const char* hostile : {"O'Brien \" \\", "ñandú%", "') or ('1'='1"}) {
    search(hostile, key::kF8);
    hc().checkpoint([&] {
      EXPECT_FALSE(on_screen("Error:"));
      EXPECT_EQ(type_lines(), Rows{});
    });
  }
  hc().keys({key::kLeft, key::kEsc});  // Left outside selection mode does nothing
  open_list();
}

TEST_F(LeaveTypes, ANewCodeIsFourCharactersNoTypeHas) {
  hc().keys({key::kIns});
  // Two letters are too short: after Enter the highlight stays on the code field at row 11.
  hc().type("ab");
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(hc().attr(11, 55), "+w/r"_color); });
  hc().keys({key::kHome});
  // Typed in lower case, the code still matches VACP, so the prompt refuses it as an existing
  // code.
  hc().type("vacp");
  hc().keys({key::kEnter});
  expect_message("Código ya existe");
  hc().keys({key::kEsc, key::kEsc});
  open_list();
  EXPECT_EQ(types(), kTypes);
}

TEST_F(LeaveTypes, TheFormRefusesBlankDescriptionsAndPaidFlagsOtherThanSOrN) {
  hc().keys({key::kIns});
  hc().type("duel");
  hc().checkpoint([&] { EXPECT_EQ(hc().text(11, 41, 18), "Nuevo código: DUEL"); });  // a blank before the field
  // The first Enter accepts the code; the second, on a description of blanks only, is refused and
  // leaves the cursor on that field.
  hc().keys({key::kEnter, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(8, 23, 9), "<Agregar>");
    EXPECT_EQ(hc().text(9, 23, 12), "Codigo: DUEL");
    EXPECT_EQ(hc().attr(9, 31), "w/n"_color);  // a field never entered, as the shift editor shows its code
    EXPECT_EQ(hc().attr(10, 36), "+w/r"_color);  // blanks only: still on the description
  });
  hc().type(platform::utf8_to_oem("Duelo por fallecimiento, año"));
  hc().keys({key::kEnter});
  // X is neither S nor N, so Enter keeps the cursor on the paid flag at row 12.
  hc().type("X");
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(hc().attr(12, 49), "+w/r"_color); });
  hc().type("s");
  hc().checkpoint([&] { EXPECT_EQ(hc().text(12, 49, 1), "S"); });
  hc().keys({key::kEnter});
  // The S answer confirms the save; the new row gets paid flag 1 and, with code DUEL, sorts before
  // MEDI.
  answer('S');
  hc().checkpoint([&] { EXPECT_EQ(type_lines()[0], "DUEL Duelo por fallecimiento, año"); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(types(), (Rows{"DUEL Duelo por fallecimiento, año 1", kTypes[0], kTypes[1], kTypes[2]}));
}

TEST_F(LeaveTypes, WithoutTheConfigurationRightTypesAreOnlyShown) {
  // For a user without the configuration right, Ins is refused with a message, while Ctrl+Enter
  // still opens the form to show MEDI's description; the typed x is the key that closes it.
  log_in_as("otro");
  hc().keys({key::kIns});
  expect_message("- Acceso no permitido -");
  hc().keys({key::kCtrlEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(10, 36, 20), "Licencia médica     ");
    EXPECT_TRUE(on_screen("Pulse una tecla para continuar..."));
  });
  hc().type("x");
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(types(), kTypes);
}

TEST_F(LeaveTypes, F1OnTheLeaveCodeOffersTheTypesAndLeftChoosesOne) {
  shell::Screens screens;
  screens.ABM_DEF_PERMISOS = leaves::ABM_DEF_PERMISOS;
  // F1 is bound to help only for this test and handed the screen it may offer; it is unbound at
  // the end so later tests do not inherit it.
  platform::console().bind_key(key::kF1, [&screens](const platform::KeyContext& context) {
    shell::F1_HELP(context.routine, context.line, context.field, screens);
  });
  // Ins starts a new assignment and F1 on its leave-code field opens the types list in selection
  // mode; Down moves to PERS and Left picks it.
  hc().keys({key::kIns, key::kF1});
  hc().checkpoint([&] { EXPECT_EQ(type_line(1), "MEDI Licencia médica"); });
  hc().keys({key::kDown, key::kLeft});
  // The code arrives in the field and is confirmed: the cursor is on the start date.
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(9, 32, 4), "PERS");
    EXPECT_EQ(hc().attr(11, 40), "+w/r"_color);
  });
  hc().keys({key::kEsc, key::kEsc});
  // Running the assignment screen here is what consumes the keys queued above.
  leaves::ABM_ASIG_PERMISOS(kRut, "K", "Ana"_oem);
  platformtest::expect_script_used_up(hc().script());
  platform::console().unbind_key(key::kF1);
}

}  // namespace
