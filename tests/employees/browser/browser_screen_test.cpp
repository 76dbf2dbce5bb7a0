// The browser's screen: frame, list, rules, labels, key line, its files, and what it leaves
// behind.
#include <filesystem>

#include "browser_fixture.h"
#include "platform/screen_checks.h"

namespace browsertest {
namespace {

using namespace platform::literals;

class BrowserScreen : public BrowserTest {};

const std::string kHeading =
    "RUT        Nombre                             Sección de Trabajo        Lugar de Trabajo    ";
const std::string kKeyLine =
    "[Enter]Buscar/Opciones  [F5]Listado presencial  [F6]PDF  [F8]Filtro  [F9]Secciones  [Escape]Salir";

TEST_F(BrowserScreen, FrameListRulesAndLabelsWithAndWithoutThePanel) {
  struct Case {
    bool panel;
    int list_bottom;
  };
  for (const Case c : {Case{true, 20}, Case{false, 30}}) {
    SCOPED_TRACE(c.panel ? "panel" : "no panel");
    hc().checkpoint([&] {
      EXPECT_EQ(hc().text(2, 0, 1), "┌");
      EXPECT_EQ(hc().text(33, 99, 1), "┘");
      EXPECT_EQ(hc().attr(2, 0), "+gr/bg"_color);
      EXPECT_EQ(hc().text(3, 4, 92), kHeading);
      EXPECT_EQ(hc().text(4, 4, 92), repeated("─", 92));
      EXPECT_EQ(hc().attr(3, 4), "w/bg"_color);
      EXPECT_EQ(names_listed(c.list_bottom), kListedForJefe);
      // The first line is the current one.
      EXPECT_EQ(hc().text(5, 4, 11), "87654321-K ");
      EXPECT_EQ(hc().attr(5, 4), "+w/r"_color);
      EXPECT_EQ(hc().attr(6, 4), "w/bg"_color);
      // Rules: row 31 always; 21 and 23 only under a list that ends on row 20.
      EXPECT_EQ(hc().text(31, 4, 1) + hc().text(31, 95, 1), "──");
      EXPECT_EQ(hc().attr(31, 95), "w/bg"_color);
      EXPECT_EQ(hc().text(21, 4, 1) == "─", c.panel);
      EXPECT_EQ(hc().text(22, 4, 8) == "Horario:", c.panel);
      if (c.panel) {
        EXPECT_EQ(hc().text(24, 4, 89),
                  "Ultimas Marcas   │ Ultimos permisos asignados             │ Ultimos horarios extras      ");
        EXPECT_EQ(hc().text(23, 21, 1) + hc().text(30, 21, 1) + hc().text(31, 21, 1), "┬│┴");
        EXPECT_EQ(hc().text(23, 62, 1) + hc().text(31, 62, 1), "┬┴");
      }
      EXPECT_EQ(hc().text(32, 20, 8), "Buscar:<");
      EXPECT_EQ(hc().text(32, 78, 1), ">");
      EXPECT_EQ(hc().attr(32, 20), "w/bg"_color);
      // Until a key changes it, the search line shows no count.
      EXPECT_EQ(hc().text(31, 45, 8), repeated("─", 8));
      EXPECT_EQ(hc().text(35, 1, 97), kKeyLine);
      EXPECT_EQ(hc().attr(35, 1), "+gr/r"_color);
      EXPECT_EQ(hc().attr(35, 8), "w/b"_color);
    });
    hc().keys({key::kEsc});
    browse(c.panel);
  }
}

TEST_F(BrowserScreen, LineShowsTheCutTextsUnderTheirHeadings) {
  hc().checkpoint([&] {
    // RUT-digit, 34 of the name, 25 of the section, 20 of the workplace.
    EXPECT_EQ(hc().text(5, 4, 92), "87654321-K ANA MARIA ROJAS                    "
                                   "Producción y Control de C Oficina Central de A");
  });
  hc().keys({key::kEsc});
  browse();
}

TEST_F(BrowserScreen, PanelFollowsTheCurrentEmployee) {
  // ANA PEREZ LUISA (22333444, code 45) punches under 44000045; the first employee has none.
  run("insert into marcas_reloj (rut, fecha, hora, tipo) values ('44000045', '2019-07-26', '08:00', 'E')");
  hc().checkpoint([&] { EXPECT_EQ(hc().text(25, 4, 16), std::string(16, ' ')); });
  hc().keys({key::kDown});
  hc().checkpoint([&] { EXPECT_EQ(hc().text(25, 4, 16), "26/07/19 E 08:00"); });
  hc().keys({key::kUp});
  hc().checkpoint([&] { EXPECT_EQ(hc().text(25, 4, 16), std::string(16, ' ')); });
  hc().keys({key::kEsc});
  browse(true);
}

TEST_F(BrowserScreen, ListIsAScratchTableErasedOnLeavingAndTheScreenComesBack) {
  platformtest::fill_screen(hc(), "w/b,n/w", 3, 7);
  const std::string before = platformtest::snapshot(hc());

  hc().checkpoint([&] {
    // Named from the clock (12:30:00.00 is 45000.00 seconds), in the report folder.
    EXPECT_TRUE(std::filesystem::exists(folder().path() / "temp" / "4500000.dbf"));
    EXPECT_TRUE(std::filesystem::exists(folder().path() / "temp" / "4500000.ntx"));
    EXPECT_EQ(hc().console().color_text().substr(0, 9), "n/bg,r/w,");
  });
  hc().keys({key::kEsc});
  employees::ABM_EMPLEADOS(false, true, false);  // as the program's entry routine calls it
  EXPECT_EQ(hc().script().pending(), 0u);

  EXPECT_TRUE(folder().reports().empty());
  EXPECT_EQ(platformtest::snapshot(hc()), before);
}

}  // namespace
}  // namespace browsertest
