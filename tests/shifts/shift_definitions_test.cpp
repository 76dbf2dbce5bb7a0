// The shift list, its search, the new-code prompt and the shift editor on the headless console
// against the suite database.
#include <cstdint>
#include <filesystem>

#include "attendance/day/time_text.h"
#include "db/server.h"
#include "shell/exit.h"
#include "shift_fixture.h"
#include "shifts/shift_definitions.h"
#include "shifts/weekly_hours.h"

namespace shifttest {
namespace {

using Rows = std::vector<std::string>;
using namespace platform::literals;

constexpr int kFirstLine = 7;  // under the heading (row 5) and its rule
// In description order, as the screen lists them; by code the same rows come DIA1, NOCH, RARO,
// which is the order stored() returns.
const Rows kListed = {"NOCH Noche", "RARO O'Higgins \\ 100% ñandú", "DIA1 Turno de día"};

// Reads the list's window and the form's fields off the headless console; inside a checkpoint each
// helper sees the screen at that point of the script.
class ShiftDefinitions : public ShiftTest {
 protected:
  // Keys and checkpoints are queued on hc() first, and ABM_DEF_TURNOS then consumes them in order;
  // the check after it fails if anything queued was left unread, so each test queues a closing Esc
  // before calling this.
  void open_list(bool selecting = false) {
    shifts::ABM_DEF_TURNOS(selecting);
    platformtest::expect_script_used_up(hc().script());
  }
  // One listed line, columns 29 to 73, trimmed: line(1) is row 7 and line(3) is row 9.
  std::string line(int n) { return platform::trim(hc().text(kFirstLine + n - 1, 29, 45)); }
  Rows lines() {
    Rows shown;
    // Stops at the first blank line or after 21 lines, so a gap in the window hides any lines
    // below it.
    for (int n = 1; n <= 21 && !line(n).empty(); ++n) shown.push_back(line(n));
    return shown;
  }
  // Ordered by code, not by description as on the screen.
  Rows stored() { return column(db::Sql("select concat(codi_turno, ' ', desc_turno) from turnos_definicion order by codi_turno")); }
  // Every column of a weekday of a stored shift, "S"/"N" for the flags.
  std::string stored_day(const std::string& code, const std::string& day) {
    const std::string statement_day = day;  // a suffix of the fixed list
    // The code goes in as a bound parameter; rows are numbered from 1.
    auto rows = server().Query(db::Sql("select * from turnos_definicion where codi_turno = ?", code));
    const db::Row row = rows.GetRow(1);
    const auto flag = [&](const std::string& name) { return row.FieldGet(name + statement_day).as_bool() ? "S" : "N"; };
    const auto time = [&](const std::string& name) { return row.FieldGet(name + statement_day).as_text(); };
    // Fields in the form's order for a day: Monday typed as 0800, 1300, 1400, 1700 with lunch
    // punched and not automatic gives S 08:00 13:00 14:00 17:00 S N.
    return std::string(flag("l_labora_")) + " " + time("hora_ent_fab_") + " " + time("hora_sal_col_") + " " +
           time("hora_ent_col_") + " " + time("hora_sal_fab_") + " " + flag("l_mar_col_") + " " + flag("l_mar_aut_");
  }
  std::string hours_shown() { return platform::trim(hc().text(9, 90, 6)); }
  // Whether the form's cursor is in the field at (row, col).
  bool editing(int row, int col) { return hc().attr(row, col) == "+w/r"_color; }
};

TEST_F(ShiftDefinitions, ListsByDescriptionInItsFrameAndErasesItsTableOnLeaving) {
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(4, 28, 1), "╔");
    EXPECT_EQ(hc().attr(4, 28), "+gr/bg"_color);
    // All 45 columns, padding included, so a shifted or wider heading fails.
    EXPECT_EQ(hc().text(5, 29, 45), "Cod. Descripción                             ");
    EXPECT_EQ(lines(), kListed);
    EXPECT_EQ(hc().attr(kFirstLine, 29), "+w/r"_color);
    EXPECT_EQ(hc().text(29, 30, 8), "Buscar:<");
    EXPECT_EQ(hc().text(29, 88, 1), ">");
    EXPECT_EQ(hc().text(31, 39, 40), " [\x18][\x19]   [\x1B] Seleccionar   [F8] Filtro ");
    EXPECT_TRUE(on_screen("[Enter] Buscar    [INS] Agregar    [Control+Enter] Modificar"));
    // Checked while the list is open; after Esc the folder must hold no reports.
    EXPECT_EQ(folder().reports().size(), 2u);
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_TRUE(folder().reports().empty());
}

TEST_F(ShiftDefinitions, SearchesByDescriptionPrefixAndFiltersWordsOrTheCode) {
  struct Case {
    const char* typed;
    int search_key;
    Rows listed;
  };
  // Enter looks for a description starting with the text in any case: tu finds Turno de día. F8
  // filters by words in any order or by the code: de turno matches Turno de día, dia1 the code
  // DIA1. A text with a quote and a comment marker finds nothing.
  const Case cases[] = {
      {"tu", key::kEnter, {"DIA1 Turno de día"}},
      {"o'h", key::kEnter, {"RARO O'Higgins \\ 100% ñandú"}},
      {"100%", key::kF8, {"RARO O'Higgins \\ 100% ñandú"}},
      {"dia1", key::kF8, {"DIA1 Turno de día"}},
      {"de turno", key::kF8, {"DIA1 Turno de día"}},
      {"x' or 1=1 --", key::kEnter, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    hc().type(c.typed);
    hc().keys({c.search_key});
    // Runs only when open_list below reaches it, after the search key has been handled.
    hc().checkpoint([&, c] {
      EXPECT_EQ(lines(), c.listed);
      // The count between the rule's dashes: (1) for one match, (0) for none.
      EXPECT_EQ(platform::trim(hc().text(28, 55, 8), "─"), "(" + std::to_string(c.listed.size()) + ")");
      EXPECT_EQ(hc().text(28, 80, 8), c.search_key == key::kF8 ? "(filtro)" : "────────");
    });
    // Each case leaves and reopens the list so the next one starts from all three rows.
    hc().keys({key::kEsc});
    open_list();
  }
  // F8 without a text does nothing; Enter on a searched text does nothing.
  hc().keys({key::kF8});
  hc().type("no");
  hc().keys({key::kEnter, key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(lines(), (Rows{"NOCH Noche"})); });
  hc().keys({key::kEsc});
  open_list();
  // None of the texts typed, the quoted one included, changed the table.
  EXPECT_EQ(stored().size(), 3u);
}

TEST_F(ShiftDefinitions, NewCodeMustHaveFourCharactersWithoutABlankAndBeNew) {
  const auto still_asking = [&] { EXPECT_EQ(hc().text(11, 41, 13), "Nuevo código:"); };
  hc().keys({key::kIns});
  hc().type("ABC");
  hc().keys({key::kEnter});
  hc().checkpoint(still_asking);
  hc().type(" ABC");
  hc().keys({key::kEnter});
  hc().checkpoint(still_asking);
  // Lower case matches the stored NOCH, so codes compare in upper case; only this refusal shows a
  // message.
  hc().type("noch");
  hc().keys({key::kEnter});
  expect_message("Código ya existe");
  hc().checkpoint(still_asking);
  hc().keys({key::kEsc});
  hc().checkpoint([&] {
    EXPECT_FALSE(on_screen("Nuevo código:"));
    EXPECT_EQ(lines(), kListed);
  });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored().size(), 3u);
}

TEST_F(ShiftDefinitions, NewShiftStoresItsWeekAndAHostileDescriptionUnchanged) {
  // 40 characters exactly, with quotes, a backslash, a percent sign and accents.
  const std::string hostile = "Turno \"Ñuñoa\" d'Ávila \\ 50% más: jueves!";
  // ASSERT ends the test if the single-byte form is not 40 bytes; UTF-8 spends two bytes on each
  // accented letter.
  ASSERT_EQ(platform::utf8_to_ansi(hostile).size(), 40u);
  hc().keys({key::kIns});
  hc().type("tard");
  hc().keys({key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(8, 19, 9), "<Agregar>");
    EXPECT_EQ(hc().text(9, 27, 4), "TARD");
    EXPECT_EQ(hc().text(12, 19, 16), "Lunes     (S/N):");
    EXPECT_EQ(hc().text(12, 36, 1), "S");
    EXPECT_EQ(hours_shown(), "00:00");
  });
  // Typed in the console's OEM form; the table must give it back unchanged, compared at the end in
  // UTF-8.
  hc().type(platform::utf8_to_oem(hostile));
  hc().keys({key::kEnter, key::kEnter});  // Monday is worked
  hc().type("0800");
  hc().keys({key::kEnter});
  hc().type("1300");
  hc().keys({key::kEnter});
  hc().type("1400");
  hc().keys({key::kEnter});
  hc().type("1700");
  hc().keys({key::kEnter, key::kEnter, key::kEnter});  // lunch punched, not automatic
  hc().checkpoint([&] {
    // 13:00 − 08:00 plus 17:00 − 14:00 is 05:00 + 03:00 = 08:00; the cursor now waits on Tuesday's
    // worked flag.
    EXPECT_EQ(hours_shown(), "08:00");
    EXPECT_TRUE(editing(13, 36));
  });
  hc().type("N");
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_TRUE(editing(14, 36)); });  // Tuesday's times are not entered
  hc().keys({key::kEnter});
  hc().type("0800");
  hc().keys({key::kEnter, key::kEnter});  // lunch start stays 00:00: the lunch end is skipped
  hc().checkpoint([&] { EXPECT_TRUE(editing(14, 68)); });
  // PgDn ends the form and S confirms storing it.
  hc().keys({key::kPgDn});
  answer('S');
  hc().checkpoint([&] {
    // Under the bar, with the rows above it still shown: the window stays full.
    EXPECT_EQ(lines(), (Rows{kListed[0], kListed[1], "TARD " + hostile, kListed[2]}));
    // The new row sorts between O'Higgins and Turno de día and is highlighted as the third line.
    EXPECT_EQ(hc().attr(kFirstLine + 2, 29), "+w/r"_color);
  });
  hc().keys({key::kCtrlPgUp});
  hc().checkpoint([&] { EXPECT_EQ(lines(), (Rows{kListed[0], kListed[1], "TARD " + hostile, kListed[2]})); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(column(db::Sql("select desc_turno from turnos_definicion where codi_turno = 'TARD'")), Rows{hostile});
  EXPECT_EQ(stored_day("TARD", "lun"), "S 08:00 13:00 14:00 17:00 S N");
  // Tuesday, not worked, keeps 00:00; Sunday, never edited, holds the form's defaults: worked,
  // 00:00 times, lunch punched, not automatic.
  EXPECT_EQ(stored_day("TARD", "mar"), "N 00:00 00:00 00:00 00:00 S N");
  EXPECT_EQ(stored_day("TARD", "mie"), "S 08:00 00:00 00:00 00:00 S N");
  EXPECT_EQ(stored_day("TARD", "dom"), "S 00:00 00:00 00:00 00:00 S N");
}

TEST_F(ShiftDefinitions, ANonWorkedDayKeepsItsStoredTimesAndOnlyAConfirmedChangeIsStored) {
  // Ctrl+PgDn reaches the last line, DIA1, and Ctrl+Enter opens it for change.
  hc().keys({key::kCtrlPgDn, key::kCtrlEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(8, 19, 11), "<Modificar>");
    EXPECT_EQ(hc().text(13, 41, 5), "08:00");
  });
  // Enter keeps the description, N marks Monday not worked, and the store is refused with N.
  hc().keys({key::kEnter});
  hc().type("N");
  hc().keys({key::kPgDn});
  answer('N');
  // The same change, now confirmed.
  hc().keys({key::kCtrlEnter, key::kEnter});
  hc().type("N");
  hc().keys({key::kPgDn});
  answer('S');
  hc().keys({key::kCtrlEnter, key::kPgDn});  // unchanged: nothing asked
  hc().keys({key::kEsc});
  open_list();
  // Monday is no longer worked but keeps its stored times, unlike a new shift's non-worked day.
  EXPECT_EQ(stored_day("DIA1", "lun"), "N 08:00 13:00 14:00 17:00 S N");
  EXPECT_EQ(stored_day("DIA1", "mar"), "S 08:00 13:00 14:00 17:00 S S");
}

