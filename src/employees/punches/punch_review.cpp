/*
 * Opens one employee's punch list. It reads the newest punches once and draws the frame and key
 * help. It then shows the pick list again and again, rebuilding its lines each time from
 * list.punches, until the key handler sets closing. Handlers change list.punches and end the pick
 * list, which is why the loop redraws. The keeper restores the screen under the frame on return.
 */
#include "employees/punches/punch_review.h"

#include "shell/error_report.h"
#include "employees/punches/punch_keys.h"
#include "employees/punches/punch_list.h"
#include "platform/console/screen_keeper.h"
#include "employees/punches/manual_punch_store.h"
#include "platform/base/clock.h"
#include "platform/console/console.h"
#include "platform/widgets/pick_list.h"
#include "shell/dialogs.h"
#include "shell/session.h"

namespace employees {

using namespace platform::literals;

namespace {

constexpr int kTop = 2, kLeft = 72, kBottom = 34, kRight = 99;
// The lines go inside the frame, under the heading and its rule.
constexpr int kFirstLineRow = kTop + 3, kLastLineRow = kBottom - 1;

std::vector<Punch> read_punches(const std::string& clock_code) {
  return newest_punches(shell::session().OSERVER, shell::box_errors(), clock_code).value_or(std::vector<Punch>{});
}

void draw_frame() {
  auto& con = platform::console();
  // The arrows are the console's characters 25 and 24.
  shell::MSG("[\x19] [\x18]    [Ins]Marcas por día    [Alt+Ins]Marca única    [Del]Eliminar marca    [Esc]Salir"_ansi);
  shell::BOX(kTop, kLeft, kBottom, kRight);
  con.say(kTop + 1, kLeft + 1, "Fecha      Hora  Tipo    *"_oem);
  shell::DISPLINEA(kTop + 2, kLeft, kRight);
}

}  // namespace

void reread_punches(PunchList& list) { list.punches = read_punches(list.clock_code); }

void VERMARCAS(const std::string& clock_code, const std::string& rut) {
  auto& con = platform::console();
  platform::ScreenKeeper keeper;
  con.set_colors("w/g");

  // proposed_entry and closing take their defaults; the date entries start on today.
  PunchList list{clock_code, rut, read_punches(clock_code), platform::clock().today()};
  draw_frame();
  while (!list.closing) {
    // Clears the line area first, so lines left from a longer list, as after a deletion, do not
    // stay on screen.
    con.clear(kFirstLineRow, kLeft + 1, kLastLineRow, kRight - 1);
    // The handler gets the same list by reference, so its changes reach both the next lines and
    // the loop's test.
    platform::pick_list(kFirstLineRow, kLeft + 1, kLastLineRow, kRight - 1, punch_lines(list.punches),
                        [&list](int mode, int item, int row) { return CTRL_INGRESO(list, mode, item, row); });
  }
}

}  // namespace employees
