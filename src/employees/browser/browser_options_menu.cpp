/*
 * Runs the options menu in a ten-row box at columns 64 to 89 beside the current list row, marked
 * by a triangle at column 63. The loop draws the box, runs a light-bar menu, remembers the choice,
 * restores the covered area and calls `open`, then redraws the box for the next choice. Choice 0
 * ends the loop, and the colours and the screen are put back.
 */
#include "employees/browser/browser_options_menu.h"

#include <algorithm>
#include <vector>

#include "platform/console/console.h"
#include "platform/widgets/menu.h"
#include "shell/dialogs.h"

namespace employees {
namespace {

using platform::Oem;
using namespace platform::literals;

constexpr int kMarkerCol = 63;
constexpr int kLeft = 64;
constexpr int kRight = 89;
constexpr int kPromptCol = 65;
constexpr int kHeight = 10;
constexpr int kLowestBottom = 34;
constexpr unsigned char kLeftTriangle = 17;

// Rows top+3 and top+7 are left out because draw_box draws separators there, giving groups of
// options 1 and 2, 3 to 5, and 6.
std::vector<platform::MenuPrompt> prompts(int top) {
  return {{top + 1, kPromptCol, " Listado presencial     "_oem},
          {top + 2, kPromptCol, " Marcas de empleado     "_oem},
          {top + 4, kPromptCol, " Asignación de Turnos   "_oem},
          {top + 5, kPromptCol, " Asignación de Permisos "_oem},
          {top + 6, kPromptCol, " Asignación de Extras   "_oem},
          {top + 8, kPromptCol, " Listado Presencial PDF "_oem}};
}

void draw_box(int top) {
  shell::BOX(top, kLeft, top + kHeight - 1, kRight, "+gr/n");
  shell::DISPLINEA(top + 3, kLeft, kRight, "+gr/n");
  shell::DISPLINEA(top + 7, kLeft, kRight, "+gr/n");
}

}  // namespace

// With the panel, row 30 gives min(30, 34-9=25) = 25, so the box ends on row 34. Without the
// panel, row 10 gives 7.
int options_menu_top(int current_row, bool panel) {
  const int beside = panel ? current_row : current_row - 3;
  return std::min(beside, kLowestBottom - (kHeight - 1));
}

void run_options_menu(int current_row, bool panel, int& last_choice, const std::function<void(int)>& open) {
  auto& con = platform::console();
  const int top = options_menu_top(current_row, panel);
  // The saved area starts at the marker column, so restoring it also removes the triangle.
  const platform::SavedRect area = con.save(top, kMarkerCol, top + kHeight - 1, kRight);
  const platform::ColorSetting colors = con.colors();
  con.set_colors("w/n,+w/gr");
  con.say(current_row, kMarkerCol, Oem::raw(std::string(1, static_cast<char>(kLeftTriangle))), "+gr/r"_color);

  for (;;) {
    draw_box(top);
    const int choice = platform::light_bar_menu(prompts(top), last_choice);
    if (choice == 0) break;
    last_choice = choice;
    // The screen is restored before `open`, so the chosen screen starts over the browser as it
    // was.
    con.restore(area);
    open(choice);
  }
  con.set_colors(colors);
  con.restore(area);
}

}  // namespace employees