// Another console renamed the shift while this one changed a day: nothing is overwritten, and
// the list is read again.
TEST_F(ShiftDefinitions, AShiftChangedMeanwhileIsNotOverwrittenAndTheListReadAgain) {
  hc().keys({key::kCtrlPgDn, key::kCtrlEnter, key::kEnter});
  hc().type("N");
  // The other console's rename runs while the form is still open, between the N and the PgDn.
  hc().checkpoint([&] { run("update turnos_definicion set desc_turno = 'Turno diurno' where codi_turno = 'DIA1'"); });
  hc().keys({key::kPgDn});
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Otro usuario modificó o eliminó este registro")); });
  hc().keys({key::kEnter});
  // After Enter the list is read again and shows the other console's description.
  hc().checkpoint([&] { EXPECT_EQ(lines(), (Rows{"NOCH Noche", "RARO O'Higgins \\ 100% ñandú", "DIA1 Turno diurno"})); });
  hc().keys({key::kEsc});
  open_list();
  // Monday is still worked: the refused change stored nothing.
  EXPECT_EQ(stored_day("DIA1", "lun"), "S 08:00 13:00 14:00 17:00 S N");
}

TEST_F(ShiftDefinitions, WeeklyHoursCountNightsAcrossMidnightAndDoNotWrapAtADay) {
  struct Case {
    shifts::ShiftDay day;
    const char* hours;
  };
  // A night 22:00 to 02:00 and 02:30 to 06:00 counts 04:00 + 03:30 = 07:30 across midnight; a
  // lunch starting at the entry counts 00:00 + 04:00; a day not worked counts nothing whatever its
  // times.
  const Case days[] = {
      {{true, "08:00", "13:00", "14:00", "17:00", true, false}, "08:00"},
      {{true, "22:00", "02:00", "02:30", "06:00", true, false}, "07:30"},
      {{true, "08:00", "08:00", "08:00", "12:00", false, false}, "04:00"},
      {{false, "08:00", "13:00", "14:00", "17:00", true, false}, "00:00"},
  };
  for (const Case& c : days) {
    SCOPED_TRACE(c.hours);
    std::array<shifts::ShiftDay, shifts::kWeekdays> week;
    for (auto& day : week) day.worked = false;
    week[3] = c.day;
    EXPECT_EQ(shifts::weekly_hours(server(), week), c.hours);
  }
  std::array<shifts::ShiftDay, shifts::kWeekdays> six_nights;
  six_nights.fill(days[1].day);
  six_nights[6].worked = false;
  // Six nights of 07:30 make 45:00, past a day and not wrapped to 21:00.
  EXPECT_EQ(shifts::weekly_hours(server(), six_nights), "45:00");

  hc().keys({key::kCtrlEnter});  // on Noche
  hc().checkpoint([&] { EXPECT_EQ(hours_shown(), "45:00"); });
  // One Esc leaves the form, the other the list.
  hc().keys({key::kEsc, key::kEsc});
  open_list();
}

