// The attendance listing as a report: for one employee or for the employees of the user's
// sections, a heading, one or more rows per day of the period with the day's evaluation and
// leave, and a footer with the period's sums and a signature line. It is written to an open
// printer device and needs no console, so a command-line tool can produce it too.
#pragma once

#include <string>
#include <string_view>

#include "attendance/day/day_evaluation.h"
#include "shell/error_report.h"
#include "db/server.h"
#include "platform/base/date.h"
#include "platform/printing/printer.h"

namespace attendance {

struct ListingRequest {
  std::string rut;              // one employee; blank for the group listing
  long long employee_code = 0;  // with the RUT, the employee's clock code
  std::string section;          // group listing: only this section; blank for every visible one
  platform::Date from, to;      // both included
  std::string user;             // group listing: whose visible sections it covers
};

// Writes the whole report: the individual listing when a RUT is given, else every employee of
// the sections of the request's user. Days come only from
// `evaluator`; the names and the group from `server`. False when the listing ended early: the
// group or a leave statement failed (already sent to `report`), or the printer refused output
// (its reason comes when it is closed). A failed punch statement only cuts the employee short;
// a failed running sum (reported too) leaves that sum blank in the footer.
bool write_attendance_report(platform::Printer& printer, const ListingRequest& request, DayEvaluator& evaluator,
                             db::Server& server, const shell::ErrorReport& report);

}  // namespace attendance
