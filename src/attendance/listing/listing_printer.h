// The attendance listing's page: where each piece goes on the printer's rows and columns. The
// report's flow (employees, days, sums, failures) decides what is printed; this says how.
//
// Everything is written in code page 850: program texts are converted here, and so is text that
// comes from the database (Windows-1252), so that accented letters print as they read on screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "attendance/day/day_evaluation.h"
#include "platform/text/codepage.h"
#include "platform/base/date.h"
#include "platform/printing/printer.h"
#include "platform/printing/report_text.h"

namespace attendance {

// The four period sums: presence, work, lateness, overtime.
using PeriodSums = std::array<std::string, 4>;

struct ListingHeading {
  std::string rut;
  platform::Oem name;    // as listed (padded or not)
  std::string company;   // Windows-1252, as stored
  platform::Date from, to, today;
};

class ListingPrinter {
 public:
  explicit ListingPrinter(platform::Printer& printer) : printer_(printer) {}

  // Rows 0 to 6, from the top of a new page (a form feed when something was printed before).
  void heading(const ListingHeading& values);
  // "Horario ==> " and the description after a blank row.
  void schedule(const std::string& description);
  // A day's row with a text at the observations' start: the lookup's text, no punches.
  void day_text(platform::Date day, const std::string& text);
  void automatic(platform::Date day);
  void punch(const DayPunch& punch);
  // The totals line on the current row, under its headings; then the start of the next row.
  void totals(const std::string& line);
  // After the day's punches, two columns on; then the start of the next row.
  void punch_error(int moments);
  // A day whose rows are complete without totals: the start of the next row.
  void end_of_day();
  // Two columns after the current position (its own row after a day's totals).
  void leave(const std::string& description);
  // The rule, the sums under their columns and the signature line.
  void footer(const PeriodSums& sums, const platform::Oem& name);

  // Whether the printer refused output (the reason comes when it is closed).
  bool failed() const { return failed_; }

 private:
  void put(int row, int col, std::string_view bytes);
  void put(int row, int col, const platform::Oem& text) { put(row, col, text.str()); }
  void day_row(platform::Date day);
  int next_row() const { return printer_.row() + 1; }

  platform::Printer& printer_;
  bool failed_ = false;
};

}  // namespace attendance