// The week's sum as the server's thirteen additions give it, one statement each.
std::string weekly_hours_one_by_one(db::Server& server, const std::array<shifts::ShiftDay, shifts::kWeekdays>& days) {
  std::string week;
  for (int day = 0; day < shifts::kWeekdays; ++day) {
    const shifts::ShiftDay& d = days[day];
    // A day not worked still costs one addition, so seven daily sums and six that join them make
    // thirteen.
    const std::string total = d.worked ? attendance::SUMATIEMPO(server, shifts::elapsed(d.entry, d.lunch_out),
                                                                shifts::elapsed(d.lunch_in, d.exit))
                                       : attendance::SUMATIEMPO(server, "00:00", "00:00");
    // An empty answer means the server read no time, and the whole week is then empty.
    if (total.empty()) return {};
    week = day == 0 ? total : attendance::SUMATIEMPO(server, week, total);
    if (week.empty()) return {};
  }
  return week;
}

// The form shows the week's hours as the cursor enters a field: worked out here when every
// elapsed time is a sum of the server's own form, else in one statement, and either way what the
// thirteen additions give (over 100 hours, and for times no form would accept, stored by others).
TEST_F(ShiftDefinitions, WeeklyHoursAskTheServerOnlyForTimesItMustRead) {
  struct Case {
    const char* name;
    shifts::ShiftDay day;  // of six days of the week
    const char* hours;
    int statements;
  };
  // The server reads "00:-30" as no time at all, and "-76:-39" as no time: the week is empty.
  const Case cases[] = {
      {"day shift", {true, "08:00", "13:00", "14:00", "17:00", true, false}, "48:00", 0},
      {"whole days", {true, "00:00", "23:59", "00:00", "23:59", true, false}, "287:48", 0},
      {"hours beyond a day", {true, "00:00", "99:99", "00:00", "00:00", true, false}, "603:54", 0},
      {"signed times", {true, "-1:00", "13:00", "14:-5", "17:00", true, false}, "102:30", 0},
      {"minutes below zero", {true, "99:99", "76:09", "14:00", "17:00", true, false}, "18:00", 1},
      {"time after the lunch", {true, "99:99", "00:00", "08:00", "17:00", true, false}, "", 1},
      {"exit far before the lunch", {true, "08:00", "13:00", "99:99", "-9:-9", true, false}, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<shifts::ShiftDay, shifts::kWeekdays> week;
    week.fill(c.day);
    week[6].worked = false;
    // Computed before the count is taken, so the reference's own statements are not counted.
    const std::string expected = weekly_hours_one_by_one(server(), week);
    const auto sent = server().statements_sent();
    EXPECT_EQ(shifts::weekly_hours(server(), week), expected);
    // Zero where weekly_hours works the week out itself, one where it must ask the server.
    EXPECT_EQ(server().statements_sent() - sent, static_cast<std::uint64_t>(c.statements));
    EXPECT_EQ(shifts::weekly_hours_on_server(server(), week), expected);
    EXPECT_FALSE(server().NetErr());
    // Six day shifts make 6 × 08:00 = 48:00; six whole days make 6 × (23:59 + 23:59) = 287:48.
    EXPECT_EQ(expected, c.hours);
  }
}

TEST_F(ShiftDefinitions, WithoutTheConfigurationRightTheShiftIsOnlyShown) {
  // jefe lacks the configuration right in the fixture.
  log_in_as("jefe");
  hc().keys({key::kIns});
  expect_message("- Acceso no permitido -");
  // The shift is only shown: its times but no week's hours, waiting for a key.
  hc().keys({key::kCtrlEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(9, 46, 5), "Noche");
    EXPECT_EQ(hc().text(12, 41, 5), "22:00");
    EXPECT_EQ(hours_shown(), "");
    EXPECT_TRUE(on_screen("Pulse una tecla para continuar..."));
  });
  hc().type("X");
  hc().checkpoint([&] { EXPECT_FALSE(on_screen("Pulse una tecla para continuar...")); });
  hc().keys({key::kEsc});
  open_list();
  EXPECT_EQ(stored_day("NOCH", "lun"), "S 22:00 02:00 02:30 06:00 S N");
}

