/*
 * Starts the editing of one entry. EDIT_EXTRAS keeps the screen, sets the editor's colours and,
 * for a new entry, asks its kind from a three-line menu. It then hands over to the overtime,
 * different-schedule or compensation editor according to the kind. Also names each kind of row,
 * and tells whether the employee already has a row on a given day.
 */
#include <optional>

#include "leaves/overtime/entry_editors.h"
#include "leaves/overtime/overtime_entries.h"
#include "leaves/overtime/overtime_store.h"
#include "platform/console/console.h"
#include "platform/console/screen_keeper.h"
#include "platform/widgets/menu.h"
#include "shell/dialogs.h"
#include "shell/error_report.h"
#include "shell/session.h"

namespace leaves {

using namespace platform::literals;

namespace {

// The kind of a new entry; nothing on Esc.
std::optional<std::string> chosen_kind() {
  shell::BOX(10, 50, 15, 73);
  const std::vector<platform::MenuPrompt> prompts = {{11, 51, " Horario extra        "_oem},
                                                     {12, 51, " Horario diferenciado "_oem},
                                                     {13, 51, " Horario compensación "_oem}};
  // The bar starts on the first option; any answer but 1 to 3 gives no kind, and nothing is
  // stored.
  switch (platform::light_bar_menu(prompts, 1)) {
    case 1: return kOvertimeKind;
    case 2: return kDifferentKind;
    case 3: return kCompensationKind;
    default: return std::nullopt;
  }
}

}  // namespace

shell::Change EDIT_EXTRAS(platform::ScratchTable& table, const std::string& rut, const std::string& kind,
                 platform::Date master_date, bool is_new, bool editable) {
  platform::ScreenKeeper keeper;
  platform::console().set_colors("+g/n,+w/r,,,w/n");
  std::string chosen = kind;
  if (is_new) {
    const auto asked = chosen_kind();
    if (!asked) return shell::Change::kNotStored;
    chosen = *asked;
  }
  if (chosen == kOvertimeKind) return edit_overtime(table, rut, master_date, is_new, editable);
  if (chosen == kDifferentKind) return edit_different_schedule(table, rut, master_date, is_new, editable);
  // A compensation item's kind opens the same compensation editor as the compensation itself.
  if (chosen == kCompensationKind || chosen == kCompensationItemKind)
    return edit_compensation(table, rut, master_date, is_new);
  // A kind none of the editors knows stores nothing.
  return shell::Change::kNotStored;
}

std::string NOMBRETIPO(const std::string& code) {
  if (code == kOvertimeKind) return "Horario Horas extras";
  if (code == kDifferentKind) return "Horario diferenciado";
  // The accented name is written as an _ansi literal so the returned text is in the ANSI code
  // page.
  if (code == kCompensationKind || code == kCompensationItemKind) return std::string("Horario compensación"_ansi);
  return "ERROR: <No Definido>";
}

bool REPFECHAEXTRA(const std::string& rut, platform::Date day, bool show) {
  const auto taken = day_is_taken(shell::session().OSERVER, shell::alert_errors(), rut, day);
  // A failed statement, already shown by alert_errors, counts the same as a free day.
  if (!taken || !*taken) return false;
  if (show) shell::MSGBOX2("Fecha ya existente");
  return true;
}

}  // namespace leaves
