// The options menu of the current employee, the screens it opens and the section listings.
#include "browser_fixture.h"
#include "attendance/listing/pdf_listing.h"
#include "employees/browser/browser_options_menu.h"

namespace browsertest {
namespace {

using namespace platform::literals;
using Calls = std::vector<std::string>;

// Fixture whose screens only record their calls; calls_ collects them in the order the browser
// opened them, so each test compares the whole sequence once browse() has returned.
class BrowserOptions : public BrowserTest {
 protected:
  // Screens of later work that only write down how they were called.
  employees::BrowserScreens recording_screens() {
    // Each recorder captures this, so the returned screens must not outlive the fixture; names are
    // converted from OEM to UTF-8 so expectations can be written as plain text.
    employees::BrowserScreens screens;
    screens.ABM_ASIG_TURNOS = [this](const std::string& rut, const platform::Oem& name) {
      calls_.push_back("turnos " + rut + " " + platform::oem_to_utf8(name));
    };
    screens.ABM_ASIG_PERMISOS = [this](const std::string& rut, const std::string& digit, const platform::Oem& name) {
      calls_.push_back("permisos " + rut + " " + digit + " " + platform::oem_to_utf8(name));
    };
    screens.ABM_ASIG_EXTRAS = [this](const std::string& rut, const platform::Oem& name) {
      calls_.push_back("extras " + rut + " " + platform::oem_to_utf8(name));
    };
    // Brackets keep empty arguments visible: an employee's listing records "pdf [22333444] 45 []",
    // a section's listing "pdf [] 0 [1]".
    screens.LISTADOPDF_MARCAS = [this](const std::string& rut, long long code, const std::string& section) {
      calls_.push_back("pdf [" + rut + "] " + std::to_string(code) + " [" + section + "]");
    };
    return screens;
  }
  // The menu's light bar is on the prompt of that row.
  bool bar_on(int row) { return hc().attr(row, 65) == "+w/gr"_color; }

  Calls calls_;
};

// With the panel the menu's top is the line's own row; without it the top is three rows higher (5
// gives 2, 27 gives 24), but 28 and 30 both stop at 25, so a menu whose bottom frame lies nine
// rows below its top ends at row 34.
TEST(BrowserOptionsPlace, BesideTheLineOrHigherAndNeverPastRow34) {
  struct Case {
    int row;
    bool panel;
    int top;
  };
  for (const Case c : {Case{5, true, 5}, Case{20, true, 20}, Case{5, false, 2}, Case{27, false, 24},
                       Case{28, false, 25}, Case{30, false, 25}})
    EXPECT_EQ(employees::options_menu_top(c.row, c.panel), c.top) << c.row << " " << c.panel;
}

// Row 6 minus three gives the top at row 3, so the menu's separator on row 6 covers the line's
// text from column 63; the test then checks that closing restores that text and its colours, and
// that reopening puts the bar on the last choice.
TEST_F(BrowserOptions, LaterScreensGetTheEmployeeAndTheMenuRemembersTheLastChoice) {
  // ANA PEREZ LUISA, second line (row 6): without the panel the menu's top is row 3.
  hc().keys({key::kDown, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(char_at(6, 63), 17);
    EXPECT_EQ(hc().attr(6, 63), "+gr/r"_color);
    EXPECT_EQ(hc().text(3, 64, 26), "┌" + repeated("─", 24) + "┐");
    EXPECT_EQ(hc().text(6, 64, 26), "├" + repeated("─", 24) + "┤");
    EXPECT_EQ(hc().text(11, 65, 24), " Listado Presencial PDF ");
    EXPECT_EQ(hc().attr(3, 64), "+gr/n"_color);
    EXPECT_TRUE(bar_on(4));
  });
  hc().keys({key::kDown, key::kDown, key::kEnter});
  hc().checkpoint([&] { EXPECT_TRUE(bar_on(7)); });
  hc().keys({key::kDown, key::kEnter, key::kDown, key::kEnter, key::kDown, key::kEnter, key::kEsc});
  hc().checkpoint([&] {
    // Closed: the line is back as it was, and so are the colours.
    EXPECT_EQ(hc().text(6, 63, 1), "C");  // of "Producción y Control de C"
    EXPECT_EQ(hc().attr(6, 63), "+w/r"_color);
    // The console's colour setting must also be back as it was before the menu was drawn, not only
    // the cells.
    EXPECT_EQ(hc().console().color_text().substr(0, 9), "n/bg,r/w,");
  });
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_TRUE(bar_on(11)); });
  hc().keys({key::kEsc, key::kEsc});
  // The browser runs the whole script only here; each checkpoint above ran when the script reached
  // it, and the recorded calls are compared afterwards.
  browse(false, false, recording_screens());
  EXPECT_EQ(calls_, (Calls{"turnos 22333444 ANA PEREZ LUISA", "permisos 22333444 2 ANA PEREZ LUISA",
                           "extras 22333444 ANA PEREZ LUISA", "pdf [22333444] 45 []"}));
}