TEST_F(ShiftDefinitions, InSelectionModeLeftTypesTheCodeIntoTheCallingField) {
  // Down moves to RARO and Left selects it.
  hc().keys({key::kDown, key::kLeft});
  open_list(true);
  auto& con = hc().console();
  std::vector<int> typed;
  // Drains the keys the list put back for the calling field.
  for (int k = con.poll_key(); k != key::kNone; k = con.poll_key()) typed.push_back(k);
  EXPECT_EQ(typed, (std::vector<int>{key::kHome, 'R', 'A', 'R', 'O', key::kEnter}));

  hc().keys({key::kLeft, key::kEsc});  // outside selection mode Left does nothing
  open_list();
  EXPECT_EQ(con.poll_key(), key::kNone);
}

TEST_F(ShiftDefinitions, AFailedInsertOrUpdateTellsTheServerAndChangesNothing) {
  // Triggers make every insert and update of the table fail with their own message; the fixture's
  // setup drops them again.
  run("create trigger turnos_sin_nuevos before insert on turnos_definicion for each row"
      " signal sqlstate '45000' set message_text = 'Sin turnos nuevos';"
      "create trigger turnos_fijos before update on turnos_definicion for each row"
      " signal sqlstate '45000' set message_text = 'Turnos bloqueados'");
  hc().keys({key::kIns});
  hc().type("TARD");
  hc().keys({key::kEnter});
  hc().type("Tarde");
  hc().keys({key::kPgDn});
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Sin turnos nuevos")); });
  hc().keys({key::kEnter});
  // Ctrl+Enter on Noche, a new description, and the update fails the same way.
  hc().keys({key::kCtrlEnter});
  hc().type("Nocturno");
  hc().keys({key::kPgDn});
  answer('S');
  hc().checkpoint([&] { EXPECT_TRUE(on_screen("Turnos bloqueados")); });
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(lines(), kListed); });
  hc().keys({key::kEsc});
  open_list();
  // Nothing was stored by either attempt.
  EXPECT_EQ(stored(), (Rows{"DIA1 Turno de día", "NOCH Noche", "RARO O'Higgins \\ 100% ñandú"}));
}

