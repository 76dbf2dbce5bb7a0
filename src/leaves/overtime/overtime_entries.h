// One employee's overtime, different-schedule and compensation entries: the list opened from the
// employee browser, its editors, the kind names and the date test.
#pragma once

#include <string>

#include "platform/base/date.h"
#include "platform/scratch/scratch_table.h"
#include "platform/text/codepage.h"
#include "shell/error_report.h"

namespace leaves {

// The program that opens the overtime authorisation's text file (the desktop's).
struct OvertimeListSetup {
  std::string opener = "xdg-open";
};

// The list of the employee's entry days, newest first. Ends the program through SALIR when its
// scratch table cannot be created.
void ABM_ASIG_EXTRAS(const std::string& rut, const platform::Oem& name, const OvertimeListSetup& setup = {});

// Edits the entry of kind `kind` ("E", "D", "C" or "I") and master date `master_date`, or a new
// one (whose kind is asked) when `is_new`. `table` is the list's scratch table: its current row
// (or new rows) take what was stored. kStale (told) when another user changed or removed the
// entry meanwhile: the list must be read again.
shell::Change EDIT_EXTRAS(platform::ScratchTable& table, const std::string& rut, const std::string& kind,
                 platform::Date master_date, bool is_new, bool editable);

// The name of a kind of row, 20 characters (Windows-1252).
std::string NOMBRETIPO(const std::string& code);

// Whether the employee has a row of any kind on that day; with `show`, "Fecha ya existente" then.
// A failed statement is shown and counts as no row.
bool REPFECHAEXTRA(const std::string& rut, platform::Date day, bool show = false);

}  // namespace leaves
