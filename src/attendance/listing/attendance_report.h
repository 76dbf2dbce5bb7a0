// The attendance listing as a report: for one employee or for the employees of the user's
// sections, a heading, one or more rows per day of the period with the day's evaluation and
// leave, and a footer with the period's sums and a signature line. It is written to an open
// printer device and needs no console, so a command-line tool can produce it too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "attendance/day/day_evaluation.h"
#include "attendance/listing/listing_layout.h"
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

// Who the request covers: its one employee, or the employees of the group statement of its
// user and section. Nothing when that statement failed (already sent to `report`).
std::optional<std::vector<Employee>> listed_employees(const ListingRequest& request, db::Server& server,
                                                      const shell::ErrorReport& report);

// Each employee's part on `layout`: heading, the days of the period as `evaluator` judges them,
// the leaves, the period's sums and the footer. False when the listing ended early: a leave
// statement failed (already sent to `report`) or the layout's output refused. A failed punch
// statement only cuts the employee short; a failed running sum (reported too) leaves that sum
// blank in the footer.
bool write_listing(ListingLayout& layout, const std::vector<Employee>& employees, const ListingRequest& request,
                   DayEvaluator& evaluator, db::Server& server, const shell::ErrorReport& report);

// The text report on `printer`: the listing of every employee the request covers. False when
// the group statement failed or write_listing ended early; a printer's refusal gives its
// reason when the printer is closed.
bool write_attendance_report(platform::Printer& printer, const ListingRequest& request, DayEvaluator& evaluator,
                             db::Server& server, const shell::ErrorReport& report);

}  // namespace attendance
