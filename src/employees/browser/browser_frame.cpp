/*
 * Draws the browser's fixed frame once: the box, the rule under the list at row 31 and, with the
 * panel, its rules at rows 21 and 23, labels and two vertical lines, followed by the search
 * brackets and the key line.
 */
#include "employees/browser/browser_frame.h"

#include <string>

#include "platform/console/console.h"
#include "shell/dialogs.h"

namespace employees {
namespace {

using platform::Oem;
using namespace platform::literals;

constexpr platform::Attr kLineColor = "w/bg"_color;

// The rule spans the list's columns 4 to 95, which is 92 characters.
void draw_rule(int row) {
  constexpr int width = BrowserLayout::kListRight - BrowserLayout::kListLeft + 1;
  platform::console().say(row, BrowserLayout::kListLeft, Oem::raw(std::string(width, '\xC4')), kLineColor);
}

void draw_panel_frame() {
  auto& con = platform::console();
  // Rows 21 to 31 are free only with the panel, since list_bottom() then ends the list at row 20.
  draw_rule(21);
  draw_rule(23);
  con.say(22, 4, "Horario:"_oem);
  con.say(24, 4, "Ultimas Marcas     Ultimos permisos asignados               Ultimos horarios extras      "_oem);
  // After the rules, so that the junctions join them.
  shell::DISPVLINEA(23, 31, 21, "w/bg");
  shell::DISPVLINEA(23, 31, 62, "w/bg");
}

}  // namespace

void draw_browser_frame(const BrowserLayout& layout) {
  auto& con = platform::console();
  shell::BOX(2, 0, 33, 99, "+gr/bg");
  draw_rule(31);
  if (layout.panel) draw_panel_frame();
  // The 8-character label ends at column 27, so the search text that browser_search writes at row
  // 32 starts at column 28.
  con.say(32, 20, "Buscar:<"_oem, kLineColor);
  con.say(32, 78, ">"_oem, kLineColor);
  shell::MSG("[Enter]Buscar/Opciones  [F5]Listado presencial  [F6]PDF  [F8]Filtro  [F9]Secciones  [Escape]Salir");
}

}  // namespace employees
