#include "shell/main_menu.h"

#include <functional>
#include <vector>

#include "platform/console/console.h"
#include "platform/widgets/menu.h"
#include "shell/dialogs.h"
#include "shell/main_program.h"
#include "shell/text_routines.h"

namespace shell {

using namespace platform::literals;

namespace {

constexpr int kExitEntry = 8;
constexpr int kPromptWidth = 22;

struct Entry {
  int row;
  std::string_view text;  // Windows-1252
};

constexpr Entry kEntries[] = {
    {5, "Archivo de Empleados"},  {7, "Definición de turnos"_ansi},  {8, "Definición de permisos"_ansi},
    {9, "Definición de feriados"_ansi}, {11, "Informe de Permisos"}, {13, "Leer marcas de reloj"},
    {14, "Ubicación de archivo"_ansi}, {16, "Salir del sistema"}};
constexpr int kSeparatorRows[] = {6, 10, 12, 15};

void draw_background() {
  auto& con = platform::console();
  con.set_colors("w/b,r/w");
  con.clear(3, 0, 35, 99);
  MSG("Seleccione opción   -   [Escape] Salir"_ansi, 35, 0, 100, "w/b", "n/w");
}

// The chosen entry, or 0 on Esc; `bar` is where the light bar starts and where it was left.
int choose(int& bar) {
  auto& con = platform::console();
  con.set_colors("+g/n,+w/g");
  BOX(4, 1, 17, 24, "g/n");
  for (int row : kSeparatorRows) DISPLINEA(row, 1, 24, "g/n");
  std::vector<platform::MenuPrompt> prompts;
  for (const Entry& e : kEntries) prompts.push_back({e.row, 2, to_oem(pad_right(e.text, kPromptWidth))});
  const int chosen = platform::light_bar_menu_from(prompts, bar);
  con.set_colors("w/b,r/w");
  return chosen;
}

void run_entry(int entry, const Screens& screens, bool panel) {
  auto call = [](const std::function<void()>& screen) {
    if (screen) screen();
  };
  switch (entry) {
    case 1:
      if (screens.ABM_EMPLEADOS) screens.ABM_EMPLEADOS(false, panel, false);
      break;
    case 2:
      if (screens.ABM_DEF_TURNOS) screens.ABM_DEF_TURNOS(false);
      break;
    case 3:
      if (screens.ABM_DEF_PERMISOS) screens.ABM_DEF_PERMISOS(false);
      break;
    case 4: call(screens.ABM_DEF_FERIADOS); break;
    case 5: call(screens.INFORME_PERMISOS); break;
    case 6: call(screens.LEER_ARCHIVO_MARCAS); break;
    case 7: call(screens.PATHARCHIVO); break;
    default: break;
  }
}

}  // namespace

void main_menu(const Screens& screens, int first_entry, bool panel) {
  // The bar comes back where the user left it: on the entry that ran, on entry 8 or wherever
  // it was when Esc was pressed, once the exit is not confirmed.
  int bar = first_entry;
  for (;;) {
    draw_background();
    const int chosen = choose(bar);
    if (chosen == 0 || chosen == kExitEntry) {
      if (CONFIRMA("Desea salir del sistema")) return;
      continue;
    }
    run_entry(chosen, screens, panel);
  }
}

}  // namespace shell