TEST_F(ShiftDefinitions, FailedReadsLeaveTheListAsItIs) {
  // NOCH is deleted while the list still shows it.
  hc().checkpoint([&] { run("delete from turnos_definicion where codi_turno = 'NOCH'"); });
  hc().keys({key::kCtrlEnter});  // the shift vanished meanwhile
  expect_message("Error en base de datos...");
  // With the table renamed, reading RARO shows the server's own error text.
  hc().checkpoint([&] { run("alter table turnos_definicion rename to turnos_fuera"); });
  hc().keys({key::kDown, key::kCtrlEnter});
  expect_message("Error:Table '" + database_name() + ".turnos_definicion' doesn't exist");
  // The list keeps NOCH as it was; the table is named back before leaving.
  hc().checkpoint([&] {
    EXPECT_EQ(lines(), kListed);
    run("alter table turnos_fuera rename to turnos_definicion");
  });
  hc().keys({key::kEsc});
  open_list();

  // Renamed before the list opens: its first read fails and it opens empty.
  run("alter table turnos_definicion rename to turnos_fuera");
  expect_message("Error:Table '" + database_name() + ".turnos_definicion' doesn't exist");
  hc().checkpoint([&] {
    EXPECT_TRUE(lines().empty());
    run("alter table turnos_fuera rename to turnos_definicion");
  });
  hc().keys({key::kEsc});
  open_list();
}

TEST_F(ShiftDefinitions, ScratchTableThatCannotBeCreatedEndsTheProgram) {
  // Without its temp folder the scratch table cannot be created.
  std::filesystem::remove_all(folder().path() / "temp");
  expect_message("ERROR: No se puede abrir archivo de definición de turnos");
  EXPECT_THROW(shifts::ABM_DEF_TURNOS(false), shell::ProgramExit);
}

}  // namespace
}  // namespace shifttest