// Without injected screens each choice is still drawn and can be selected, and F6 does nothing,
// not even open the section picker.
TEST_F(BrowserOptions, ScreensNotGivenDoNothingButTheMenuStillOffersThem) {
  hc().keys({key::kEnter, key::kDown, key::kDown, key::kEnter});
  hc().checkpoint([&] {
    EXPECT_EQ(hc().text(9, 65, 24), " Asignación de Turnos   ");
    EXPECT_TRUE(bar_on(9));
  });
  hc().keys({key::kEsc, key::kF6});
  // F6 without its screen does not even ask for a section.
  hc().checkpoint([&] { EXPECT_FALSE(screen_shows("<Secciones>")); });
  hc().keys({key::kEsc});
  browse(true);
}

// The second entry of the section picker passes section "1" to the PDF listing, with an empty RUT
// and code 0 because no employee is meant.
TEST_F(BrowserOptions, SectionListingsTakeTheChosenSection) {
  hc().keys({key::kF5, key::kDown, key::kDown, key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(hc().text(10, 41, 18), "< Listado grupal >"); });
  hc().keys({key::kEsc, key::kF6, key::kDown, key::kEnter, key::kEsc});
  browse(false, false, recording_screens());
  EXPECT_EQ(calls_, Calls{"pdf [] 0 [1]"});
}

// The punch is keyed by the clock code, not by the RUT 12121212, so it shows on the punches screen
// only if that screen finds punches through the clock code.
TEST_F(BrowserOptions, ListingAndPunchesOpenForTheCurrentEmployee) {
  // MIL DOSCIENTOS, code 1234: its punches are under the clock code 12001234.
  run("insert into marcas_reloj (rut, fecha, hora, tipo) values ('12001234', '2019-07-26', '08:00', 'E')");
  hc().keys({key::kDown, key::kDown, key::kDown, key::kEnter, key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(hc().text(10, 41, 22), "< Listado individual >"); });
  hc().keys({key::kEsc, key::kDown, key::kEnter});
  hc().checkpoint([&] { EXPECT_TRUE(screen_shows("26/07/2019 08:00 Entrada")); });
  hc().keys({key::kEsc, key::kEsc, key::kEsc});
  browse(true);
}

// Runs the real PDF listing through a wrapper that adds the session's user; option six is five
// Downs below the first choice.
TEST_F(BrowserOptions, PdfListingOpensForTheEmployeeOnOptionSixAndForASectionOnF6) {
  employees::BrowserScreens screens;
  screens.LISTADOPDF_MARCAS = [](const std::string& rut, long long code, const std::string& section) {
    attendance::LISTADOPDF_MARCAS(shell::session().COD_USUARIO, rut, code, section);
  };
  hc().keys({key::kEnter});
  for (int i = 1; i < 6; ++i) hc().keys({key::kDown});
  hc().keys({key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(hc().text(10, 41, 22), "< Listado individual >"); });
  hc().keys({key::kEsc, key::kEsc, key::kF6, key::kDown, key::kEnter});
  hc().checkpoint([&] { EXPECT_EQ(hc().text(10, 41, 18), "< Listado grupal >"); });
  hc().keys({key::kEsc, key::kEsc});
  browse(false, false, screens);
}

TEST_F(BrowserOptions, MenuOnTheLastLinesStaysOnTheScreen) {
  // Twenty more section-1 employees, ZAPATA 10 to 29, so that Ctrl+PgDn brings the last one to row
  // 30 without the panel, or to row 20 with it.
  std::string more = "insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_seccion) values ";
  for (int i = 10; i < 30; ++i)
    more += std::string(i > 10 ? "," : "") + "('300000" + std::to_string(i) + "', '1', " + std::to_string(100 + i) +
            ", 'ZAPATA " + std::to_string(i) + "', 1)";
  run(more);
  struct Case {
    bool panel;
    int last_row;
    int top;
  };
  // Without the panel, row 30 would give a top of 27 by the three-row rule, so a top of 25 proves
  // the clamp; with the panel the top stays on row 20.
  for (const Case c : {Case{false, 30, 25}, Case{true, 20, 20}}) {
    SCOPED_TRACE(c.panel ? "panel" : "no panel");
    hc().keys({key::kCtrlPgDn, key::kEnter});
    hc().checkpoint([&] {
      EXPECT_EQ(hc().text(c.last_row, 15, 10), "ZAPATA 29 ");
      EXPECT_EQ(char_at(c.last_row, 63), 17);
      EXPECT_EQ(hc().text(c.top, 64, 1), "┌");
      EXPECT_EQ(hc().text(c.top + 9, 64, 1), "└");
      EXPECT_TRUE(bar_on(c.top + 1));
    });
    hc().keys({key::kEsc, key::kEsc});
    browse(c.panel);
  }
}

}  // namespace
}  // namespace browsertest
