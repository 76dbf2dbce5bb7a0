// The page of the overtime authorisation: where each piece of the entry goes on the printer's rows
// and columns, in code page 850.
#pragma once

#include <string>

#include "leaves/overtime/overtime_store.h"
#include "platform/base/date.h"
#include "platform/printing/printer.h"
#include "platform/text/codepage.h"

namespace leaves {

// What the page prints besides the entry's row.
struct OvertimePrintout {
  OvertimeRow row;
  platform::Date date;          // the list's date of the entry
  platform::Oem detail;         // the list's justification
  std::string company;          // Windows-1252
  platform::Oem employee_name;  // padded or not
  platform::Date today;
};

// Both copies, the second ten rows below the first one's last row and always in the lunch
// layout. False when the printer refused output (the reason comes when it is closed).
bool print_overtime_copies(platform::Printer& printer, const OvertimePrintout& printout);

}  // namespace leaves
