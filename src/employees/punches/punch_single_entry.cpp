/*
 * Enters one manual punch. It asks the date, then the type on a menu, then the time, each in boxes
 * over the list. It stores the punch with store_manual_punch and adds it to list.punches in order.
 * Esc at any step leaves without storing, but the date already read stays proposed for the next
 * entry.
 */
#include "employees/punches/punch_single_entry.h"

#include "shell/error_report.h"
#include "employees/punches/punch_fields.h"
#include "employees/punches/manual_punch_store.h"
#include "platform/console/console.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"
#include "shell/dialogs.h"
#include "shell/session.h"

namespace employees {

using namespace platform::literals;

namespace {

constexpr int kEntryChoice = 1;
constexpr int kExitChoice = 2;

// The type of the punch, starting on the proposed one; nothing on Esc.
std::optional<bool> choose_entry(bool proposed_entry) {
  shell::BOX(16, 60, 19, 68);
  const int chosen = platform::light_bar_menu({{17, 61, "Entrada"_oem}, {18, 61, "Salida "_oem}},
                                              proposed_entry ? kEntryChoice : kExitChoice);
  if (chosen == 0) return std::nullopt;
  return chosen == kEntryChoice;
}

}  // namespace

bool enter_single_punch(PunchList& list) {
  auto& con = platform::console();
  con.set_cursor_shape(platform::CursorShape::kNormal);
  shell::BOX(15, 40, 20, 81);
  if (!read_punch_date(16, 41, list.proposed_date)) return false;

  // After an entry was chosen (true), the flip makes the menu start on Salida for the next punch.
  list.proposed_entry = !list.proposed_entry;
  const auto entry = choose_entry(list.proposed_entry);
  if (!entry) return false;
  // Keeps the choice, so the next flip proposes the opposite type.
  list.proposed_entry = *entry;

  con.say(16, 70, "Hora:"_oem);
  platform::Oem time = blank_time();
  platform::Form form;
  add_time_field(form, 16, 76, "HORA", time);
  if (!form.read()) return false;

  // The time goes back to ANSI text for the table, with the date read above.
  const Punch punch{list.proposed_date, platform::to_ansi(time), *entry, true};
  if (!store_manual_punch(shell::session().OSERVER, shell::alert_errors(), list.clock_code, punch)) return false;
  // Added only after the server accepted it; the sort places it by date and time.
  list.punches.push_back(punch);
  sort_newest_first(list.punches);
  return true;
}

}  // namespace employees
