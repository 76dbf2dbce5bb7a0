// The page of the leave authorisation: where each piece of a leave goes on the printer's rows and
// columns. Everything is written in code page 850, the text read from the database converted.
#pragma once

#include "leaves/assignments/leave_store.h"
#include "platform/base/date.h"
#include "platform/printing/printer.h"
#include "platform/text/codepage.h"

namespace leaves {

// What the page prints besides the leave itself.
struct LeavePrintout {
  Leave leave;
  std::string company;          // Windows-1252, as stored
  platform::Oem employee_name;  // padded or not
  platform::Oem type_description;
  std::string paid;  // "Con goce de sueldo" / "Sín goce de sueldo" (Windows-1252), or empty
  platform::Date today;
};

// Both copies, the second ten rows below the first one's last row. False when the printer
// refused output (the reason comes when it is closed).
bool print_leave_copies(platform::Printer& printer, const LeavePrintout& printout);

}  // namespace leaves
