// The leave report window on the headless console, over leave types and assignments loaded into
// the suite's database: its layout, the period modes, the type list and the words, the grid's
// double-click, the export, and what a failing statement shows.
#include "leaves/report/leave_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "platform/files_test_folder.h"
#include "platform/screen_reading.h"
#include "platform/text/trim.h"
#include "platform/window/xlsx_reading.h"
#include "shell/shell_database.h"

namespace {

namespace key = platform::key;
namespace fs = std::filesystem;

constexpr int kFirstGridRow = 8;  // under the headings on row 7
constexpr int kNameCol = 60;      // where the "Operario" column starts

// The leave types and assignments are loaded once for the whole suite. They include one leave of
// an unknown employee (99999999) and one of an unknown type (XXXX), which no listing shows.
class LeaveReportTest : public shelltest::ShellDatabaseTest {
 protected:
  static void SetUpTestSuite() {
    ShellDatabaseTest::SetUpTestSuite();
    // Without a database there is nothing to load.
    if (!ready()) return;
    run(R"(
      insert into permisos_definicion (codi_permiso, desc_permiso) values
        ('VACP', 'Vacaciones'), ('LMED', 'Licencia médica'), ('PERS', 'Permiso personal');
      insert into operario (rut, nom_oper) values
        ('11111111', 'ROJAS SOTO ANA'), ('22222222', 'ANA MARIA ROJO'), ('33333333', 'MUÑOZ PEÑA JOSÉ'),
        ('44444444', 'ANA LÓPEZ DÍAZ');
      insert into permisos_asignacion (rut, fecha_inicio, hora_inicio, fecha_fin, hora_fin, codi_permiso,
                                       observaciones, usuario) values
        ('33333333', '2026-01-20', '08:00', '2026-02-10', '18:00', 'LMED', 'Reposo "absoluto"; ver certificado', 'admin'),
        ('33333333', '2026-01-01', '00:00', '2026-03-31', '00:00', 'VACP', '', 'admin'),
        ('11111111', '2026-02-05', '09:00', '2026-02-06', '14:00', 'PERS', 'Trámite en notaría\r\nRegresa a las 14:00', 'jperez'),
        ('22222222', '2026-02-16', '00:00', '2026-02-27', '00:00', 'VACP', '', 'admin'),
        ('44444444', '2026-02-10', '00:00', '2026-02-10', '23:59', 'PERS', '', 'admin'),
        ('99999999', '2026-02-03', '00:00', '2026-02-04', '00:00', 'VACP', 'sin empleado', 'admin'),
        ('44444444', '2026-02-12', '00:00', '2026-02-12', '00:00', 'XXXX', 'sin tipo', 'admin');
    )");
  }

  void SetUp() override {
    ShellDatabaseTest::SetUp();
    // 15/03/2026 at 09:00, given as seconds since midnight (9 × 3600).
    hc().clock().set(platform::Date::ymd(2026, 3, 15), 9 * 3600);
    // The export's files go to this test's folder; the trailing slash is there because the path is
    // used as a prefix.
    shell::session().CARPETA_TEMP = folder_.path() + "/";
  }

  // The grid's rows as "start date name", until the first blank row.
  std::vector<std::string> listed() {
    std::vector<std::string> rows;
    // The grid rows run from kFirstGridRow to row 34. Listing stops at the first row with no start
    // date.
    for (int row = kFirstGridRow; row <= 34; ++row) {
      const std::string start = platform::trim(hc().text(row, 1, 11));
      if (start.empty()) break;
      // 30 columns from kNameCol hold the employee's name.
      rows.push_back(start + " " + platform::trim(hc().text(row, kNameCol, 30)));
    }
    return rows;
  }

  // Types a date into the focused date picker and goes on to the next control.
  void type_date(const std::string& digits) {
    // Home puts the cursor at the picker's start, so digits without separators fill it: "01022026"
    // is 01/02/2026.
    hc().keys({key::kHome});
    hc().type(digits);
    hc().keys({key::kTab});
  }

