// The notice of a shift assignment, to be signed by the employee: the company, the employee,
// the period and the shift's weekly timetable, twice on the page.
#pragma once

#include <string>

#include "platform/printing/printer.h"
#include "platform/scratch/scratch_table.h"
#include "shifts/shift_timetable.h"

namespace shifts {

// Asks for the output (screen, LPT1 or a text file) and prints the notice of the assignment
// under the bar of `list`, the assignment list of the employee of `rut`.
void PRINT_TURNO(const std::string& rut, const platform::ScratchTable& list);

// What the notice states.
struct ShiftNotice {
  std::string rut;
  platform::Oem name;    // the employee's, in the console's page
  std::string company;   // Windows-1252, as stored
  platform::Date start, end, today;
  platform::Oem code, description;
  // Nothing when no shift has the code: every day then reads "No", without times.
  std::optional<Shift> shift;
};

// Both copies of the notice, from the printer's first row.
void write_shift_notice(platform::Printer& printer, const ShiftNotice& notice);

}  // namespace shifts
