// The totals table as a CSV file for a spreadsheet. Offices that write Spanish use the comma as
// the decimal sign, so their spreadsheets split CSV fields at the semicolon: that is the default.
// Lines end in CR LF; a field that holds the separator, a quote or a line end is quoted with its
// quotes doubled. A text that a spreadsheet would take for a formula (beginning with =, +, -, @,
// a tab or a carriage return) gets an apostrophe in front, so that a name cannot run as one.
#pragma once

#include <string>

#include "platform/window/spreadsheet.h"

namespace attendance {

// The sheet's headings and rows in Windows-1252 (the texts' own page).
std::string totals_csv(const platform::Sheet& sheet, char separator = ';');

}  // namespace attendance