  // From the grid, which has the focus after a search: February 2026 as the period, then on to
  // the text box.
  void february() {
    hc().keys({key::kTab});
    type_date("01022026");
    type_date("28022026");
    // After the second date, one more Tab reaches the employee text box.
    hc().keys({key::kTab});
  }

  // The text of every box line on the screen, joined.
  std::string box_text() {
    std::string text;
    // Every row is joined with blanks so that a message wrapped over several box lines can be
    // found as one string.
    for (int row = 0; row < platform::kScreenRows; ++row) text += platformtest::boxed_text(hc(), row) + " ";
    return text;
  }

  platform::testing::TestFolder folder_;
};

// In ordinary mode, the 20/01 leave counts because it ends on 10/02, while the vacation from 01/01
// to 31/03 neither starts nor ends in February.
const std::vector<std::string> kFebruaryOrdinary = {"20/01/2026 MUÑOZ PEÑA JOSÉ", "05/02/2026 ROJAS SOTO ANA",
                                                    "10/02/2026 ANA LÓPEZ DÍAZ", "16/02/2026 ANA MARIA ROJO"};

TEST_F(LeaveReportTest, OpensOnItsInitialPeriodWithEveryTypeAndShowsItsControlsInPlace) {
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(0, 0, 25), " [■] Informe de Permisos ");
    EXPECT_EQ(hc().text(2, 1, 19), "│Desde 01/01/2026  ");  // 60 days before 15/03: January
    EXPECT_EQ(hc().text(4, 1, 19), "│Hasta 31/12/2026  ");
    EXPECT_EQ(hc().text(2, 20, 30), "Permiso  TODOS" + std::string(16, ' '));
    EXPECT_EQ(hc().text(4, 20, 9), "Operario ");
    EXPECT_EQ(hc().attr(4, 29), platform::Attr(4, 15));  // the text box's red
    EXPECT_EQ(hc().text(3, 54, 23), std::string(" Planilla ") + "   " + "  Buscar  ");
    EXPECT_EQ(hc().text(5, 54, 13), "[ ] Estricto ");
    // Pads each heading to its column's width; the widths 12 + 12 + 25 + 10 + 31 + 3 make the 93
    // columns read.
    auto column = [](std::string text, std::size_t width) { return text.append(width - text.size(), ' '); };
    EXPECT_EQ(hc().text(7, 1, 93), column("Inicio", 12) + column("Final", 12) + column("Permiso", 25) +
                                       column("Ingresado", 10) + column("Operario", 31) + column("*", 3));
    // Every leave of 2026 that has its employee and its type, by start date; the grid has the focus.
    EXPECT_EQ(listed(), (std::vector<std::string>{"01/01/2026 MUÑOZ PEÑA JOSÉ", "20/01/2026 MUÑOZ PEÑA JOSÉ",
                                                  "05/02/2026 ROJAS SOTO ANA", "10/02/2026 ANA LÓPEZ DÍAZ",
                                                  "16/02/2026 ANA MARIA ROJO"}));
    // The second grid row is the 20/01 medical leave, showing its type name and the user who
    // entered it.
    EXPECT_EQ(hc().text(kFirstGridRow + 1, 25, 16), "Licencia médica ");
    EXPECT_EQ(hc().text(kFirstGridRow + 1, 50, 6), "admin ");
  });
  // The keys are scripted first; INFORME_PERMISOS then runs the window, consuming them and the
  // checkpoints in order.
  hc().keys({key::kEsc});
  leaves::INFORME_PERMISOS();
}

TEST_F(LeaveReportTest, OrdinaryModeListsLeavesThatStartOrEndInThePeriodStrictModeOnlyThoseInside) {
  february();
  hc().keys({key::kEnter});  // Enter in the text box searches
  hc().checkpoint([&] { EXPECT_EQ(listed(), kFebruaryOrdinary); });
  // Two Shift+Tabs go back from the text box to Estricto, Space ticks it, and Tab and Enter press
  // Buscar.
  hc().keys({key::kShiftTab, key::kShiftTab, key::kSpace, key::kTab, key::kEnter});  // Estricto, Buscar
  hc().checkpoint([&] {
    // Strict mode drops the 20/01 leave, which starts before February.
    EXPECT_EQ(listed(), (std::vector<std::string>{"05/02/2026 ROJAS SOTO ANA", "10/02/2026 ANA LÓPEZ DÍAZ",
                                                  "16/02/2026 ANA MARIA ROJO"}));
  });
  hc().keys({key::kEsc});
  leaves::INFORME_PERMISOS();
}

TEST_F(LeaveReportTest, WordsMustAllOccurInTheNameInAnyOrder) {
  const struct {
    const char* words;
    std::vector<std::string> names;
  } cases[] = {
      {"ANA ROJ", {"05/02/2026 ROJAS SOTO ANA", "16/02/2026 ANA MARIA ROJO"}},
      {"roj ana", {"05/02/2026 ROJAS SOTO ANA", "16/02/2026 ANA MARIA ROJO"}},
      {"ANA  ROJ", {"05/02/2026 ROJAS SOTO ANA", "16/02/2026 ANA MARIA ROJO"}},  // the empty word matches all
      {"PEÑA", {"20/01/2026 MUÑOZ PEÑA JOSÉ"}},
      {"ZZZ", {}},
  };
  for (const auto& c : cases) {
    february();
    // The words are typed as OEM text, as the console receives them.
    hc().type(platform::utf8_to_oem(c.words));
    hc().keys({key::kEnter});
    hc().checkpoint([&] { EXPECT_EQ(listed(), c.names) << c.words; });
    hc().keys({key::kEsc});
    // Each case runs the window afresh, so no words remain in the box from the case before.
    leaves::INFORME_PERMISOS();
  }
}

TEST_F(LeaveReportTest, ChangingTheTypeSearchesAtOnceAndTodosTakesTheConditionAway) {
  february();
  // From the text box back to the list: Down picks "Licencia médica", then "Permiso personal".
  hc().keys({key::kShiftTab, key::kDown});
  hc().checkpoint([&] { EXPECT_EQ(listed(), std::vector<std::string>{"20/01/2026 MUÑOZ PEÑA JOSÉ"}); });
  // After the search the grid has the focus; five Shift+Tabs bring it back to the type list.
  hc().keys({key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kDown});
  hc().checkpoint([&] {
    EXPECT_EQ(listed(), (std::vector<std::string>{"05/02/2026 ROJAS SOTO ANA", "10/02/2026 ANA LÓPEZ DÍAZ"}));
  });
  hc().keys({key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kHome});
  hc().checkpoint([&] { EXPECT_EQ(listed(), kFebruaryOrdinary); });
  hc().keys({key::kEsc});
  leaves::INFORME_PERMISOS();
}

TEST_F(LeaveReportTest, DoubleClickShowsTheObservationsOfTheSelectedRowInFull) {
  february();
  hc().keys({key::kEnter, key::kEnter});  // search; Enter on the grid with no row selected shows nothing
  hc().checkpoint([&] { EXPECT_FALSE(platformtest::shows(hc(), "Información")); });
  // Down selects the first row, the 20/01 medical leave, whose observations the box shows.
  hc().keys({key::kDown, key::kEnter});
  hc().checkpoint([&] { EXPECT_NE(box_text().find("Reposo \"absoluto\"; ver certificado"), std::string::npos) << box_text(); });
  // Enter dismisses that box; the double-click on the second grid row selects 05/02, whose
  // CRLF-split observations show as two lines.
  hc().keys({key::kEnter, key::double_click(kFirstGridRow + 1, 40)});
  hc().checkpoint([&] {
    EXPECT_TRUE(platformtest::shows(hc(), "Trámite en notaría"));
    EXPECT_TRUE(platformtest::shows(hc(), "Regresa a las 14:00"));
  });
  hc().keys({key::kEnter, key::kEsc});
  leaves::INFORME_PERMISOS();
}

TEST_F(LeaveReportTest, PlanillaExportsEveryRowOrTheHeadingsAloneOfAnEmptyGrid) {
  const std::string opener = folder_.path("abrir.sh");
  // The opener appends each path it is given on its own line, so both exports can be read back in
  // order.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << folder_.path("abiertos.txt") << "'\n";
  ::chmod(opener.c_str(), 0755);
  february();
  hc().keys({key::kEnter, key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kEnter});  // Planilla
  hc().keys({key::kShiftTab});
  hc().type("ZZZ");
  // ZZZ matches no name, so the grid is empty before the second Planilla.
  hc().keys({key::kEnter, key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kEnter, key::kEsc});
  leaves::INFORME_PERMISOS({opener});

  std::ifstream opened(folder_.path("abiertos.txt"));
  std::string first, second;
  std::getline(opened, first);
  std::getline(opened, second);
  // The second line proves the empty grid was exported too.
  ASSERT_FALSE(second.empty());
  const auto full = platformtest::sheet_cells(first);
  EXPECT_EQ(full.at("A4").text, "Inicio");
  EXPECT_TRUE(full.at("F4").styled);
  EXPECT_EQ(full.at("A6").text, "20/01/2026  08:00");
  EXPECT_EQ(full.at("B6").text, "10/02/2026  18:00");
  EXPECT_EQ(full.at("C6").text, "Licencia médica");
  EXPECT_EQ(full.at("E6").text, "MUÑOZ PEÑA JOSÉ");
  EXPECT_EQ(full.at("F6").text, "Reposo \"absoluto\"; ver certificado");
  // The CRLF in the stored observation becomes a single newline in the cell.
  EXPECT_EQ(full.at("F7").text, "Trámite en notaría\nRegresa a las 14:00");
  EXPECT_EQ(full.at("E9").text, "ANA MARIA ROJO");
  // The four February rows fill rows 6 to 9, so nothing is written to row 10.
  EXPECT_FALSE(full.count("A10"));
  const auto empty = platformtest::sheet_cells(second);
  // The empty export holds six cells, the heading row alone.
  EXPECT_EQ(empty.size(), 6u);
  EXPECT_EQ(empty.at("D4").text, "Ingresado por");
}

TEST_F(LeaveReportTest, AFailingSearchSaysSoAndLeavesTheGridEmpty) {
  // The failing search shows its error as soon as the window opens. The table is renamed back only
  // after the window has run.
  run("rename table operario to operario_fuera");
  hc().checkpoint([&] { EXPECT_NE(box_text().find("Error:"), std::string::npos) << box_text(); });
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_TRUE(listed().empty()); });
  hc().keys({key::kEsc});
  leaves::INFORME_PERMISOS();
  run("rename table operario_fuera to operario");
}

TEST_F(LeaveReportTest, AFailingTypeListLeavesTodosAlone) {
  run("rename table permisos_definicion to permisos_fuera");
  // The list query routine's two boxes (error and statement), then the search's own.
  hc().checkpoint([&] { EXPECT_NE(box_text().find("permisos_definicion"), std::string::npos) << box_text(); });
  // Three Enters dismiss the list query routine's two boxes and then the search's own.
  hc().keys({key::kEnter, key::kEnter, key::kEnter});
  // Five Shift+Tabs from the grid reach the type list, and Enter opens it.
  hc().keys({key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kShiftTab, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(platform::trim(hc().text(4, 29, 20)), "TODOS");  // the open list: one line
    EXPECT_EQ(hc().text(5, 29, 3), "───");
  });
  hc().keys({key::kEsc, key::kEsc});
  leaves::INFORME_PERMISOS();
  run("rename table permisos_fuera to permisos_definicion");
}

}  // namespace
